// MATERIAL_INPUT: the MATERIAL DATA section of "flamma.dat", one material per
// region that is not fictitious, and its echo.
#include <algorithm>
#include <cstring>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

// Reads the material of each region that is not fictitious, fills the conductivity, enthalpy and
// heat tables in s.materials and echoes them. MATERIAL_INPUT clears the flags and walks the
// regions; read_region takes the input in file order, checks the counts before any table is read,
// then lets secant_column derive ENTTEMP, which echo_tables needs. NTC, NTE and NQE are single
// fields that the next region overwrites, so the helpers must run within their region's turn.
// Names, flags and thicknesses are indexed by region number, the tables by that number less one.
const Format kHeading("(/,/,1X,'MATERIAL DATA',/,1X,13('*'))");
const Format kRegionNumber("(/,/,1X,'REGION NUMBER',I3)");
const Format kTerminated(
    "(/,/,/,'     PROGRAM TERMINATED WHEN READING MATERIAL INPUT',/,/,'NTC=',I3,'  NTE=',I3,'  NQE=',I3)");
const Format kName("(/,1X,A,T30,'THICKNESS',F9.3)");
const Format kNameKeptConductivity(
    "(/,1X,A,T30,'THICKNESS',F9.3,/,/,' Conductivity is kept constant after reaching maximum',' temperature')");
const Format kNotThroughOrigin(
    "(/,' *** WARNING ***  IF MORE THAN ONE MATERIAL TEMPERATURE-','ENTHALPY CURVE MUST PASS ORIGO')");
const Format kNotIncreasing(
    "(/,/,/,' TEMPERATURE-ENTHALPY CURVE MUST BE GIVEN WITH ','INCREASING VALUES',/,' MATERIAL NUMBER',I3,/,"
    "' GIVEN TEMPERATURE-ENTHALPY PAIRS',/,(2E12.3))");
const Format kTableHeading("(/,1X,'TEMP',6X,'CONDUCTIVITY',13X,'TEMP',8X,'ENTHALPY',6X,'ENT/TEMP',/)");
const Format kRowBoth("(' ',F6.0,E15.4,T36,F6.0,E15.4,E15.4)");
const Format kRowConductivity("(' ',F6.0,E15.4)");
const Format kRowEnthalpy("(' ',T36,F6.0,E15.4,E15.4)");
const Format kHeat("(/,' INTERNALLY GENERATED HEAT',/,' TEMP',6X,'HEAT',/,/,(1X,F6.0,E15.4))");

// Echo rows show a part only where its value exceeds this.
constexpr float kShown = 1.0E-5f;

// Names are blank-padded to kNameLength and carry no closing null, so the text must not be longer
// than that and readers must use the fixed length.
void set_name(char* name, const char* text) {
  std::memset(name, ' ', kNameLength);
  std::memcpy(name, text, std::strlen(text));
}

// Reads count pairs of one table of a region in one statement.
void read_pairs(FlammaState& s, std::string_view region, float* t, float* v, int count, const char* t_name,
                const char* v_name) {
  const textrec::Reading reading(s.files, region);
  auto rd = s.files.read_free(Role::Input);
  // The input alternates temperature and value, pair by pair. The numbers given to named count
  // points from 1.
  for (int k = 0; k < count; ++k) rd.get(textrec::named(t_name, t[k], k + 1)).get(textrec::named(v_name, v[k], k + 1));
  rd.finish();
}

// The counts that end the section, as a message: the call ends after it.
[[noreturn]] void terminate_section(FlammaState& s, int region) {
  const MaterialTable& mt = s.materials;
  s.files.write(Role::Report, kTerminated, mt.NTC, mt.NTE, mt.NQE);
  textrec::refuse(s.files, "MATERIAL DATA: region " + std::to_string(region) + " has NTC = " +
                               std::to_string(mt.NTC) + ", NTE = " + std::to_string(mt.NTE) + ", NQE = " +
                               std::to_string(mt.NQE) +
                               ": the conductivity and enthalpy tables need at least 2 points, the heat table 0 or "
                               "at least 2");
}

