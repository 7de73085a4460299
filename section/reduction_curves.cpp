// RDATA1 and the built-in reduction curves of the steel and concrete kinds.
#include "section/reduction_curves.h"

#include <cstring>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using resistance::curve_index;
using textrec::Role;

namespace {

// The strength reduction factors of EN 1994-1-2 at 13 temperatures (°C).
const float kTemperatures[kBuiltInPoints] = {20,  100, 200, 300, 400,  500, 600,
                                             700, 800, 900, 1000, 1100, 1200};
// Both ends agree with the cut-offs in MATRES, which returns the bare reference strength below 20
// and 0 above 1200, so no jump appears there. At 550 the interval 500 to 600 gives 0.78 + 50 *
// (0.47 - 0.78) / 100 = 0.625.
const float kStructuralSteel[kBuiltInPoints] = {1.00f, 1.00f, 1.00f, 1.00f, 1.00f, 0.78f, 0.47f,
                                                0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0.00f};
const float kReinforcement[kBuiltInPoints] = {1.00f, 1.00f, 1.00f, 1.00f, 0.94f, 0.67f, 0.40f,
                                              0.12f, 0.11f, 0.08f, 0.05f, 0.03f, 0.00f};
const float kNormalConcrete[kBuiltInPoints] = {1.00f, 1.00f, 0.95f, 0.85f, 0.75f, 0.60f, 0.45f,
                                               0.30f, 0.15f, 0.08f, 0.04f, 0.01f, 0.00f};
const float kLightweightConcrete[kBuiltInPoints] = {1.00f, 1.00f, 1.00f, 1.00f, 0.88f, 0.76f, 0.64f,
                                                    0.52f, 0.40f, 0.28f, 0.16f, 0.04f, 0.00f};

// A material kind: the prefix that names it, the element of STRENGTH that
// gives its reference strength, and its compression and tension curves
// (no tension curve: no tension strength either).
struct Kind {
  const char* prefix;
  int strength;  // 1..7
  const float* compression;
  const float* tension;
};

// No prefix here begins another one, so the order of the rows does not affect which kind is found.
const Kind kKinds[] = {
    {"STEEL_BPT", 1, kStructuralSteel, kStructuralSteel},
    {"STEEL_BFL", 2, kStructuralSteel, kStructuralSteel},
    {"STEEL_WEB", 3, kStructuralSteel, kStructuralSteel},
    {"STEEL_TFL", 4, kStructuralSteel, kStructuralSteel},
    {"STEEL_REF", 5, kReinforcement, kReinforcement},
    {"CONCRETE_N", 6, kNormalConcrete, nullptr},
    {"CONCRETE_L", 7, kLightweightConcrete, nullptr},
};

// The first kind whose prefix the name begins with (exact, case included),
// or none.
const Kind* kind_of(const char (&name)[kNameLength]) {
  // Only the length of the prefix is compared, so a name may carry any suffix and needs no
  // terminator.
  for (const Kind& k : kKinds)
    if (std::memcmp(name, k.prefix, std::strlen(k.prefix)) == 0) return &k;
  return nullptr;
}

// The region that decides material m: the first selection entry naming a
// region of 1..NSUB that carries m, or 0.
std::int32_t deciding_region(std::int32_t m, std::int32_t NSUB, const std::int32_t* MATNO, std::int32_t NSEL,
                             const std::int32_t* SEL) {
  // The order of the selection decides, not the region number: with SEL = {5, 2} and both regions
  // carrying m, the result is 5. The range test must come before MATNO[r - 1] is read.
  for (int n = 0; n < NSEL; ++n) {
    const std::int32_t r = SEL[n];
    if (r >= 1 && r <= NSUB && MATNO[r - 1] == m) return r;
  }
  return 0;
}

}  // namespace

