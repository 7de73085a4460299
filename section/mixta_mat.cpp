// MIXTA_MAT: the mechanical model after the thermal run. Region names mapped
// to material names, the three segment grids, the listing "cpth.res", and
// the plastic resistance of the third grid at print times 1 to 11.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;
using textrec::span;

namespace {

static_assert(kMaxLines == resistance::kLines, "a history slice is a (90, 90) field");

const Format kGridRow("(1X,40(I3))");
const Format kPartialHeading("(/,'MATERIAL INDEX OF THE SEGMENTS',/,'( Partial section )',/)");
const Format kTime("('TIME: ',F8.1)");
const Format kTemperatures("(40(F4.0))");

// Name beginnings of the regions that take no part in the resistance; only
// "AIR" regions are left out of NNOTAIR as well.
struct NonStructural {
  const char* prefix;
  bool counted;
};
const NonStructural kNonStructuralNames[] = {
    {"AIR", false}, {"FICTIF", true}, {"PROTECTION", true}, {"LAINEROCHE", true}};

// The listing "cpth.res", or nowhere when it could not be opened.
class Listing {
 public:
  Listing(textrec::FileTable& files, bool open) : f_(files), open_(open) {}
  template <class... V>
  void free(const V&... values) {
    if (open_) f_.write_free(Role::Listing, values...);
  }
  template <class... V>
  void formatted(const Format& format, const V&... values) {
    if (open_) f_.write(Role::Listing, format, values...);
  }

 private:
  textrec::FileTable& f_;
  bool open_;
};

// Opens the listing; writes its status, 0 or the error number, as its first
// record. A listing that cannot be opened is reported in "flamma.res" and
// on stderr instead, and the run goes on without it.
bool open_listing(FlammaState& s) {
  textrec::FileTable& f = s.files;
  const std::string path = s.run.folder.path("cpth.res");
  std::string why;
  const int status = f.open_status(Role::Listing, path, &why);
  if (status == 0) {
    f.write_free(Role::Listing, status);
    return true;
  }
  const std::string text = "LISTING " + path + " NOT OPENED, STATUS " + std::to_string(status) + " (" + why +
                           "): ITS RECORDS ARE SKIPPED";
  f.write_free(Role::Report, text);
  std::fprintf(stderr, "%s\n", text.c_str());
  return false;
}

// Maps REGNAME to MAPNAME and counts NNOTAIR, one listing record a region.
void map_names(FlammaState& s, Listing& listing, std::int32_t NSUB) {
  SegmentGrids& g = s.grids;
  g.NNOTAIR = 0;
  for (int i = 1; i <= NSUB; ++i) {
    const char* name = s.materials.REGNAME[i];
    const NonStructural* marked = nullptr;
    for (const NonStructural& n : kNonStructuralNames)
      if (!marked && std::memcmp(name, n.prefix, std::strlen(n.prefix)) == 0) marked = &n;
    std::memcpy(g.MAPNAME[i - 1], marked ? kNonStructural : name, kNameLength);
    if (!marked || marked->counted) ++g.NNOTAIR;

    int length = kNameLength;
    while (length > 0 && g.MAPNAME[i - 1][length - 1] == ' ') --length;
    listing.free(std::string_view(g.MAPNAME[i - 1], kNameLength), i, g.NNOTAIR, length);
  }
}

// The selection of grid 3 by the section type, q being NNOTAIR.
void third_selection(SegmentGrids& g, std::int16_t I_SEC) {
  const std::int32_t q = g.NNOTAIR;
  auto set = [&g](std::initializer_list<std::int32_t> regions) {
    g.NSEL = 0;
    for (std::int32_t r : regions) g.SEL[g.NSEL++] = r;
  };
  switch (I_SEC) {
    case 10: set({2, 3, 4, 5}); break;
    case 11: set({2, 3, 4, 5, q - 1, q}); break;
    case 20:
    case 30: set({2, 3, 4}); break;
    case 21:
    case 31: set({2, 3, 4, q - 1, q}); break;
    default: set({2}); break;
  }
}

// A grid, top row first, one write statement a row.
void write_grid(Listing& listing, const std::int16_t* grid, std::int32_t IX, std::int32_t IY) {
  const int nxc = IX - 1;
  for (int j = IY - 1; j >= 1; --j) listing.formatted(kGridRow, span(grid + (j - 1) * nxc, nxc));
}

// The temperatures of a (90, 90) field, one statement per x-line.
template <class Write>
void write_field(Write&& write, const float* field, std::int32_t IX, std::int32_t IY) {
  float line[resistance::kLines];
  for (int i = 1; i <= IX; ++i) {
    for (int j = 1; j <= IY; ++j) line[j - 1] = field[(j - 1) * resistance::kLines + (i - 1)];
    write(span(line, IY));
  }
}

}  // namespace

