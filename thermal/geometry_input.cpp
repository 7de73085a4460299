// The geometry record (records 1 to 4 of "flamma.dat"), its echo under
// GEOMETRY, the mesh lines and the mesh counts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/number_text.h"
#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::named;
using textrec::Role;
using textrec::span;

namespace {

// Reads the geometry records, echoes them to the report and turns them into the x- and y-lines and
// the mesh counts. GEOMETRY_INPUT drives the work: record 1 is read and checked first, because its
// counts decide whether the later records are read and how many values they hold. generate_lines
// is then called once per direction, and any value no mesh can be built on ends the call through
// refuse_geometry. The results stay in s.geometry and s.lines for the later stages.
const Format kStars79("(' ',79A)");
const Format kBoxSide("(' ',A,T80,A)");
const Format kBoxText("(' ',A,T6,A,T80,A)");
const Format kTitle("(/,/,/,' TITLE OF RUN :/',A60,/)");
const Format kMaxCoordinates(
    "(/,/,' GEOMETRY',/,1X,8('*'),/,/,' MAXIMUM COORDINATES',13X,'XMAX=',G10.4,5X,'YMAX=',G10.4)");
const Format kMaxLength("(' MAXIMUM ELEMENT LENGTH',10X,'XBOX=',G10.4,5X,'YBOX=',G10.4)");
const Format kSubregionsHead("(/,' SUBREGIONS')");
// The last group in parentheses is used again for each further region, so the headings are printed
// once and the limits follow one region a line.
const Format kSubregions(
    "(' NUMBER OF SUBREGIONS',I4,/,/,' SUBREGION DIAGONAL LIMITS',/,/,6X,'XMIN',8X,'YMIN',8X,'XMAX',8X,'YMAX',8X,"
    "'FICTITIOUS AREA',/,/,(1X,4G12.4,10X,L1))");
const Format kXLinesHead("(/,/,' COORDINATES OF SPECIFIED X - LINES')");
const Format kYLinesHead("(/,/,' COORDINATES OF SPECIFIED Y - LINES')");
// There is no inner group to go back to, so a list longer than six values starts again at the
// slash and gets a blank line before each row.
const Format kListed("(/,6G12.4)");
const Format kAxisymmetric(
    "(/,/,/,' THIS IS AN AXISYMMETRIC PROBLEM',/,/,6X,'INNER RADIUS ','XMIN = ',G12.4)");
// The count and ' - ' fill six columns, which the 6X of the repeated group matches, so the rows of
// five values stay aligned.
const Format kXLines("(/,/,' NUMBER AND COORDINATES OF X-LINES',/,/,I3,' - ',5F12.4,/,(6X,5F12.4))");
const Format kYLines("(/,' NUMBER AND COORDINATES OF Y-LINES',/,/,I3,' - ',5F12.4,/,(6X,5F12.4))");
const Format kCounts("(/,' NUMBER OF NODES=',I4,10X,'NUMBER OF ELEMENTS=',I4)");

// The line tolerance: XMAX times the 32-bit 0.0001, rounded to 32 bits.
float line_tolerance(float xmax) { return static_cast<float>(static_cast<double>(xmax) * static_cast<double>(0.0001f)); }

// Does not return, which is why the refusing cases in generate_lines need no break.
[[noreturn]] void refuse_geometry(FlammaState& s, const std::string& why) {
  textrec::refuse(s.files, "GEOMETRY REFUSED: " + why);
}

// Steps and extents that no mesh can be built on, and counts that would
// carry the later tables past their sizes.
void check_record_1(FlammaState& s) {
  const GeometryRecord& g = s.geometry;
  const struct {
    const char* name;
    float value;
  } lengths[] = {{"XBOX", g.XBOX}, {"YBOX", g.YBOX}, {"XMAX", g.XMAX}, {"YMAX", g.YMAX}};
  for (const auto& l : lengths) {
    // A NaN fails the comparison with zero and is refused along with zero and negative lengths;
    // isfinite adds infinity.
    if (!(l.value > 0.0f) || !std::isfinite(l.value))
      refuse_geometry(s, std::string(l.name) + " = " + textrec::number_text(l.value) +
                             " MUST BE POSITIVE AND FINITE");
  }
  // A limit of -1 means that there is no upper bound: NTRI is tested for its sign alone.
  const struct {
    const char* name;
    std::int32_t value;
    std::int32_t limit;
    const char* what;
  } counts[] = {
      {"NSUB", g.NSUB, kMaxRegions, "REGIONS"},
      {"NXL", g.NXL, kMaxListed, "SPECIFIED X-LINES"},
      {"NYL", g.NYL, kMaxListed, "SPECIFIED Y-LINES"},
      {"NTRI", g.NTRI, -1, ""},
  };
  for (const auto& c : counts) {
    if (c.value < 0) refuse_geometry(s, std::string(c.name) + " = " + std::to_string(c.value) + " IS NEGATIVE");
    if (c.limit >= 0 && c.value > c.limit)
      refuse_geometry(s, std::string(c.name) + " = " + std::to_string(c.value) + " " + c.what + ", AT MOST " +
                             std::to_string(c.limit));
  }
}

// One direction of the mesh: the rule, then what the tables can hold.
std::int32_t generate_lines(FlammaState& s, const mesh::LineInput& in, bool x_direction, float* lines) {
  const char* dir = x_direction ? "X" : "Y";
  int count = 0;
  // The lines are written before their number is known, so the array passed in must hold whatever
  // the rule can produce, not just the kMaxLines tested afterwards.
  switch (mesh::mesh_lines(in, x_direction, lines, &count)) {
    case mesh::LineStatus::Ok:
      break;
    case mesh::LineStatus::ListedBelowFirst:
      refuse_geometry(s, "A SPECIFIED X-LINE LIES BELOW THE START LINE " + textrec::number_text(in.first));
    case mesh::LineStatus::NoEnd:
      refuse_geometry(s, std::string("THE ") + dir + "-LINES DO NOT REACH " + dir + "MAX WITHIN " +
                             std::to_string(mesh::kRuleLines) + " LINES");
    case mesh::LineStatus::NotIncreasing:
      // Cells of zero or negative width would divide by zero in the element
      // coefficients.
      refuse_geometry(s, std::string("THE ") + dir + "-LINES ARE NOT INCREASING");
  }
  if (count > kMaxLines)
    refuse_geometry(s, std::to_string(count) + " " + dir + "-LINES, AT MOST " + std::to_string(kMaxLines));
  return count;
}

}  // namespace

