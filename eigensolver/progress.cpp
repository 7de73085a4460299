#include "eigensolver/progress.h"

#include <cmath>
#include <limits>

namespace eigsol {

SolverState solver_state;

void start_from_load_state() {
#if defined(_WIN32)
  solver_state = SolverState{};
#else
  const EIGSOLVE_SENDER sender = solver_state.sender;
  solver_state = SolverState{};
  solver_state.sender = sender;
#endif
}

int32_t percentage(const int32_t* i, const int32_t* i1, const int32_t* i2,
                   const int32_t* p1, const int32_t* p2) {
  if (*p1 >= *p2) return *p1;
  if (*i1 == *i2) return *p2;
  // Differences in double, so that no 32-bit difference can overflow; the
  // quotient first, then the scale, then truncation of the magnitude.
  const double fraction = (static_cast<double>(*i) - static_cast<double>(*i1)) /
                          (static_cast<double>(*i2) - static_cast<double>(*i1));
  const double value =
      static_cast<double>(*p1) +
      std::floor(std::fabs(fraction * (static_cast<double>(*p2) - static_cast<double>(*p1))));
  // A position far beyond the loop must not overflow the result.
  constexpr double kMax = static_cast<double>(std::numeric_limits<int32_t>::max());
  if (value >= kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// PCT, clamped to 100, exceeds the last percentage sent, or none is
// remembered.
bool would_send(int32_t pct) {
  if (pct > 100) pct = 100;
  return solver_state.lastpct < pct || solver_state.lastpct == 0;
}

void exportinfo(const char* /*status*/, const char* /*name*/, const int32_t* /*i*/,
                const int32_t* /*n*/, const int32_t* flag, int32_t* pct) {
  if (*flag != 1) return;
  if (*pct > 100) *pct = 100;
  if (would_send(*pct)) {
    solver_state.lastpct = *pct;
    send_progress_message(*pct);
    if (*pct == 100) solver_state.lastpct = 0;
  }
}

bool full_case() { return solver_state.range == 'A' && solver_state.jobz == 'V'; }

void report(const char* name, int32_t pct) {
  const int32_t zero = 0;
  const int32_t flag = 1;
  exportinfo("", name, &zero, &zero, &flag, &pct);
}

}  // namespace eigsol
