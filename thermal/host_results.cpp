// FLAMMACALC's closing steps after the mechanical model is built.
#include "thermal/host_results.h"

#include <cmath>

#include "thermal/flamma_state.h"

namespace flamma {

using resistance::curve_index;
using textrec::Format;
using textrec::Role;
using textrec::span;

namespace {

// Writes the last part of the report and fills the host's curve arrays from the state. The curve
// set is copied out and echoed, the strengths and grids are read from the host's arrays and
// echoed, and the closing check evaluates the resistance again from one stored temperature field.
// The report has to be open, and its records stand in the order in which run makes these calls.
const Format kCurveRow("(1X,20(F8.2,1X))");
const Format kGridRow("(1X,45(I1,1X))");

constexpr int kStrengths = 8;  // echoed; the first seven are used
// TIME_INPUT gives print k the time (k - 1) * 0.05 h, so k = 11 is 0.5 h. The two must change
// together.
constexpr int kCheckedPrint = 11;  // print time of the closing check: 0.5 h

// A value times 1.0E6, formed in double and rounded once.
float times_million(float v) { return static_cast<float>(static_cast<double>(v) * 1.0E6); }

}  // namespace

void RETURN_CURVE_SET(FlammaState& s, const HostCurveSet& host) {
  textrec::FileTable& f = s.files;
  const ReductionCurveSet& set = s.curves;
  for (int m = 1; m <= kCurveMaterials; ++m) {
    for (int c = 1; c <= 2; ++c) {
      host.NCURVE[curve_index(m, c)] = set.NCURVE[curve_index(m, c)];
      host.RROOM[curve_index(m, c)] = set.RROOM[curve_index(m, c)];
      f.write_free(Role::Report, "MSS3", set.NCURVE[curve_index(m, c)], set.NCURVE[curve_index(m, c)]);
    }
    const float strengths[2] = {set.RROOM[curve_index(m, 1)], set.RROOM[curve_index(m, 2)]};
    f.write(Role::Report, kCurveRow, span(strengths, 2));

    // Tables and copies are paired by position, so both lists must keep the same order, which is
    // also the order of the four rows in the report.
    const float* const tables[] = {set.TCOMP, set.TTENS, set.KCOMP, set.KTENS};
    float* const copies[] = {host.TCOMP, host.TTENS, host.KCOMP, host.KTENS};
    for (int t = 0; t < 4; ++t)
      for (int p = 1; p <= kCurvePoints; ++p) copies[t][curve_index(m, p)] = tables[t][curve_index(m, p)];
    for (const float* table : tables) {
      // span takes consecutive values, so the points of one material are gathered into a row
      // through curve_index first.
      float row[kCurvePoints];
      for (int p = 1; p <= kCurvePoints; ++p) row[p - 1] = table[curve_index(m, p)];
      f.write(Role::Report, kCurveRow, span(row, kCurvePoints));
    }
  }
}

void ECHO_STRENGTH(FlammaState& s, const float* STRENGTH) {
  for (int n = 0; n < kStrengths; ++n) s.files.write_free(Role::Report, STRENGTH[n]);
}

void ECHO_GRID(FlammaState& s, std::int32_t IX, std::int32_t IY, const std::int16_t* SEG_INDEX) {
  const int nxc = IX - 1;
  // Rows are stored from the bottom up, nxc cells each. With IX = 5 and IY = 4 the first record
  // written starts at cell 8, the top row.
  for (int j = IY - 1; j >= 1; --j) s.files.write(Role::Report, kGridRow, span(SEG_INDEX + (j - 1) * nxc, nxc));
}

void CLOSING_CHECK(FlammaState& s, std::int32_t IX, std::int32_t IY, const std::int16_t* SEG_INDEX_1,
                   const std::int16_t* SEG_INDEX_3) {
  ClosingCheck& c = s.closing;
  COPY_SLICE(s, kCheckedPrint, IX, IY, c.TCHECK);  // the field THIST received as slice 11

  const resistance::Setting at = resistance_setting(s);
  resistance::PLASTIC_RESISTANCE(at, IX - 1, IY - 1, SEG_INDEX_1, c.TCHECK, c.RMPS, c.RMPSP, c.AXTF, c.AXCF, 1);
  // Taken between the two evaluations, because the second one is handed the same AXTF.
  c.R_vshear = static_cast<float>(static_cast<double>(c.AXTF) / std::sqrt(3.0));
  resistance::PLASTIC_RESISTANCE(at, IX - 1, IY - 1, SEG_INDEX_3, c.TCHECK, c.RMPS, c.RMPSP, c.AXTF, c.AXCF, 2);

  textrec::FileTable& f = s.files;
  f.write_free(Role::Report, "AXTF=", times_million(c.AXTF), " R_vshear=", times_million(c.R_vshear));
  f.write_free(Role::Report, "RMPS=", times_million(c.RMPS), " RMPSP=", times_million(c.RMPSP));
}

}  // namespace flamma
