// INIT_DATA, INITIAL_VALUES_INPUT and TIME_INPUT: the fixed input sections of
// the thermal program and their echoes.
#include <cmath>
#include <cstdio>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

// Sets the starting temperatures, the radiation constants and the time controls, and echoes them
// to the report. INIT_DATA must run before INITIAL_VALUES_INPUT, which tests the TINIT it sets.
// TIME_INPUT depends on s.run.DRE alone and derives the table of print times from it.
const Format kInitialHeading("(/,/,' INITIAL DATA',/,1X,12('*'))");
const Format kInitialValues(
    "(/,' INITIAL TEMPERATURE=',E9.3,/,' AMBIENT TEMPERATURE=',E9.3,/,' STEFAN-BOLTZMANN CONSTANT=',E9.3,/,"
    "' ABSOLUTE TEMPERATURE SHIFT=',E9.3)");
const Format kNodalHeading("('0',T20,A,/,T20,20A)");
const Format kNodalLine("(' ',50(F5.0,TR2))");
const Format kTimeHeading("(/,/,' TIME',/,' ****',/)");
const Format kTimeValues(
    "(' MAXIMUM TIME=',G8.3,/,' MAXIMUM TIME INCREMENT=',G8.3,/,' CRITICAL TIME INCREMENT FACTOR=',G8.3,/,"
    "' MAXIMUM NUMBER OF TIME INCREMENTS=',I5,/,' NUMBER OF STEPS BETWEEN UPDATING OF CONDUCTION MATRIX=',I5)");
const Format kPrintTimes("('  PRINT OUT TIMES',3X,8G7.2,/,(19X,8G7.2))");

constexpr float kPrintInterval = 0.05f;

// NINT(20*DRE) + 1 as a double: the product rounded to a 64-bit real, a half
// added away from zero, truncated toward zero.
double print_count(float dre) {
  // DRE = 0.52 gives 10.4, then 10.9, truncated to 10, so the count is 11. It stays a double so
  // that a huge DRE can be compared with the limit before any conversion to an integer.
  const double p = 20.0 * static_cast<double>(dre);
  return std::trunc(p < 0.0 ? p - 0.5 : p + 0.5) + 1.0;
}

}  // namespace

float fourth_power_of_sum(float a, float b) {
  const double sum = static_cast<double>(a) + static_cast<double>(b);
  const double square = sum * sum;
  return static_cast<float>(square * square);
}

void INIT_DATA(FlammaState& s) {
  InitialData& d = s.initial;
  s.files.write(Role::Report, kInitialHeading);
  d.TAMB = 20.0f;
  d.SIGMA = 5.67E-8f;
  d.TABS = 273.15f;
  d.TINIT = 20.00001f;
  s.files.write(Role::Report, kInitialValues, d.TINIT, d.TAMB, d.SIGMA, d.TABS);
  // Needs TABS and TAMB from the lines above: 293.15 to the fourth power, about 7.385E9.
  d.TAMB4 = fourth_power_of_sum(d.TABS, d.TAMB);
}

void INITIAL_VALUES_INPUT(FlammaState& s, std::int32_t IX, std::int32_t IY, RealArray TNODE) {
  // An exact comparison works here because -1000 has an exact 32-bit value.
  if (s.initial.TINIT != kPerNodeMarker) return;
  textrec::FileTable& f = s.files;
  {
    auto rd = f.read_free(Role::Console);
    for (int n = 1; n <= IX * IY; ++n) rd.get(TNODE[n]);
    rd.finish();
  }
  {
    auto head = f.write(Role::Report, kNodalHeading);
    head.put("INITIAL NODAL VALUES");
    for (int k = 0; k < 20; ++k) head.put("*");
    head.finish();
  }
  for (int i = 1; i <= IX; ++i) {
    auto line = f.write(Role::Report, kNodalLine);
    // Node (i, j) has number (i - 1) * IY + j, so with IY = 4 the line for i = 2 shows nodes 5 to
    // 8.
    for (int j = 1; j <= IY; ++j) line.put(TNODE[(i - 1) * IY + j]);
    line.finish();
  }
}

void TIME_INPUT(FlammaState& s) {
  TimeControls& t = s.time;
  textrec::FileTable& f = s.files;
  const float dre = s.run.DRE;
  f.write(Role::Report, kTimeHeading);
  f.write_free(Role::Report, "DRE", dre);
  // TEND is DRE itself, while the print times are multiples of 0.05 h. The last of them need not
  // equal TEND: DRE = 0.52 ends its prints at 0.5.
  t.TEND = dre;
  const double count = print_count(dre);
  // Negated so that a NaN would be refused too. DRE = 4.05 gives 82 prints and passes; 4.1 gives
  // 83 and is refused.
  if (!(count <= kStoredPrints)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "TIME: DRE = %.7g h gives %.0f print times; the temperature history holds %d (DRE below 4.075 h)",
                  static_cast<double>(dre), count, kStoredPrints);
    textrec::refuse(f, text);
  }
  // Below one print time nothing is set; the count is kept from -1 up.
  t.NPT = static_cast<std::int32_t>(count < -1.0 ? -1.0 : count);
  t.NUPD = 1;
  t.DTMAX = 0.001f;
  t.DTFAC = 0.8f;
  t.NINCMAX = 1000000;
  // Print 1 is time 0. A count of 0 or -1 leaves the table untouched.
  for (int k = 1; k <= t.NPT; ++k)
    t.PTIME[k - 1] = static_cast<float>(static_cast<double>(k - 1) * static_cast<double>(kPrintInterval));
  f.write(Role::Report, kTimeValues, t.TEND, t.DTMAX, t.DTFAC, t.NINCMAX, t.NUPD);
  f.write(Role::Report, kPrintTimes, textrec::span(t.PTIME, t.NPT));
}

}  // namespace flamma
