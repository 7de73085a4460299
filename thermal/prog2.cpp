// PROG2: the thermal program. Its order of input sections is the order of
// the sections in "flamma.dat".
#include <cstring>

#include "thermal/flamma_state.h"

namespace flamma {

namespace {

// Compares the run option with "NO"; nothing depends on the result.
void OPTION_CHECK(FlammaState& s) {
  const char* option = s.geometry.run_option;
  [[maybe_unused]] const bool no = std::memcmp(option, "NO", 2) == 0 || std::memcmp(option, "no", 2) == 0;
}

// The call point at the end of the thermal program; does nothing.
void RUN_END_HOOK() {}

}  // namespace

void PROG2(FlammaState& s) {
  Workspace& w = s.ws;
  const MeshLines& m = s.lines;
  const std::int32_t nsub = s.geometry.NSUB;
  const bool iaxi = s.geometry.IAXI;

  for (int k = 1; k <= 4 * m.NN; ++k) w.NODEL().base[k - 1].i = 0;
  ELEMENT_REGIONS(s, m.NN, m.NE, nsub, w.EREG(), w.ENOD(), w.XN(), w.YN(), w.NODEL(), w.NADJ());
  COUPLED_INPUT(s, w.ICOUP(), m.NN);
  MATERIAL_INPUT(s, nsub);
  TRIANGLE_INPUT(s, w.XN(), w.YN(), w.VNODE(), iaxi);
  RECT_COEFFICIENTS(s, m.NE, w.EREG(), w.ENOD(), w.XN(), w.YN(), iaxi, w.ECOEF(), w.EVOL());
  INIT_DATA(s);
  INITIAL_VALUES_INPUT(s, m.IX, m.IY, w.TNODE());
  NODE_GROUP_INPUT(s, w.EREG(), w.ENOD(), w.NODEL(), w.XN(), w.YN(), iaxi);
  FLOW_INPUT(s);
  RESET_GROUP_COUNT(s);
  HEAT_GROUP_INPUT(s);
  VOID_INPUT(s, w.XN(), w.YN());
  TIME_INPUT(s);
  NODAL_VOLUMES(s, m.NN, m.NE, w.EREG(), w.ENOD(), w.EVOL(), w.VNODE());
  INTERFACE_NODES(s, m.NN, m.NE, nsub, m.IX, m.IY, w.ENOD(), w.EREG(), w.NODREG());
  COUPLE_SUM(s, w.VNODE());
  OPTION_CHECK(s);
  TIME_RUN(s);
  RUN_END_HOOK();
}

}  // namespace flamma
