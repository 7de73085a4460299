// Texts of the thermal report.
#include <cstring>

#include "thermal/flamma_state.h"

namespace flamma {

void BANNER_TEXT(Banner& banner) {
  static const char* const kLines[] = {
      "Temperature analysis of structures exposed to fire",
      " ",
      "           --      ORN+       -- ",
      " ",
      " (2 dimensional, voids allowed)",
  };
  banner.count = 5;
  for (int i = 0; i < banner.count; ++i) {
    std::memset(banner.text[i], ' ', kBannerWidth);
    std::memcpy(banner.text[i], kLines[i], std::strlen(kLines[i]));
  }
}

}  // namespace flamma
