// FIRE_INPUT and the fire curves.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kTitle("(/,/,/,T2,A)");
const Format kStars("(T2,25A,/,/,/)");
const Format kDuration("(T2,A,F4.2)");
const Format kTableHeading("(T2,A,T10,A)");
const Format kTablePair("(T2,F5.2,T10,F10.2)");

constexpr float kHydrocarbon = 50.0f;  // time constant of the hydrocarbon variant

// The text must match and the rest of FTYPE must be blank, so an empty text matches only an
// all-blank field. Zero bytes are not blanks: FTYPE has to be filled by set_fire_type first.
bool type_is(const FireState& fire, const char* text) {
  const std::size_t n = std::strlen(text);
  if (std::memcmp(fire.FTYPE, text, n) != 0) return false;
  return std::all_of(fire.FTYPE + n, fire.FTYPE + kFireTypeLength, [](char c) { return c == ' '; });
}
// Only the first three characters count, so whatever follows ISO is accepted.
bool type_is_iso(const FireState& fire) { return std::memcmp(fire.FTYPE, "ISO", 3) == 0; }

// Cooling rate, degC per hour, after a heating phase of the given length.
double cooling_rate(double duration) {
  // The middle formula meets both constants at its ends: -625 at 0.5 and -250 at 2; a duration of
  // 1 gives -500.
  if (duration <= 0.5) return -625.0;
  if (duration <= 2.0) return -250.0 * (3.0 - duration);
  return -250.0;
}

void read_table(FlammaState& s) {
  FireState& fire = s.fire;
  {
    const textrec::Reading reading(s.files, "FIRE table");
    s.files.read(Role::Input, textrec::named("NFT", fire.NFT));
  }
  // The count is checked before the pairs are read because the loop below takes NFT as its bound
  // on the fixed arrays.
  if (fire.NFT > kFireTablePairs)
    textrec::refuse(s.files, "FIRE: the fire table has " + std::to_string(fire.NFT) + " pairs, at most " +
                                 std::to_string(kFireTablePairs));
  const textrec::Reading reading(s.files, "FIRE table");
  auto rd = s.files.read_free(Role::Input);
  for (int i = 0; i < fire.NFT; ++i)
    rd.get(textrec::named("FTIME", fire.FTIME[i], i + 1)).get(textrec::named("FTEMP", fire.FTEMP[i], i + 1));
  rd.finish();
}

}  // namespace

// Longer text is cut at 50 characters and no closing zero is stored, so readers of FTYPE must pass
// its length.
void set_fire_type(FireState& fire, const char* text) {
  std::memset(fire.FTYPE, ' ', kFireTypeLength);
  std::memcpy(fire.FTYPE, text, std::min(std::strlen(text), static_cast<std::size_t>(kFireTypeLength)));
}

// The fire types are tested in turn and each known one returns early; a name that matches none is
// taken as the title of a user table. FTYPE must be set before the call.
void FIRE_INPUT(FlammaState& s, std::int32_t& ENDCASES) {
  FireState& fire = s.fire;
  textrec::FileTable& f = s.files;
  ENDCASES = 0;
  if (type_is(fire, "")) {
    ENDCASES = 1;
    return;
  }
  if (type_is(fire, "NO FIRE")) return;
  f.write(Role::Report, kTitle, "FIRE BOUNDARY TEMPERATURE");
  {
    auto stars = f.write(Role::Report, kStars);
    for (int i = 0; i < 25; ++i) stars.put("*");
    stars.finish();
  }
  if (type_is_iso(fire)) {
    f.write_free(Role::Report, "ISO STANDARD FIRE CURVE ASSUMED");
    fire.FDUR = 4.0f;
    f.write(Role::Report, kDuration, "FIRE DURATION:", fire.FDUR);
    return;
  }
  if (type_is(fire, "NATUR")) {
    const textrec::Reading reading(f, "FIRE, natural fire");
    f.read(Role::Input, textrec::named("FTC", fire.FTC), textrec::named("FDUR", fire.FDUR));
    f.write_free(Role::Report, fire.FTC == kHydrocarbon ? "ISO HYDROCARBON FIRE:" : "NATURAL FIRE:");
    f.write_free(Role::Report, "FIRE TIME CONSTANT = ", fire.FTC);
    f.write_free(Role::Report, "FIRE DURATION      = ", fire.FDUR);
    // The duration on the scaled time axis of NATURAL_FIRE, where time is also multiplied by FTC.
    fire.FTCD = static_cast<float>(static_cast<double>(fire.FDUR) * static_cast<double>(fire.FTC));
    return;
  }
  f.write_free(Role::Report, std::string_view(fire.FTYPE, kFireTypeLength));
  read_table(s);
  f.write(Role::Report, kTableHeading, "TIME", "TEMPERATURE");
  for (int i = 0; i < fire.NFT; ++i) f.write(Role::Report, kTablePair, fire.FTIME[i], fire.FTEMP[i]);
}