void COPY_SLICE(const FlammaState& s, int k, std::int32_t IX, std::int32_t IY, float* FIELD) {
  const float* slice = &s.history.T[k - 1][0][0];
  for (int j = 1; j <= IY; ++j)
    std::memcpy(FIELD + (j - 1) * resistance::kLines, slice + (j - 1) * resistance::kLines,
                sizeof(float) * static_cast<std::size_t>(IX));
}

void MIXTA_MAT(FlammaState& s, std::int32_t NSUB, std::int16_t I_SEC, std::int16_t* SEG_INDEX_1,
               std::int16_t* SEG_INDEX_2, std::int16_t* SEG_INDEX_3, const void* /*SPARE*/) {
  textrec::FileTable& f = s.files;
  SegmentGrids& g = s.grids;
  const std::int32_t IX = s.mech.IX, IY = s.mech.IY;
  if (NSUB > kGridRegions)
    textrec::refuse(f, "COMPOSITE SECTION REFUSED: NSUB = " + std::to_string(NSUB) +
                           " REGIONS IN THE GEOMETRY RECORD, AT MOST " + std::to_string(kGridRegions) +
                           " FOR THE RESISTANCE");

  f.write_free(Role::Report, s.run.folder.full());
  Listing listing(f, open_listing(s));
  map_names(s, listing, NSUB);

  g.NSEL = 1;
  g.SEL[0] = 3;
  SEGMENT_GRID(s, IX, IY, g.MATNO, g.NMAT, g.CELLMAT, SEG_INDEX_1, NSUB, g.NSEL, g.SEL, g.MAPNAME);
  g.SEL[0] = 2;
  SEGMENT_GRID(s, IX, IY, g.MATNO, g.NMAT, g.CELLMAT, SEG_INDEX_2, NSUB, g.NSEL, g.SEL, g.MAPNAME);

  third_selection(g, I_SEC);
  listing.free("I_SEC=", I_SEC);
  for (int n = 1; n <= g.NSEL; ++n) listing.free("I=", n, " IRM=", g.SEL[n - 1]);
  SEGMENT_GRID(s, IX, IY, g.MATNO, g.NMAT, g.CELLMAT, SEG_INDEX_3, NSUB, g.NSEL, g.SEL, g.MAPNAME);

  f.write(Role::Report, kPartialHeading);
  write_grid(listing, SEG_INDEX_1, IX, IY);
  write_grid(listing, SEG_INDEX_2, IX, IY);
  listing.formatted(kPartialHeading);
  write_grid(listing, SEG_INDEX_3, IX, IY);

  const resistance::Setting at = resistance_setting(s);
  for (int k = 1; k <= kEvaluatedPrints; ++k) {
    listing.formatted(kTime, static_cast<float>(static_cast<double>(s.time.PTIME[k - 1]) * 60.0));
    write_field([&](auto line) { f.write(Role::Report, kTemperatures, line); }, &s.history.T[k - 1][0][0], IX, IY);
    COPY_SLICE(s, k, IX, IY, g.TFIELD);
    write_field([&](auto line) { listing.formatted(kTemperatures, line); }, g.TFIELD, IX, IY);
    resistance::PLASTIC_RESISTANCE(at, IX - 1, IY - 1, SEG_INDEX_3, g.TFIELD, g.RMPS, g.RMPSP, g.AXTF, g.AXCF, 2);
  }
  f.close(Role::Listing);
}

}  // namespace flamma
