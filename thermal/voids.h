// Voids: closed cavities bounded by node groups. Only the keyword record of
// the VOIDS section is built; a section that announces voids is refused.
#pragma once

#include <cstdint>

#include "thermal/workspace.h"

namespace flamma {

struct FlammaState;

constexpr int kMaxVoids = 2;

// Written by VOID_INPUT on every call.
struct VoidState {
  bool LVOID = false;  // the run has voids
  std::int32_t NVOID = 0;
  float TAIR[kMaxVoids] = {};  // enclosure air temperature of void v, degC
};

// Reads and echoes the keyword record of the VOIDS section.
void VOID_INPUT(FlammaState& s, RealArray XN, RealArray YN);

}  // namespace flamma