// Called before read_pairs, which stores as many points as the count says into tables of
// kTablePoints entries.
void check_points(FlammaState& s, int region, std::int32_t count, const char* table, const char* name) {
  if (count > kTablePoints)
    textrec::refuse(s.files, "MATERIAL DATA: region " + std::to_string(region) + " has " + std::to_string(count) +
                                 " " + table + " points (" + name + "), at most " + std::to_string(kTablePoints));
}

// ENTTEMP of region r: the secant (H(k) - H(1)) / (T(k) - T(1)) of rows 2..NTE,
// row 1 taking row 2's. A row whose temperature equals the first has no
// secant: it takes the one of the nearest later row that has one, else of
// the nearest earlier row, else 0.
void secant_column(MaterialTable& mt, int r) {
  const float* t = mt.TENTH[r - 1];
  const float* h = mt.ENTH[r - 1];
  float* q = mt.ENTTEMP[r - 1];
  const int n = mt.NTE;
  // has[0] stays false, since the first row has no secant with itself, and neither search below
  // looks at it.
  bool has[kTablePoints] = {};
  for (int k = 1; k < n; ++k) {
    const double dt = static_cast<double>(t[k]) - static_cast<double>(t[0]);
    has[k] = dt != 0.0;
    if (has[k]) q[k] = static_cast<float>((static_cast<double>(h[k]) - static_cast<double>(h[0])) / dt);
  }
  // The searches look at has, not at rows filled here, so a borrowed secant is never passed on.
  // With T = 0, 0, 100, 200 and H = 0, 5, 50, 120, rows 3 and 4 have 0.5 and 0.6, and row 2 takes
  // 0.5 from row 3.
  for (int k = 1; k < n; ++k) {
    if (has[k]) continue;
    int from = -1;
    for (int j = k + 1; j < n && from < 0; ++j)
      if (has[j]) from = j;
    for (int j = k - 1; j >= 1 && from < 0; --j)
      if (has[j]) from = j;
    q[k] = from < 0 ? 0.0f : q[from];
  }
  // Comes last, so that row 1 also gets a value row 2 had to borrow. read_region has made sure
  // that there are at least two rows.
  q[0] = q[1];
}

void echo_tables(FlammaState& s, int r) {
  const MaterialTable& mt = s.materials;
  textrec::FileTable& f = s.files;
  f.write(Role::Report, kTableHeading);
  const float* tc = mt.TCOND[r - 1];
  const float* c = mt.COND[r - 1];
  const float* te = mt.TENTH[r - 1];
  const float* e = mt.ENTH[r - 1];
  const float* q = mt.ENTTEMP[r - 1];
  // Runs to the end of the longer table. Past its own count the shorter one has no points read for
  // this region, and the threshold on the value decides what is shown.
  const int rows = std::max(mt.NTC, mt.NTE);
  for (int k = 0; k < rows; ++k) {
    const bool conductivity = c[k] > kShown;
    // Tests ENTTEMP rather than ENTH, so a first point with zero enthalpy is still shown: its
    // secant is that of the second row.
    const bool enthalpy = q[k] > kShown;
    if (conductivity && enthalpy)
      f.write(Role::Report, kRowBoth, tc[k], c[k], te[k], e[k], q[k]);
    else if (conductivity)
      f.write(Role::Report, kRowConductivity, tc[k], c[k]);
    else if (enthalpy)
      f.write(Role::Report, kRowEnthalpy, te[k], e[k], q[k]);
  }
}

