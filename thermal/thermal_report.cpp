// The thermal report: the banner texts, the node temperatures at every print
// time with the temperature history they are stored in, and the box of the
// highest temperatures.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kPrintHeading(
    "(/,/,/,/,1X,6('*'),' TIME :',2X,F5.1,' minutes',2X,6('*'),' INCREMENT',' NUMBER',I6,2X,17('*'),/,/,"
    "'   FIRE TEMPERATURE',F7.0,2X,6('*'),2X,'  TIME INCREMENT LIMITING NODE',I5,/)");
const Format kAirHeading("(' ENCLOSURE AIR TEMPERATURE')");
const Format kAirOfVoid("(' VOID NUMBER',I2,'   TAIR=',F5.0,/)");
const Format kNodePairs("(13(I5,F5.0))");
const Format kRounded("(50I5)");
const Format kMaximaHeading(
    "(/,/,/,/,/,1X,75('F'),/,' F',/,' F   MAXIMAL TEMPERATURES',/,' F   ',A,/,' F   XMAX=',F8.3,10X,'YMAX=',F8.3,"
    "/,' F')");
const Format kMaximaPairs("(' F',13(I5,F5.0))");
const Format kMaximaValues("(20(1X,F5.0))");
const Format kMaximaEnd(
    "(' F',/,' F',/,' F  MAX-TIME',F7.2,10X,'NUMBER OF ','TIME INCREMENTS',I5,/,' F',/,' F',/,' F',75('F'))");

// With IY = 7 the print-time lines already hold rounded values alone, while the box of maxima
// still holds node numbers and temperatures. Each limit picks both the format and the values put
// on the line, so the two uses must change together.
constexpr int kPairsBelow = 7;  // print-time lines show pairs for IY below this
constexpr int kMaximaPairsUpTo = 7;

// A temperature rounded to an integer, halves away from zero; beyond the
// 32-bit range it is kept at the range's end (and printed as asterisks).
std::int32_t rounded(float t) {
  // 20.5 becomes 21 and -0.5 becomes -1. The limits of 2.0e9 lie just inside the 32-bit range, so
  // a huge temperature still converts to a valid integer.
  const double r = std::round(static_cast<double>(t));
  return static_cast<std::int32_t>(std::clamp(r, -2.0e9, 2.0e9));
}

// A print is due once the time has come within the tolerance of the print time.
bool print_due(float time, float print_time) {
  // A time slightly short of the print time counts as reached: for a print at 0.5 h, 0.49995 h is
  // due and 0.4998 h is not. Past 6 h the allowed shortfall grows from 0.36 s to 0.9 s.
  const double d = static_cast<double>(time) - static_cast<double>(print_time);
  return time <= 6.0f ? d >= static_cast<double>(-1.0E-4f) : d >= static_cast<double>(-2.5E-4f);
}

}  // namespace

void BANNER_TEXT(Banner& banner) {
  static const char* const kLines[] = {
      "Temperature analysis of structures exposed to fire",
      " ",
      "           --      ORN+       -- ",
      " ",
      " (2 dimensional, voids allowed)",
  };
  // The loop runs by this count, so it must equal the number of strings in kLines.
  banner.count = 5;
  for (int i = 0; i < banner.count; ++i) {
    std::memset(banner.text[i], ' ', kBannerWidth);
    // The terminating zero is not copied: a banner line is blank-filled to its fixed width, and no
    // string may be longer than kBannerWidth.
    std::memcpy(banner.text[i], kLines[i], std::strlen(kLines[i]));
  }
}

// Runs once per increment, after the node updates and before STOP_TEST and CRITICAL_STEP. Both
// read KPRINT, so a print made here already turns them to the next print time. One call prints at
// most one print time.
void PRINT_STEP(FlammaState& s, std::int32_t IX, std::int32_t IY, std::int32_t NN, RealArray TNODE, RealArray TMAX,
                IntArray NODREG) {
  // Done before the return below, so that a peak between two print times still counts.
  for (int n = 1; n <= NN; ++n) TMAX[n] = std::max(TMAX[n], TNODE[n]);
  RunValues& rv = s.timerun;
  const TimeControls& tc = s.time;
  // KPRINT is 1-based and is compared with NPT first, which keeps PTIME from being read past the
  // last print time.
  if (rv.KPRINT > tc.NPT || !print_due(rv.TIME, tc.PTIME[rv.KPRINT - 1])) return;

  textrec::FileTable& f = s.files;
  const float minutes = static_cast<float>(static_cast<double>(rv.TIME) * 60.0);
  f.write(Role::Report, kPrintHeading, minutes, rv.NINC, s.fire.TFIRE, rv.LIMNODE);
  if (s.voids.LVOID) {
    f.write(Role::Report, kAirHeading);
    for (int v = 1; v <= s.voids.NVOID; ++v) f.write(Role::Report, kAirOfVoid, v, s.voids.TAIR[v - 1]);
  }
  // k keeps the number of the print being written, while KPRINT already names the next one.
  const int k = rv.KPRINT++;
  float (*slice)[kMaxLines] = s.history.T[k - 1];
  for (int i = 1; i <= IX; ++i) {
    const int first = (i - 1) * IY;
    // The zero goes into TNODE itself before the line and the slice are filled, so both show 0 for
    // a fictitious node.
    for (int j = 1; j <= IY; ++j)
      if (NODREG[first + j] < 0) TNODE[first + j] = 0.0f;
    auto line = f.write(Role::Report, IY < kPairsBelow ? kNodePairs : kRounded);
    for (int j = 1; j <= IY; ++j) {
      if (IY < kPairsBelow)
        line.put(first + j).put(TNODE[first + j]);
      else
        line.put(rounded(TNODE[first + j]));
    }
    line.finish();
    // The history takes the unrounded temperatures, also where the report shows integers.
    for (int j = 1; j <= IY; ++j) slice[j - 1][i - 1] = TNODE[first + j];
  }
}

void PRINT_MAXIMA(FlammaState& s, std::int32_t IX, std::int32_t IY, std::int32_t NN, RealArray XN, RealArray YN,
                  RealArray TMAX) {
  textrec::FileTable& f = s.files;
  // Node NN is the top node of the last x-line, so its coordinates give the far corner of the
  // mesh. TIME_RUN clears the fire type only after this box is printed.
  f.write(Role::Report, kMaximaHeading, std::string_view(s.fire.FTYPE, kFireTypeLength), XN[NN], YN[NN]);
  for (int i = 1; i <= IX; ++i) {
    const int first = (i - 1) * IY;
    auto line = f.write(Role::Report, IY <= kMaximaPairsUpTo ? kMaximaPairs : kMaximaValues);
    for (int j = 1; j <= IY; ++j) {
      if (IY <= kMaximaPairsUpTo) line.put(first + j);
      line.put(TMAX[first + j]);
    }
    line.finish();
  }
  // INCREMENT leaves TIME alone once GOON is cleared, so this is the time, in hours, that the last
  // increment reached.
  f.write(Role::Report, kMaximaEnd, s.timerun.TIME, s.timerun.NINC);
}

void COPY_HISTORY(const FlammaState& s, std::int32_t IX, std::int32_t IY, float* THIST) {
  // Slices that were never printed are copied too, as zeros. With 90 lines per dimension, k = 1
  // and j = 2 start at element (90 + 2) * 90 = 8280.
  for (int k = 0; k < kStoredPrints; ++k)
    for (int j = 0; j < IY; ++j)
      std::copy(s.history.T[k][j], s.history.T[k][j] + IX, THIST + (static_cast<std::size_t>(k) * kMaxLines + j) * kMaxLines);
}

}  // namespace flamma
