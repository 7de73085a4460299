// VOID_INPUT: the VOIDS section of "flamma.dat", as far as its keyword.
#include <cstring>
#include <string>

#include "thermal/flamma_state.h"

namespace flamma {

using textrec::Format;
using textrec::Role;

namespace {

const Format kHeading("(/,/,' VOIDS',/,' *****')");
const Format kNoVoids("(/,' THIS STRUCTURE HAS NO VOIDS',/)");

}  // namespace

void VOID_INPUT(FlammaState& s, RealArray /*XN*/, RealArray /*YN*/) {
  textrec::FileTable& f = s.files;
  f.write(Role::Report, kHeading);
  char keyword[4];
  f.read_text(Role::Input, keyword, 4);
  if (std::memcmp(keyword, "VOID", 4) != 0) {
    s.voids.LVOID = false;
    f.write(Role::Report, kNoVoids);
    return;
  }
  // The radiation exchange of voids is not built: a run that announces them
  // would go on without it.
  textrec::refuse(f, "VOIDS: the keyword '" + std::string(keyword, 4) +
                         "' announces voids, which this version cannot analyse");
}

}  // namespace flamma