// One region that is not fictitious: name, counts, tables and their echo.
void read_region(FlammaState& s, int i) {
  MaterialTable& mt = s.materials;
  textrec::FileTable& f = s.files;
  // Written before the region is read, so the report shows how far the input got if the read is
  // refused.
  f.write(Role::Report, kRegionNumber, i);
  const std::string region = "MATERIAL DATA, region " + std::to_string(i);
  {
    const textrec::Reading reading(f, region);
    f.read_text(Role::Input, mt.REGNAME[i], kNameLength);
    f.read(Role::Input, textrec::named("KCONST", mt.KCONST[i]), textrec::named("NTC", mt.NTC),
           textrec::named("NTE", mt.NTE), textrec::named("NQE", mt.NQE),
           textrec::named("THICKNESS", mt.THICKNESS[i]));
  }
  // Two points are the least that span an interval. NQE = 0 is allowed and means that the region
  // has no heat table.
  if (mt.NTC < 2 || mt.NTE < 2 || mt.NQE == 1) terminate_section(s, i);
  check_points(s, i, mt.NTC, "conductivity", "NTC");
  check_points(s, i, mt.NTE, "enthalpy", "NTE");
  check_points(s, i, mt.NQE, "heat", "NQE");

  // The flag was cleared by MATERIAL_INPUT, so it stays false without a heat table; it decides
  // below whether those pairs are read.
  if (mt.NQE >= 2) mt.LHEAT[i] = true;
  // A thickness of 0 in the input stands for 1, and the echo shows the 1.
  if (mt.THICKNESS[i] == 0.0f) mt.THICKNESS[i] = 1.0f;
  const std::string_view name(mt.REGNAME[i], kNameLength);
  f.write(Role::Report, mt.KCONST[i] ? kNameKeptConductivity : kName, name, mt.THICKNESS[i]);

  // Conductivity, enthalpy and heat pairs follow one another in the input, so these reads cannot
  // change places.
  read_pairs(s, region, mt.TCOND[i - 1], mt.COND[i - 1], mt.NTC, "TCOND", "COND");
  float* te = mt.TENTH[i - 1];
  float* e = mt.ENTH[i - 1];
  read_pairs(s, region, te, e, mt.NTE, "TENTH", "ENTH");
  // Keeps this region's enthalpy count, since NTE is overwritten by the next region.
  mt.ENTH_POINTS[i] = mt.NTE;
  if (te[0] != 0.0f || e[0] != 0.0f) f.write(Role::Report, kNotThroughOrigin);
  for (int k = 0; k + 1 < mt.NTE; ++k) {
    // Equal neighbours pass: temperatures 0, 100, 100 are accepted, 0, 100, 90 are reported. The
    // message does not end the call, and the break keeps the table from being printed again for a
    // second drop.
    if (te[k] > te[k + 1] || e[k] > e[k + 1]) {
      auto echo = f.write(Role::Report, kNotIncreasing);
      echo.put(i);
      for (int j = 0; j < mt.NTE; ++j) echo.put(te[j]).put(e[j]);
      echo.finish();
      break;
    }
  }
  if (mt.LHEAT[i]) read_pairs(s, region, mt.THEAT[i - 1], mt.QHEAT[i - 1], mt.NQE, "THEAT", "QHEAT");

  secant_column(mt, i);
  echo_tables(s, i);
  if (mt.NQE != 0) {
    auto echo = f.write(Role::Report, kHeat);
    for (int k = 0; k < mt.NQE; ++k) echo.put(mt.THEAT[i - 1][k]).put(mt.QHEAT[i - 1][k]);
    echo.finish();
  }
}

}  // namespace

void MATERIAL_INPUT(FlammaState& s, std::int32_t NSUB) {
  MaterialTable& mt = s.materials;
  std::fill(std::begin(mt.KCONST), std::end(mt.KCONST), false);
  std::fill(std::begin(mt.LHEAT), std::end(mt.LHEAT), false);
  s.files.write(Role::Report, kHeading);
  for (int i = 1; i <= NSUB; ++i) {
    // Given to every region first. A fictitious region keeps the name AIR and takes nothing from
    // the input; for the others read_region reads the name over it.
    set_name(mt.REGNAME[i], "AIR");
    // GEOMETRY_INPUT reads LFICT from region 2 on, so region 1 keeps the flag of the load state.
    if (s.geometry.LFICT[i]) continue;
    read_region(s, i);
  }
}

}  // namespace flamma
