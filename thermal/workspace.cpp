/*
 * Turns the mesh counts into running 1-based start words, each slot beginning where the previous
 * ends.
 */
#include "thermal/workspace.h"

namespace flamma {

void Workspace::layout(int nn, int ne, int nb) {
  NN = nn;
  NE = ne;
  NB = nb;
  WSPTR[1] = 1;
  for (int k = 1; k <= 18; ++k) WSPTR[k + 1] = WSPTR[k] + nn;
  WSPTR[20] = WSPTR[19] + nb * nn;  // E0 = (NB+18)*NN + 1
  for (int k = 1; k <= 6; ++k) WSPTR[20 + k] = WSPTR[20] + k * ne;
}

}  // namespace flamma
