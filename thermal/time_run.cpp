// TIME_RUN and the increment: the explicit time integration of the nodal
// heat balance. This is the hot path of the library: nothing here reads
// input, allocates or searches beyond the table lookups.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"

namespace flamma {

using textrec::Role;

namespace {

// Ends the call with a line of the time run.
[[noreturn]] void refuse_run(FlammaState& s, const char* format, ...) {
  char text[240];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  textrec::refuse(s.files, text);
}

// A homogeneous node of region r whose enthalpy has reached the last point
// of the region's enthalpy table keeps its temperature while heat still
// flows in: said once per run and region, in the report and on stderr; the
// run goes on.
void warn_beyond_enthalpy_table(FlammaState& s, std::int32_t r, std::int32_t n, float T) {
  RunValues& rv = s.timerun;
  if (rv.beyond_enthalpy[r]) return;
  rv.beyond_enthalpy[r] = true;
  const MaterialTable& mt = s.materials;
  int name_length = kNameLength;
  while (name_length > 0 && mt.REGNAME[r][name_length - 1] == ' ') --name_length;
  const int last = mt.ENTH_POINTS[r] >= 1 ? mt.ENTH_POINTS[r] : 1;
  // Two report records within 80 columns; one line on stderr.
  char where[120], what[120];
  std::snprintf(where, sizeof where, "WARNING: REGION %d (%.*s), NODE %d, TIME = %.4f H:", r, name_length,
                mt.REGNAME[r], n, static_cast<double>(rv.TIME));
  std::snprintf(what, sizeof what, "ENTHALPY AT THE END OF THE TABLE (%.1f DEGC), TEMPERATURE KEPT AT %.1f DEGC",
                static_cast<double>(mt.TENTH[r - 1][last - 1]), static_cast<double>(T));
  s.files.write_free(Role::Report, where);
  s.files.write_free(Role::Report, what);
  std::fprintf(stderr, "%s %s\n", where, what);
}

}  // namespace

void INIT_TEMPERATURES(FlammaState& s, std::int32_t NN, RealArray TNODE, RealArray TMAX, RealArray NODE_SPARE,
                       IntArray NODREG) {
  s.timerun.KPRINT = 1;
  const float initial = s.initial.TINIT;
  for (int n = 1; n <= NN; ++n) {
    NODE_SPARE[n] = 0.0f;
    if (NODREG[n] < 0) {
      // A fictitious node holds 0 (K T multiplies its zero couplings by its
      // temperature, which must therefore be a number).
      TNODE[n] = 0.0f;
      TMAX[n] = 0.0f;
      continue;
    }
    if (initial != kPerNodeMarker) TNODE[n] = initial;
    TMAX[n] = TNODE[n];
  }
}

void START_ENTHALPIES(FlammaState& s) {
  Workspace& w = s.ws;
  const std::int32_t NN = s.lines.NN;
  RealArray TNODE = w.TNODE(), CNODE = w.CNODE(), HNODE = w.HNODE();
  IntArray NODREG = w.NODREG(), ICOUP = w.ICOUP();
  NODE_CAPACITIES(s, NN, w.EREG(), TNODE, w.EVOL(), w.NODEL(), w.NADJ(), CNODE, w.VNODE(), NODREG);
  const MaterialTable& mt = s.materials;
  for (int n = 1; n <= NN; ++n) {
    const std::int32_t k = NODREG[n];
    if (ICOUP[n] == 0 || k < 0) continue;
    if (k > 0) {
      TABLE_INTERPOLATE(&mt.TENTH[0][0], &mt.ENTH[0][0], kTablePoints, k, TNODE[n], HNODE[n]);
    } else {
      if (ICOUP[n] > 0) COUPLE_ADD(s, n, ICOUP[n], CNODE);
      HNODE[n] = static_cast<float>(static_cast<double>(CNODE[n]) * static_cast<double>(TNODE[n]));
    }
  }
}

void TIME_RUN(FlammaState& s) {
  Workspace& w = s.ws;
  const MeshLines& m = s.lines;
  RunValues& rv = s.timerun;
  set_fire_type(s.fire, "ISO834");
  std::fill(std::begin(rv.beyond_enthalpy), std::end(rv.beyond_enthalpy), false);
  PREPARE_BAND(s, m.NN, m.NB, w.BAND());
  for (;;) {
    rv.NINC = 0;
    rv.TIME = 0.0f;
    rv.GOON = 1;
    INIT_TEMPERATURES(s, m.NN, w.TNODE(), w.TMAX(), w.NODE_SPARE(), w.NODREG());
    std::int32_t end_of_cases = 0;
    FIRE_INPUT(s, end_of_cases);
    rv.DTIME = 0.0f;
    if (end_of_cases) return;
    s.files.write_free(Role::Report, "opl TIME=", rv.TIME);
    START_ENTHALPIES(s);
    while (rv.GOON == 1) INCREMENT(s);
    PRINT_MAXIMA(s, m.IX, m.IY, m.NN, w.XN(), w.YN(), w.TMAX());
    set_fire_type(s.fire, "");
  }
}

void INCREMENT(FlammaState& s) {
  RunValues& rv = s.timerun;
  const MeshLines& m = s.lines;
  const std::int32_t NN = m.NN, NB = m.NB;
  Workspace& w = s.ws;
  RealArray TNODE = w.TNODE(), TMAX = w.TMAX(), CNODE = w.CNODE(), VNODE = w.VNODE(), HNODE = w.HNODE();
  RealArray QCOND = w.QCOND(), QEXT = w.QEXT(), DQDT = w.DQDT(), EVOL = w.EVOL();
  IntArray NODREG = w.NODREG(), ICOUP = w.ICOUP(), EREG = w.EREG(), NADJ = w.NADJ();
  IntMatrix NODEL = w.NODEL(), ENOD = w.ENOD();
  RealMatrix BAND = w.BAND();

  // Conduction: K from the temperatures at the start of the increment, its
  // diagonal as the conductance of each node, and the heat K T conducted away.
  const std::int32_t nupd = s.time.NUPD;
  const bool rebuild = nupd <= 0 || rv.NINC % nupd == 0 || rv.NINC == 1;
  rv.NINC += 1;
  if (rebuild) ASSEMBLE_RECT(s, NN, m.NE, EREG, ENOD, w.ECOEF(), TNODE, TMAX, NB, BAND);
  for (int n = 1; n <= NN; ++n) DQDT[n] = BAND(n, NB);
  BAND_TIMES_VECTOR(s, BAND, TNODE, QCOND, NB, NN);

  // Heat supplied: boundaries at the fire temperature of the time reached,
  // internal heat, heat groups, the radiation and air of the voids.
  FIRE_TEMPERATURE(s, rv.TIME);
  FLOW_STEP(s, TNODE, QEXT, DQDT, NN, s.fire.TFIRE);
  INTERNAL_HEAT(s, m.NE, EREG, ENOD, EVOL, TNODE, QEXT);
  APPLY_HEAT_GROUPS(s, rv.TIME, QEXT);
  VOID_STEP(s, TNODE, QEXT);
  NODE_CAPACITIES(s, NN, EREG, TNODE, EVOL, NODEL, NADJ, CNODE, VNODE, NODREG);
  COUPLE_SUM(s, QCOND);
  COUPLE_SUM(s, QEXT);
  COUPLE_MATRIX(s, BAND, DQDT, NB);

  // Node updates: a homogeneous node through its region's enthalpy curve, an
  // interface node by the secant iteration.
  const MaterialTable& mt = s.materials;
  const float dt = rv.DTIME;
  for (int n = 1; n <= NN; ++n) {
    const std::int32_t k = NODREG[n];
    if (k < 0 || ICOUP[n] == 0) continue;
    if (k > 0) {
      if (!TEMP_FROM_ENTHALPY(mt, TNODE[n], VNODE[n], HNODE[n], QEXT[n], QCOND[n], k, dt))
        warn_beyond_enthalpy_table(s, k, n, TNODE[n]);
    } else {
      if (ICOUP[n] > 0) COUPLE_ADD(s, n, ICOUP[n], CNODE);
      NODE_UPDATE(s, n, TNODE[n], CNODE, HNODE, QEXT, QCOND, dt, NODEL, NADJ, EREG, EVOL, ICOUP[n]);
    }
    if (!std::isfinite(TNODE[n]))
      refuse_run(s, "TIME RUN: the temperature of node %d is no longer finite at TIME = %.7g h", n,
                 static_cast<double>(rv.TIME));
  }
  PRESCRIBED_TEMPERATURES(s, TNODE, s.fire.TFIRE);
  COUPLE_SPREAD(s, TNODE);

  PRINT_STEP(s, m.IX, m.IY, NN, TNODE, TMAX, NODREG);
  STOP_TEST(s);
  CRITICAL_STEP(s, NN, CNODE, DQDT, NODREG, ICOUP, BAND, NB);
  if (rv.GOON != 1) return;
  const float next = static_cast<float>(static_cast<double>(rv.TIME) + static_cast<double>(rv.DTIME));
  if (!(next > rv.TIME))
    refuse_run(s,
               "TIME RUN: the time no longer advances at TIME = %.7g h (increment %d, time increment %.7g h, "
               "limiting node %d)",
               static_cast<double>(rv.TIME), rv.NINC, static_cast<double>(rv.DTIME), rv.LIMNODE);
  rv.TIME = next;
}

void CRITICAL_STEP(FlammaState& s, std::int32_t NN, RealArray CNODE, RealArray DQDT, IntArray NODREG, IntArray ICOUP,
                   RealMatrix BAND, std::int32_t NB) {
  RunValues& rv = s.timerun;
  const TimeControls& tc = s.time;
  const BandScratch& b = s.band;
  const double factor = tc.DTFAC;
  ROW_COUPLINGS(s, BAND, NB, NN);
  rv.DTIME = tc.DTMAX;
  for (int n = 1; n <= NN; ++n) {
    if (ICOUP[n] == 0 || NODREG[n] < 0) continue;
    // The diagonal bounds the node's rate of change only while no coupling
    // of its row is positive (cells within sqrt(2) : 1); otherwise the bound
    // is the absolute row sum, as large as the diagonal's bound when all
    // couplings are negative.
    float q;
    if (b.off_positive[n] > 0.0) {
      const double bound = static_cast<double>(DQDT[n]) + OFF_DIAGONAL_SUM(s, BAND, n, NB, NN);
      if (bound == 0.0) continue;
      q = static_cast<float>(factor * CNODE[n] * 2.0 / bound);
    } else {
      if (DQDT[n] == 0.0f) continue;  // no conductance: no limit from this node
      q = static_cast<float>(static_cast<double>(CNODE[n]) / DQDT[n] * factor);
    }
    if (q <= rv.DTIME) {
      rv.DTIME = q;
      rv.LIMNODE = n;
    }
  }
  // Land on the next print time.
  if (rv.KPRINT <= tc.NPT) {
    const float y = static_cast<float>(static_cast<double>(tc.PTIME[rv.KPRINT - 1]) - rv.TIME);
    if (y > 0.0f && y <= rv.DTIME) rv.DTIME = y;
    if (!(rv.DTIME > 0.0f)) rv.DTIME = y;
  }
}

void STOP_TEST(FlammaState& s) {
  RunValues& rv = s.timerun;
  const TimeControls& tc = s.time;
  if (static_cast<double>(0.9999f) * tc.TEND <= rv.TIME) {
    rv.GOON = 0;
  } else if (rv.NINC > tc.NINCMAX) {
    rv.GOON = 0;
    // Ending here would leave the later print times without their slices.
    if (rv.KPRINT <= tc.NPT)
      refuse_run(s,
                 "TIME RUN: %d increments reached at TIME = %.7g h, before print time %d (%.7g h); the temperature "
                 "history would be incomplete",
                 rv.NINC, static_cast<double>(rv.TIME), rv.KPRINT, static_cast<double>(tc.PTIME[rv.KPRINT - 1]));
  }
}

}  // namespace flamma
