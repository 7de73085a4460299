// A real as the refusal messages show it: up to 7 significant digits, and
// "NaN", "Inf" or "-Inf" for a value that is not finite. Header-only, so
// that ORN_MESH, which carries no text layer, shares it too.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace textrec {

inline std::string number_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

}  // namespace textrec
