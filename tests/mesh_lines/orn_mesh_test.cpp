// ORN_MESH through its shared library: line counts, node table, the line
// rule's cases, the tolerance XMAX/10000 and the records it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/mesh_lines/orn_mesh_call.h"
#include "tests/support/test_names.h"

namespace {

using orn_mesh_test::kRows;
using orn_mesh_test::kUntouched;
using orn_mesh_test::Mesh;

// Exact 32-bit values, worked out from the binary forms of the inputs:
//   0.3f = 0x1.333334p-2; 0.3f+0.3f = 0x1.333334p-1 (= 0.6f);
//   0x1.333334p-1 + 0.3f = 0.9000000357627869 -> 0x1.ccccce p-1, one unit
//   above 0.9f (0x1.cccccc p-1).
constexpr float k03 = 0x1.333334p-2f;
constexpr float k06 = 0x1.333334p-1f;
constexpr float k09 = 0x1.cccccep-1f;

TEST(OrnMesh, TwentyNodeSectionGivesCountsAndTable) {
  Mesh m;
  m.run();
  EXPECT_EQ(m.ix, 5);
  EXPECT_EQ(m.iy, 4);
  EXPECT_EQ(m.nnode, 20);
  EXPECT_EQ(m.xline_list(), (std::vector<float>{0.0f, k03, k06, k09, 1.0f}));
  // 0.2f doubled is 0.4f exactly; 0.4f + 0.2f lies beyond 0.5.
  EXPECT_EQ(m.yline_list(), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.5f}));
  EXPECT_EQ(m.number(7), 7.0f);
  EXPECT_EQ(m.x(7), k03);
  EXPECT_EQ(m.y(7), 0.4f);
  EXPECT_EQ(m.number(20), 20.0f);
  EXPECT_EQ(m.x(20), 1.0f);
  EXPECT_EQ(m.y(20), 0.5f);
  for (int n = 1; n <= 20; ++n) {
    const int i = (n - 1) / 4, j = (n - 1) % 4;
    EXPECT_EQ(m.number(n), static_cast<float>(n));
    EXPECT_EQ(m.x(n), m.xline_list()[i]);
    EXPECT_EQ(m.y(n), m.yline_list()[j]);
  }
  // Rows beyond NNODE keep what the host had in them, in all three columns.
  for (int n = 21; n <= kRows; ++n) {
    ASSERT_EQ(m.number(n), kUntouched);
    ASSERT_EQ(m.x(n), kUntouched);
    ASSERT_EQ(m.y(n), kUntouched);
  }
}

TEST(OrnMesh, ZeroRegionsBecomeOneAndAreWrittenBack) {
  Mesh m;
  m.nsub = 0;
  m.run();
  EXPECT_EQ(m.nsub, 1);
  EXPECT_EQ(m.nnode, 20);
}

TEST(OrnMesh, AxisymmetricRecordStartsAtInnerRadius) {
  Mesh m;
  m.iaxi = 1;
  m.xlines({0.1f});
  m.run();
  EXPECT_EQ(m.number(1), 1.0f);
  EXPECT_EQ(m.x(1), 0.1f);
  EXPECT_EQ(m.y(1), 0.0f);
  // Any nonzero code means axisymmetric.
  Mesh n;
  n.iaxi = -3;
  n.xlines({0.1f});
  n.run();
  EXPECT_EQ(n.xline_list(), m.xline_list());
}

TEST(OrnMesh, RegionKindsAndTriangleCountChangeNothing) {
  Mesh a;
  a.nsub = 3;
  a.region(2, 0.2f, 0.1f, 0.5f, 0.3f);
  a.region(3, 0.7f, 0.0f, 0.8f, 0.25f);
  a.run();
  Mesh b = a;
  b.table.assign(3 * kRows, kUntouched);
  b.nnode = -1;
  b.ix = b.iy = -1;
  b.ntri = 12;
  b.subkind = std::vector<std::int16_t>(91, 2);
  b.run();
  EXPECT_EQ(a.nnode, b.nnode);
  EXPECT_EQ(a.ix, b.ix);
  EXPECT_EQ(a.iy, b.iy);
  EXPECT_EQ(a.table, b.table);
  EXPECT_GT(a.nnode, 20);  // the regions did add lines
}

// The line rule's cases, x-direction, through ORN_MESH.
struct XCase {
  const char* name;
  float xmax, xbox;
  std::int16_t iaxi;
  std::vector<float> xl;
  std::vector<float> region2;  // XMIN YMIN XMAX YMAX, or empty
  std::vector<float> expected;
};

void PrintTo(const XCase& c, std::ostream* os) { *os << c.name; }

class OrnMeshXLines : public ::testing::TestWithParam<XCase> {};