void GEOMETRY_INPUT(FlammaState& s) {
  textrec::FileTable& f = s.files;
  GeometryRecord& g = s.geometry;
  MeshLines& m = s.lines;

  // Banner box, 80 columns wide, the texts from column 6.
  BANNER_TEXT(s.banner);
  auto stars = [&f] {
    // A blank and 79 stars make the 80 columns. The box sides put their stars in columns 2 and 80,
    // under the two ends of this row.
    auto line = f.write(Role::Report, kStars79);
    for (int i = 0; i < 79; ++i) line.put("*");
    line.finish();
  };
  stars();
  f.write(Role::Report, kBoxSide, "*", "*");
  for (int i = 0; i < s.banner.count; ++i)
    f.write(Role::Report, kBoxText, "*", std::string_view(s.banner.text[i], kBannerWidth), "*");
  f.write(Role::Report, kBoxSide, "*", "*");
  stars();

  // Fixed settings of every run.
  std::memset(g.run_option, ' ', sizeof g.run_option);
  std::memcpy(g.run_option, "NO", 2);
  std::memset(g.title, ' ', sizeof g.title);
  // Copies the twelve letters without a closing null. The title is a blank-padded field and must
  // be written by its size, not as a C string.
  std::memcpy(g.title, "ORN_ThinDeck", 12);
  f.write(Role::Report, kTitle, std::string_view(g.title, sizeof g.title));

  // Record 1.
  {
    const textrec::Reading reading(f, "geometry record 1");
    f.read(Role::Input, named("IAXI", g.IAXI), named("XBOX", g.XBOX), named("YBOX", g.YBOX), named("XMAX", g.XMAX),
           named("YMAX", g.YMAX), named("NSUB", g.NSUB), named("NXL", g.NXL), named("NYL", g.NYL),
           named("NTRI", g.NTRI));
  }
  // Echoed before check_record_1, so the lengths of a refused record already stand in the report.
  f.write(Role::Report, kMaxCoordinates, g.XMAX, g.YMAX);
  f.write(Role::Report, kMaxLength, g.XBOX, g.YBOX);
  // 0 and 1 both mean the basic region alone: record 2 is then not read, and NSUB - 1 stays at
  // zero below.
  if (g.NSUB == 0) g.NSUB = 1;
  g.tolerance = line_tolerance(g.XMAX);
  // Must precede the loops and reads below, which use NSUB, NXL and NYL as extents of fixed
  // tables.
  check_record_1(s);

  // Record 2: fictitious flag and diagonal limits of regions 2..NSUB.
  if (g.NSUB != 1) {
    f.write(Role::Report, kSubregionsHead);
    {
      const textrec::Reading reading(f, "geometry record 2");
      static const char* const kLimits[4] = {"XMIN", "YMIN", "XMAX", "YMAX"};
      auto rd = f.read_free(Role::Input);
      // Regions are indexed by their own number, from 2. One read statement takes five values per
      // region, so NSUB = 3 needs ten values in the record.
      for (int k = 2; k <= g.NSUB; ++k) {
        rd.get(named("LFICT", g.LFICT[k], k));
        for (int c = 0; c < 4; ++c) rd.get(named(kLimits[c], g.SRDIAC[k][c], k));
      }
      rd.finish();
    }
    auto echo = f.write(Role::Report, kSubregions);
    echo.put(g.NSUB - 1);
    for (int k = 2; k <= g.NSUB; ++k) echo.put(span(g.SRDIAC[k], 4)).put(g.LFICT[k]);
    echo.finish();
  }

  // Records 3 and 4: specified lines.
  if (g.NXL != 0) {
    f.write(Role::Report, kXLinesHead);
    {
      const textrec::Reading reading(f, "geometry record 3");
      f.read(Role::Input, named("XL", std::span<float>(g.XL, g.NXL)));
    }
    f.write(Role::Report, kListed, span(g.XL, g.NXL));
  }
  if (g.NYL != 0) {
    f.write(Role::Report, kYLinesHead);
    {
      const textrec::Reading reading(f, "geometry record 4");
      f.read(Role::Input, named("YL", std::span<float>(g.YL, g.NYL)));
    }
    f.write(Role::Report, kListed, span(g.YL, g.NYL));
  }

  float start = 0.0f;
  if (g.IAXI) {
    // In the axisymmetric case the x-lines start at the first specified x-line, the inner radius,
    // instead of 0; the y-lines start at 0 in both cases.
    start = g.XL[0];
    f.write(Role::Report, kAxisymmetric, start);
  }

  // SRDIAC[2] is the first region with limits and NSUB - 1 the number of them, so with NSUB = 1 no
  // region limits are passed on.
  m.IX = generate_lines(
      s, mesh::direction(true, start, g.XBOX, g.XMAX, g.tolerance, g.XL, g.NXL, g.SRDIAC[2], g.NSUB - 1), true,
      m.XLINE);
  m.IY = generate_lines(
      s, mesh::direction(false, 0.0f, g.YBOX, g.YMAX, g.tolerance, g.YL, g.NYL, g.SRDIAC[2], g.NSUB - 1), false,
      m.YLINE);

  f.write(Role::Report, kXLines, m.IX, span(m.XLINE, m.IX));
  f.write(Role::Report, kYLines, m.IY, span(m.YLINE, m.IY));

  // With IX = 5 and IY = 4 there are 4 by 3 cells, so NE = 12, NN = 20 and NB = 6.
  m.NE = (m.IY - 1) * (m.IX - 1);
  m.NN = m.IY * m.IX;
  f.write(Role::Report, kCounts, m.NN, m.NE);
  // Nodes are numbered along y first, as INITIAL_VALUES_INPUT indexes them, so the corners of one
  // cell differ by at most IY + 1 in number; counting the diagonal as well gives IY + 2.
  m.NB = m.IY + 2;
}

}  // namespace flamma
