// FLAMMACALC: the exported entry of FLAMMA and the order of a run.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "flamma.h"
#include "thermal/flamma_state.h"
#include "thermal/host_results.h"

namespace flamma {

using textrec::Role;

namespace {

// Runs one complete analysis for the host and hands the results back through the host's own
// arrays. The entry packs its arguments and starts run inside guarded_call; run resets the state,
// checks the arguments, opens the files, then makes the mesh, the thermal run and the mechanical
// results. The stages pass data through the one FlammaState kept here, so their order follows what
// each reads from the ones before it.
FlammaState g_state;

// The 17 arguments of FLAMMACALC as the host passed them.
struct FlammacalcArgs {
  const float* DRE;
  const std::int16_t* FOLDER;
  float* THIST;
  std::int16_t* SEG_INDEX_1;
  std::int16_t* SEG_INDEX_2;
  std::int16_t* SEG_INDEX_3;
  void* SPARE;
  HostCurveSet curves;  // arguments 8 to 13
  const std::int16_t* I_SEC;
  const float* STRENGTH;
  float* X_LINES;
  float* Y_LINES;
};

// Every argument but SPARE (not read) must point somewhere; nothing is
// opened or written otherwise.
void check_pointers(FlammaState& s, const FlammacalcArgs& a) {
  // The null in the seventh place stands for SPARE and keeps argument n at index n - 1, so n = 15
  // tests STRENGTH. The loop skips that place.
  const void* const pointers[] = {a.DRE,          a.FOLDER,       a.THIST,        a.SEG_INDEX_1,   a.SEG_INDEX_2,
                                  a.SEG_INDEX_3,  nullptr,        a.curves.TCOMP, a.curves.TTENS,  a.curves.KCOMP,
                                  a.curves.KTENS, a.curves.RROOM, a.curves.NCURVE, a.I_SEC,        a.STRENGTH,
                                  a.X_LINES,      a.Y_LINES};
  for (int n = 1; n <= 17; ++n)
    if (n != 7 && pointers[n - 1] == nullptr)
      textrec::refuse_call(s.files, "FLAMMACALC", "FLAMMACALC REFUSED: ARGUMENT " + std::to_string(n) + " IS A NULL POINTER");
}

// The strengths of the seven material kinds become the curve set's
// reference strengths: each must be a finite number (STRENGTH(8) is only
// echoed).
void check_strengths(FlammaState& s, const FlammacalcArgs& a) {
  for (int k = 1; k <= 7; ++k)
    if (!std::isfinite(a.STRENGTH[k - 1]))
      textrec::refuse_call(s.files, "FLAMMACALC",
                           "FLAMMACALC REFUSED: ARGUMENT 15, STRENGTH(" + std::to_string(k) +
                               ") = " + textrec::number_text(a.STRENGTH[k - 1]) + ": A STRENGTH MUST BE FINITE");
}

void run(FlammaState& s, const FlammacalcArgs& a) {
  textrec::FileTable& f = s.files;
  // Must come first, because everything below writes into the state. It also clears the load-state
  // mark at once, so the next call resets the tables even if this one is refused halfway.
  start_from_load_state(s);
  // Has to precede check_strengths and the reads of FOLDER and DRE, which dereference the pointers
  // tested here.
  check_pointers(s, a);
  check_strengths(s, a);

  s.run.folder.set(a.FOLDER);
  s.run.DRE = *a.DRE;

  f.open(Role::Input, s.run.folder.path("flamma.dat"));
  f.open(Role::Report, s.run.folder.path("flamma.res"));
  // The print times are counted from DRE: a value that is not a number
  // would be converted to an integer.
  if (!std::isfinite(s.run.DRE))
    textrec::refuse(f, "DRE = " + textrec::number_text(s.run.DRE) +
                           ", THE ANALYSIS TIME, IS NOT A FINITE NUMBER");

  f.write_free(Role::Report, s.run.DRE);
  f.write_free(Role::Report, s.run.folder.full());

  GEOMETRY_INPUT(s);
  const MeshLines& m = s.lines;

  // Region 1 has no limits of its own, hence the count less one. GEOMETRY_INPUT raises NSUB = 0 to
  // 1, so this is never negative.
  MIXTA_TRANSFER(s, m.IX, m.IY, s.geometry.NSUB - 1);
  // The whole table is copied whatever IX and IY are, so X_LINES and Y_LINES each need room for
  // kMechLines values.
  std::copy(s.mech.XMECH, s.mech.XMECH + kMechLines, a.X_LINES);
  std::copy(s.mech.YMECH, s.mech.YMECH + kMechLines, a.Y_LINES);

  f.write_free(Role::Report, "MSS");
  for (int i = 0; i < 20; ++i) f.write_free(Role::Report, s.mech.XMECH[i], s.mech.YMECH[i]);

  // Takes the counts GEOMETRY_INPUT worked out, so it stands after that call and before the first
  // use of the workspace arrays.
  s.ws.layout(m.NN, m.NE, m.NB);
  std::copy(a.STRENGTH, a.STRENGTH + 7, s.run.STRENGTH);

  NODES_AND_ELEMENTS(s, m.IX, m.IY, s.ws.XN(), s.ws.YN(), s.ws.ENOD());
  PROG2(s);
  f.write_free(Role::Report, "PROG2 OK");
  // Must run before the grid echoes and CLOSING_CHECK, which read the host's SEG_INDEX arrays
  // passed here.
  MIXTA_MAT(s, s.geometry.NSUB, *a.I_SEC, a.SEG_INDEX_1, a.SEG_INDEX_2, a.SEG_INDEX_3, a.SPARE);
  f.write_free(Role::Report, "MIXTA_MAT : OK");
  f.write_free(Role::Report, m.IX);
  COPY_HISTORY(s, m.IX, m.IY, a.THIST);
  RETURN_CURVE_SET(s, a.curves);
  ECHO_STRENGTH(s, a.STRENGTH);
  f.write_free(Role::Report, "IX,IY", m.IX, m.IY);
  ECHO_GRID(s, m.IX, m.IY, a.SEG_INDEX_1);
  ECHO_GRID(s, m.IX, m.IY, a.SEG_INDEX_3);
  CLOSING_CHECK(s, m.IX, m.IY, a.SEG_INDEX_1, a.SEG_INDEX_3);

  f.close(Role::Report);
  f.close(Role::Input);
}

}  // namespace

FlammaState& state() { return g_state; }

}  // namespace flamma

extern "C" FLAMMA_API void FLAMMA_CALL FLAMMACALC(const float* dre, const int16_t* folder, float* thist,
                                                  int16_t* seg_index_1, int16_t* seg_index_2, int16_t* seg_index_3,
                                                  void* spare, float* tcomp, float* ttens, float* kcomp, float* ktens,
                                                  float* rroom, int16_t* ncurve, const int16_t* i_sec,
                                                  const float* strength, float* x_lines, float* y_lines) {
  flamma::FlammaState& s = flamma::state();
  const flamma::FlammacalcArgs a{dre,         folder,  thist, seg_index_1, seg_index_2, seg_index_3,
                                 spare,       {tcomp, ttens, kcomp, ktens, rroom, ncurve},
                                 i_sec,       strength, x_lines, y_lines};
  // A refusal inside run does not return to the stage that raised it; it leaves run altogether,
  // and guarded_call is where it ends up.
  textrec::guarded_call(s.files, [&] { flamma::run(s, a); });
}