TEST_P(OrnMeshXLines, GivesExactLines) {
  const XCase& c = GetParam();
  Mesh m;
  m.xmax = c.xmax;
  m.xbox = c.xbox;
  m.iaxi = c.iaxi;
  m.xlines(c.xl);
  if (!c.region2.empty()) {
    m.nsub = 2;
    m.region(2, c.region2[0], c.region2[1], c.region2[2], c.region2[3]);
  }
  m.run();
  EXPECT_EQ(m.xline_list(), c.expected);
  EXPECT_EQ(m.nnode, m.ix * m.iy);
}

// Tolerance for XMAX = 1.5: 1.5/10000 rounds to 0x1.3a92a4p-13, while the
// product 1.5*0.0001f rounds to 0x1.3a92a2p-13, one unit lower.
constexpr float kTolQuotient = 0x1.3a92a4p-13f;
constexpr float kAboveTol = 0x1.3a92a6p-13f;  // next float up

INSTANTIATE_TEST_SUITE_P(
    Rule, OrnMeshXLines,
    ::testing::Values(
        XCase{"Step03", 1.0f, 0.3f, 0, {}, {}, {0.0f, k03, k06, k09, 1.0f}},
        // 0.45f + 0.3f = 0.75 exactly.
        XCase{"Specified045", 1.0f, 0.3f, 0, {0.45f}, {}, {0.0f, k03, 0.45f, 0.75f, 1.0f}},
        // 0.30005 lies less than 0.0001 above the line 0.3.
        XCase{"Specified030005", 1.0f, 0.3f, 0, {0.30005f}, {}, {0.0f, k03, k06, k09, 1.0f}},
        // 0.5 + 0.3f rounds to 0.8f.
        XCase{"Region2", 1.0f, 0.3f, 0, {}, {0.2f, 0.0f, 0.5f, 0.5f}, {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}},
        XCase{"BeyondExtent", 1.0f, 0.3f, 0, {1.5f}, {}, {0.0f, k03, k06, k09, 1.0f}},
        XCase{"LastLineWithinTolerance", 1.0f, 0.99995f, 0, {}, {}, {0.0f, 0.99995f}},
        // 0.1f + 0.3f = 0.4f; 0.4f + 0.3f = 0x1.666668p-1 (0.7f is
        // 0x1.666666p-1); the next step passes 1.0, so the extent ends it.
        XCase{"Axisymmetric", 1.0f, 0.3f, 1, {0.1f}, {}, {0.1f, 0.4f, 0x1.666668p-1f, 1.0f}},
        // A specified line exactly at the quotient tolerance above 0 makes no
        // line; the product tolerance would have let it make one.
        XCase{"AtQuotientTolerance", 1.5f, 1.0f, 0, {kTolQuotient}, {}, {0.0f, 1.0f, 1.5f}},
        // One unit higher it makes a line of its own; kAboveTol + 1.0 rounds
        // to 0x1.0009d4p+0.
        XCase{"AboveQuotientTolerance", 1.5f, 1.0f, 0, {kAboveTol}, {}, {0.0f, kAboveTol, 0x1.0009d4p+0f, 1.5f}}),
    test_support::ByName());

TEST(OrnMesh, QuotientAndProductToleranceDifferForTheHardCodedExtent) {
  // Guards the hard-coded case above: the two roundings really differ.
  const float x = 1.5f;
  EXPECT_EQ(static_cast<float>(static_cast<double>(x) / 10000.0), kTolQuotient);
  EXPECT_NE(static_cast<float>(static_cast<double>(x) * static_cast<double>(0.0001f)), kTolQuotient);
}

TEST(OrnMesh, ToleranceOfBothDirectionsComesFromXExtent) {
  // A specified y-line 0.005 below YMAX = 1 ends the y-lines when XMAX = 100
  // (tolerance 0.01), but not when XMAX = 1 (tolerance 0.0001).
  Mesh wide;
  wide.xmax = 100.0f;
  wide.xbox = 50.0f;
  wide.ymax = 1.0f;
  wide.ybox = 0.6f;
  wide.ylines({0.995f});
  wide.run();
  EXPECT_EQ(wide.xline_list(), (std::vector<float>{0.0f, 50.0f, 100.0f}));
  EXPECT_EQ(wide.yline_list(), (std::vector<float>{0.0f, 0.6f, 0.995f}));

  Mesh narrow = wide;
  narrow.table.assign(3 * kRows, kUntouched);
  narrow.xmax = 1.0f;
  narrow.xbox = 0.5f;
  narrow.run();
  EXPECT_EQ(narrow.yline_list(), (std::vector<float>{0.0f, 0.6f, 0.995f, 1.0f}));
}

