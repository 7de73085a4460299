// Workspace layout and the node and rectangle numbering of the thermal mesh.
#include <gtest/gtest.h>

#include "thermal/flamma_state.h"

namespace flamma {
namespace {

TEST(Workspace, SlotsFollowTheLayoutRule) {
  Workspace& ws = state().ws;
  ws.layout(20, 12, 6);  // 5 by 4 lines
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(ws.WSPTR[k], 1 + (k - 1) * 20) << "node slot " << k;
  // Slots 1 to 18 take 20 words each and slot 19 takes 6 * 20 = 120, so slot 20 starts at 361 +
  // 120 = 481.
  EXPECT_EQ(ws.WSPTR[20], (6 + 18) * 20 + 1);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(ws.WSPTR[20 + k], ws.WSPTR[20] + k * 12) << "element slot " << k;
  // Slot 26 starts at 481 + 72 = 553 and holds four words per rectangle, which puts the last word
  // at 600.
  EXPECT_EQ(ws.WSPTR[26] + 4 * 12 - 1, workspace_need(5, 4));  // ECOEF ends the store's need
}

TEST(Workspace, HoldsEveryMeshUpToNinetyLines) {
  // The same rule with 1936 nodes, 1849 rectangles and third layout argument 44 + 2: (46 + 18) *
  // 1936 + 10 * 1849.
  EXPECT_EQ(workspace_need(44, 44), 142394);
  EXPECT_EQ(workspace_need(45, 45), 150985);
  EXPECT_GE(kWorkspaceWords, workspace_need(90, 90));
  EXPECT_GE(kWorkspaceWords, workspace_need(90, 2));
}

TEST(ThermalMesh, NodesAndRectanglesOfThreeByTwoLines) {
  FlammaState& s = state();
  const float x[] = {0.0f, 0.5f, 1.5f}, y[] = {0.0f, 0.25f};
  std::copy(x, x + 3, s.lines.XLINE);
  std::copy(y, y + 2, s.lines.YLINE);
  s.ws.layout(6, 2, 4);
  RealArray XN = s.ws.XN(), YN = s.ws.YN();
  IntMatrix ENOD = s.ws.ENOD();
  NODES_AND_ELEMENTS(s, 3, 2, XN, YN, ENOD);
  // Y runs fastest: both nodes of one x-line come before the next x-line starts.
  const float xn[] = {0, 0, 0.5f, 0.5f, 1.5f, 1.5f}, yn[] = {0, 0.25f, 0, 0.25f, 0, 0.25f};
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(XN[n], xn[n - 1]) << n;
    EXPECT_EQ(YN[n], yn[n - 1]) << n;
  }
  // Corners go up the left line, then up the right; nodes 3 and 4 belong to both rectangles.
  const int corners[2][4] = {{1, 2, 3, 4}, {3, 4, 5, 6}};
  for (int e = 1; e <= 2; ++e)
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(ENOD(m, e), corners[e - 1][m - 1]) << e << "," << m;
}

}  // namespace
}  // namespace flamma
