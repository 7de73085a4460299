// FLAMMACALC: the exported entry of FLAMMA and the order of a run.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flamma.h"
#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Role;

namespace {

FlammaState g_state;

void run(FlammaState& s, const float* dre, const std::int16_t* folder, float* thist, const float* strength,
         float* x_lines, float* y_lines) {
  textrec::FileTable& f = s.files;

  s.run.folder.set(folder);
  s.run.DRE = *dre;

  f.open(Role::Input, s.run.folder.path("flamma.dat"));
  f.open(Role::Report, s.run.folder.path("flamma.res"));
  // The print times are counted from DRE: a value that is not a number
  // would be converted to an integer.
  if (!std::isfinite(s.run.DRE))
    textrec::refuse(f, std::string("DRE = ") + (std::isnan(s.run.DRE) ? "NaN" : s.run.DRE > 0 ? "Inf" : "-Inf") +
                           ", THE ANALYSIS TIME, IS NOT A FINITE NUMBER");

  f.write_free(Role::Report, s.run.DRE);
  f.write_free(Role::Report, s.run.folder.full());

  GEOMETRY_INPUT(s);
  const MeshLines& m = s.lines;

  MIXTA_TRANSFER(s, m.IX, m.IY, s.geometry.NSUB - 1);
  std::copy(s.mech.XMECH, s.mech.XMECH + kMechLines, x_lines);
  std::copy(s.mech.YMECH, s.mech.YMECH + kMechLines, y_lines);

  f.write_free(Role::Report, "MSS");
  for (int i = 0; i < 20; ++i) f.write_free(Role::Report, s.mech.XMECH[i], s.mech.YMECH[i]);

  s.ws.layout(m.NN, m.NE, m.NB);
  std::copy(strength, strength + 7, s.run.STRENGTH);

  NODES_AND_ELEMENTS(s, m.IX, m.IY, s.ws.XN(), s.ws.YN(), s.ws.ENOD());
  PROG2(s);
  f.write_free(Role::Report, "PROG2 OK");
  COPY_HISTORY(s, m.IX, m.IY, thist);

  f.close(Role::Report);
  f.close(Role::Input);
}

// The arguments the call reads or writes, all but SPARE: a null one ends the
// call before anything is read or written. True when all are there.
bool arguments_present(const void* const (&args)[17]) {
  static const char* const kNames[17] = {"DRE",   "FOLDER", "THIST",    "SEG_INDEX_1", "SEG_INDEX_2", "SEG_INDEX_3",
                                         "SPARE", "TCOMP",  "TTENS",    "KCOMP",       "KTENS",       "RROOM",
                                         "NCURVE", "I_SEC", "STRENGTH", "x-lines",     "y-lines"};
  bool present = true;
  for (int i = 0; i < 17; ++i) {
    if (i == 6 || args[i] != nullptr) continue;
    std::fprintf(stderr, "\nFLAMMACALC: argument %d (%s) is a null pointer; nothing is read or written\n", i + 1,
                 kNames[i]);
    present = false;
  }
  return present;
}

}  // namespace

FlammaState& state() { return g_state; }

}  // namespace flamma

extern "C" FLAMMA_API void FLAMMA_CALL FLAMMACALC(const float* dre, const int16_t* folder, float* thist,
                                                  int16_t* seg_index_1, int16_t* seg_index_2, int16_t* seg_index_3,
                                                  void* spare, float* tcomp, float* ttens, float* kcomp, float* ktens,
                                                  float* rroom, int16_t* ncurve, const int16_t* i_sec,
                                                  const float* strength, float* x_lines, float* y_lines) {
  if (!flamma::arguments_present({dre, folder, thist, seg_index_1, seg_index_2, seg_index_3, spare, tcomp, ttens,
                                  kcomp, ktens, rroom, ncurve, i_sec, strength, x_lines, y_lines}))
    return;
  flamma::FlammaState& s = flamma::state();
  textrec::guarded_call(s.files, [&] { flamma::run(s, dre, folder, thist, strength, x_lines, y_lines); });
}