TEST(OrnMesh, RegionLimitsFeedTheirOwnDirection) {
  // XMIN/XMAX make x-lines, YMIN/YMAX y-lines; 0.3f + 0.2f rounds to 0.5.
  Mesh m;
  m.nsub = 2;
  m.region(2, 0.2f, 0.1f, 0.5f, 0.3f);
  m.run();
  EXPECT_EQ(m.xline_list(), (std::vector<float>{0.0f, 0.2f, 0.5f, 0.8f, 1.0f}));
  EXPECT_EQ(m.yline_list(), (std::vector<float>{0.0f, 0.1f, 0.3f, 0.5f}));
  EXPECT_EQ(m.nnode, 20);
}

TEST(OrnMesh, YLinesBelowZeroAreNotRefused) {
  // Only the x-direction refuses specified lines below its first line.
  Mesh m;
  m.ylines({-0.1f});
  m.run();
  EXPECT_EQ(m.nnode, 20);
  EXPECT_EQ(m.yline_list(), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.5f}));
}

TEST(OrnMesh, NinetyLinesEachWayFillTheWholeTable) {
  Mesh m;
  m.xmax = 89.0f;
  m.xbox = 1.0f;
  m.ymax = 89.0f;
  m.ybox = 1.0f;
  m.run();
  ASSERT_EQ(m.ix, 90);
  ASSERT_EQ(m.iy, 90);
  EXPECT_EQ(m.nnode, 8100);
  EXPECT_EQ(m.number(8100), 8100.0f);
  EXPECT_EQ(m.x(8100), 89.0f);
  EXPECT_EQ(m.y(8100), 89.0f);
  EXPECT_EQ(m.x(91), 1.0f);  // node 91: second x-line, first y-line
  EXPECT_EQ(m.y(91), 0.0f);
}

TEST(OrnMesh, RepeatedCallsRebuildFromTheRecordAlone) {
  Mesh big;
  big.xmax = 89.0f;
  big.xbox = 1.0f;
  big.run();
  Mesh small;
  small.run();
  Mesh fresh;
  fresh.run();
  EXPECT_EQ(small.table, fresh.table);
  EXPECT_EQ(small.nnode, 20);
}