void ISO834_FIRE(FlammaState& s, float FDUR, float TIME, float& TFIRE) {
  // With the per-node marker TINIT is no temperature, so the curve starts from 25 instead.
  const float base = s.initial.TINIT == kPerNodeMarker ? 25.0f : s.initial.TINIT;
  FireState& fire = s.fire;
  if (TIME <= FDUR) {
    // TIME is in hours, so 480 is the 8 per minute of the standard curve. At TIME = 0.5 and base
    // 20 the logarithm is of 241 and the result about 842; at TIME = 0 it is the base itself.
    TFIRE = static_cast<float>(345.0 * std::log10(480.0 * static_cast<double>(TIME) + 1.0) + static_cast<double>(base));
    fire.TFPEAK = std::max(fire.TFPEAK, TFIRE);
  } else {
    // Cooling starts from the highest value computed so far, so heating increments must have run
    // first. With a peak of 900 and FDUR = 1, TIME = 1.5 gives 900 - 500 * 0.5 = 650.
    TFIRE = static_cast<float>(static_cast<double>(fire.TFPEAK) +
                               cooling_rate(FDUR) * (static_cast<double>(TIME) - static_cast<double>(FDUR)));
  }
}

void NATURAL_FIRE(FlammaState& s, float FTC, float FDUR, float FTCD, float TIME, float& TFIRE) {
  FireState& fire = s.fire;
  const double ts = static_cast<float>(static_cast<double>(TIME) * static_cast<double>(FTC));
  if (TIME <= FDUR) {
    // At ts = 0 the three terms add up to 1325 and leave TINIT. The 32-bit constants are widened
    // on purpose of precision: writing them as doubles would change the last digits.
    double t = 1325.0 + static_cast<double>(s.initial.TINIT) - 430.0 * std::exp(static_cast<double>(-0.2f) * ts) -
               270.0 * std::exp(static_cast<double>(-1.7f) * ts) - 625.0 * std::exp(-19.0 * ts);
    if (FTC == kHydrocarbon) t = static_cast<double>(static_cast<float>(t)) * static_cast<double>(0.8301887f);
    TFIRE = static_cast<float>(t);
    fire.TFPEAKN = std::max(fire.TFPEAKN, TFIRE);
  } else {
    // Both the rate and the elapsed time use scaled time. With FTC = 2 and FDUR = 1, FTCD is 2 and
    // the rate -250; at TIME = 1.5 ts is 3, so the fire is 250 below its peak.
    TFIRE = static_cast<float>(static_cast<double>(fire.TFPEAKN) +
                               cooling_rate(FTCD) * (ts - static_cast<double>(FTCD)));
  }
}

// The tests follow those of FIRE_INPUT, with the user table as the last case; a new fire type has
// to be added in both, or it is looked up in the table.
void FIRE_TEMPERATURE(FlammaState& s, float TIME) {
  FireState& fire = s.fire;
  if (type_is_iso(fire))
    ISO834_FIRE(s, fire.FDUR, TIME, fire.TFIRE);
  else if (type_is(fire, "NATUR"))
    NATURAL_FIRE(s, fire.FTC, fire.FDUR, fire.FTCD, TIME, fire.TFIRE);
  else if (type_is(fire, "NO FIRE"))
    fire.TFIRE = 0.0f;
  else
    TABLE_INTERPOLATE(fire.FTIME, fire.FTEMP, kFireTableSearched, 1, TIME, fire.TFIRE);
}

}  // namespace flamma
