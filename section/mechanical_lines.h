// Geometry of the mechanical model: the line coordinates returned to the host
// and read by the resistance calculation, and the limits of the subregions.
#pragma once

#include <cstdint>

namespace flamma {

constexpr int kMechLines = 90;    // lines per direction of the mechanical part
constexpr int kMechRegions = 90;  // subregions (as read by the thermal part)

struct MechanicalLines {
  float XMECH[kMechLines] = {};
  float YMECH[kMechLines] = {};
  float XMINM[kMechRegions + 1] = {};  // subregion k = 2..NSUB
  float YMINM[kMechRegions + 1] = {};
  float XMAXM[kMechRegions + 1] = {};
  float YMAXM[kMechRegions + 1] = {};
  std::int32_t LASTNF = 1;  // highest non-fictitious subregion, or 1
  std::int32_t IX = 0;      // line counts of the mechanical model
  std::int32_t IY = 0;
};

}  // namespace flamma