// Records that cannot be meshed: NNODE = IX = IY = 0, no row written, and a
// line on stderr that names the reason.
struct Refusal {
  const char* name;
  void (*setup)(Mesh&);
  const char* why;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class OrnMeshRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(OrnMeshRefuses, ReturnsNoNodesAndLeavesTable) {
  Mesh m;
  GetParam().setup(m);
  ::testing::internal::CaptureStderr();
  m.run();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(m.nnode, 0);
  EXPECT_EQ(m.ix, 0);
  EXPECT_EQ(m.iy, 0);
  EXPECT_TRUE(m.table_untouched());
  EXPECT_EQ(err, std::string("\nORN_MESH: ") + GetParam().why + "; the record is not meshed (NNODE = 0)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Records, OrnMeshRefuses,
    ::testing::Values(
        Refusal{"NegativeNsub", [](Mesh& m) { m.nsub = -1; }, "NSUB = -1, 0 to 90 regions"},
        Refusal{"NegativeNxl", [](Mesh& m) { m.nxl = -1; }, "NXL = -1, 0 to 100 x-lines"},
        Refusal{"NegativeNyl", [](Mesh& m) { m.nyl = -2; }, "NYL = -2, 0 to 100 y-lines"},
        Refusal{"TooManyXLines", [](Mesh& m) { m.nxl = 101; }, "NXL = 101, 0 to 100 x-lines"},
        Refusal{"TooManyYLines", [](Mesh& m) { m.nyl = 101; }, "NYL = 101, 0 to 100 y-lines"},
        Refusal{"TooManyRegions", [](Mesh& m) { m.nsub = 91; }, "NSUB = 91, 0 to 90 regions"},
        Refusal{"XLineBelowZero", [](Mesh& m) { m.xlines({0.5f, -0.1f}); },
                "a specified x-line lies below the start line"},
        Refusal{"XLineBelowInnerRadius",
                [](Mesh& m) {
                  m.iaxi = 1;
                  m.xlines({0.2f, 0.1f});
                },
                "a specified x-line lies below the start line"},
        Refusal{"ZeroXStep", [](Mesh& m) { m.xbox = 0.0f; }, "XBOX = 0 must be positive"},
        Refusal{"NegativeYStep", [](Mesh& m) { m.ybox = -0.1f; }, "YBOX = -0.1 must be positive"},
        Refusal{"ZeroXExtent", [](Mesh& m) { m.xmax = 0.0f; }, "XMAX = 0 must be positive"},
        Refusal{"XStepTooSmallFor100Lines", [](Mesh& m) { m.xbox = 0.001f; },
                "the x-lines do not reach XMAX within 100 lines"},
        Refusal{"ZeroYExtent", [](Mesh& m) { m.ymax = 0.0f; }, "YMAX = 0 must be positive"},
        Refusal{"NegativeYExtent", [](Mesh& m) { m.ymax = -0.5f; }, "YMAX = -0.5 must be positive"},
        // Lines that end the rule but enclose no cell.
        Refusal{"InnerRadiusBeyondExtent",
                [](Mesh& m) {
                  m.iaxi = 1;
                  m.xlines({2.0f});
                },
                "the x-lines are not increasing"},
        // 91 lines fit the rule's 100 but not the hosts' 90.
        Refusal{"NinetyOneXLines",
                [](Mesh& m) {
                  m.xmax = 90.0f;
                  m.xbox = 1.0f;
                },
                "91 x-lines, at most 90"},
        Refusal{"NinetyOneYLines",
                [](Mesh& m) {
                  m.xmax = 1.0f;
                  m.ymax = 90.0f;
                  m.ybox = 1.0f;
                },
                "91 y-lines, at most 90"},
        // Values that are not finite, which the rule would pass over or
        // take as a line.
        Refusal{"NaNXStep", [](Mesh& m) { m.xbox = std::nanf(""); }, "XBOX = NaN is not a finite number"},
        Refusal{"InfiniteXStep", [](Mesh& m) { m.xbox = INFINITY; }, "XBOX = Inf is not a finite number"},
        Refusal{"InfiniteYExtent", [](Mesh& m) { m.ymax = -INFINITY; }, "YMAX = -Inf is not a finite number"},
        Refusal{"NaNXLine", [](Mesh& m) { m.xlines({0.5f, std::nanf("")}); }, "XL(2) = NaN is not a finite number"},
        Refusal{"InfiniteYLine", [](Mesh& m) { m.ylines({INFINITY}); }, "YL(1) = Inf is not a finite number"},
        Refusal{"NaNRegionLimit",
                [](Mesh& m) {
                  m.nsub = 3;
                  m.region(2, 0.0f, 0.0f, 0.5f, 0.5f);
                  m.region(3, 0.0f, std::nanf(""), 0.5f, 0.5f);
                },
                "YMIN(3) = NaN is not a finite number"},
        Refusal{"NaNInnerRadiusWithoutXLines",
                [](Mesh& m) {
                  m.iaxi = 1;
                  m.xl[0] = std::nanf("");
                },
                "XL(1) = NaN is not a finite number"}),
    test_support::ByName());

TEST(OrnMesh, ANullArgumentMeshesNothingButNsubIsWrittenBack) {
  for (int k : {1, 2, 3, 4, 7, 9, 16, 17}) {
    SCOPED_TRACE(k);
    Mesh m;
    m.nsub = 0;
    std::int32_t* nnode = k == 1 ? nullptr : &m.nnode;
    float* table = k == 2 ? nullptr : m.table.data();
    const std::int16_t* iaxi = k == 3 ? nullptr : &m.iaxi;
    const float* xbox = k == 4 ? nullptr : &m.xbox;
    const float* ymax = k == 7 ? nullptr : &m.ymax;
    const std::int16_t* nxl = k == 9 ? nullptr : &m.nxl;
    std::int16_t* ix = k == 16 ? nullptr : &m.ix;
    std::int16_t* iy = k == 17 ? nullptr : &m.iy;
    ::testing::internal::CaptureStderr();
    ORN_MESH(nnode, table, iaxi, xbox, &m.ybox, &m.xmax, ymax, &m.nsub, nxl, &m.nyl, &m.ntri, m.subkind.data(),
             m.sublim.data(), m.xl.data(), m.yl.data(), ix, iy);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ORN_MESH: argument " + std::to_string(k) + " ("), std::string::npos) << err;
    EXPECT_EQ(m.nsub, 1);
    EXPECT_TRUE(m.table_untouched());
    EXPECT_EQ(m.nnode, k == 1 ? -1 : 0);
    EXPECT_EQ(m.ix, k == 16 ? -1 : 0);
  }
}

TEST(OrnMesh, RefusedRecordStillWritesBackOneRegion) {
  Mesh m;
  m.nsub = 0;
  m.nxl = -1;
  m.run();
  EXPECT_EQ(m.nsub, 1);
  EXPECT_EQ(m.nnode, 0);
  EXPECT_TRUE(m.table_untouched());
}

TEST(OrnMesh, RefusalAfterASuccessClearsTheCounts) {
  Mesh m;
  m.run();
  ASSERT_EQ(m.nnode, 20);
  std::vector<float> before = m.table;
  m.xbox = 0.0f;
  m.run();
  EXPECT_EQ(m.nnode, 0);
  EXPECT_EQ(m.ix, 0);
  EXPECT_EQ(m.iy, 0);
  EXPECT_EQ(m.table, before);
}

}  // namespace