// Each call replaces the curves of the previous selection, so an evaluation through
// resistance_setting sees those of the latest call.
void RDATA1(FlammaState& s, std::int32_t NMAT, const char (*MAPNAME)[kNameLength], std::int32_t NSUB,
            const std::int32_t* MATNO, std::int32_t NSEL, const std::int32_t* SEL) {
  textrec::FileTable& f = s.files;
  ReductionCurveSet& set = s.curves;
  if (NMAT > kCurveMaterials)
    textrec::refuse(f, "MATERIALS REFUSED: THE REGION NAMES OF MATERIAL DATA GIVE " + std::to_string(NMAT) +
                           " MATERIAL NUMBERS, AT MOST " + std::to_string(kCurveMaterials));

  f.write_free(Role::Report, "Sub RDATA1");
  f.write_free(Role::Report, NSUB, NMAT);
  f.write_free(Role::Report, "MSSD");

  // All 20 rows are cleared, not just NMAT, so that no material keeps curves from an earlier
  // selection. A point count of 0 makes MATRES return 0.
  for (int m = 1; m <= kCurveMaterials; ++m) {
    set.NCURVE[curve_index(m, 1)] = 0;
    set.NCURVE[curve_index(m, 2)] = 0;
    set.RROOM[curve_index(m, 1)] = 0.0f;
    f.write_free(Role::Report, set.RROOM[curve_index(m, 1)]);
    set.RROOM[curve_index(m, 2)] = 0.0f;
    f.write_free(Role::Report, set.RROOM[curve_index(m, 2)]);
    for (int p = 1; p <= kCurvePoints; ++p) {
      set.TCOMP[curve_index(m, p)] = 0.0f;
      set.TTENS[curve_index(m, p)] = 0.0f;
      set.KCOMP[curve_index(m, p)] = 0.0f;
      set.KTENS[curve_index(m, p)] = 0.0f;
    }
    f.write_free(Role::Report, "SSK", m);
  }

  // m must not pass 20: curve_index(21, 1) is 20, which is also the element of (1, 2), so a larger
  // number would overwrite another material's entry.
  for (int m = 1; m <= NMAT; ++m) {
    f.write_free(Role::Report, "MSS20", 2, NSEL, NSEL);
    const std::int32_t r = deciding_region(m, NSUB, MATNO, NSEL, SEL);
    // A material outside the selection keeps its cleared row and so has no strength.
    if (r == 0) continue;

    const Kind* kind = kind_of(MAPNAME[r - 1]);
    if (kind) {
      set.RROOM[curve_index(m, 1)] = s.run.STRENGTH[kind->strength - 1];
      // The tension reference must be 0 as well as the factors, because MATRES returns it without
      // any factor below the first temperature.
      set.RROOM[curve_index(m, 2)] = kind->tension ? s.run.STRENGTH[kind->strength - 1] : 0.0f;
    }
    // The counts are set even for a name of no known kind; its strengths and factors stay 0, so
    // MATRES still yields 0.
    set.NCURVE[curve_index(m, 1)] = kBuiltInPoints;
    set.NCURVE[curve_index(m, 2)] = kBuiltInPoints;
    f.write_free(Role::Report, "MSS5", m, set.NCURVE[curve_index(m, 1)], set.NCURVE[curve_index(m, 2)]);

    // Columns 14 to 20 stay 0 and are not read, since MATRES stops at the point count.
    for (int p = 1; p <= kBuiltInPoints; ++p) {
      set.TCOMP[curve_index(m, p)] = kTemperatures[p - 1];
      set.TTENS[curve_index(m, p)] = kTemperatures[p - 1];
      if (!kind) continue;
      set.KCOMP[curve_index(m, p)] = kind->compression[p - 1];
      set.KTENS[curve_index(m, p)] = kind->tension ? kind->tension[p - 1] : 0.0f;
    }
  }
}

// The result points into s rather than copying the tables, so s must outlive it. The null trace
// makes the core skip its trace calls.
resistance::Setting resistance_setting(FlammaState& s) {
  return {s.curves.tables(), s.mech.XMECH, s.mech.YMECH, &s.files, Role::Report, nullptr};
}

}  // namespace flamma
