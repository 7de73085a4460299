// RDATA1: kinds by the prefix of the mapped name, the built-in curves, the
// rows it clears, and its trace records in the report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "thermal/flamma_state.h"

namespace flamma {
namespace {

using resistance::curve_index;

const float kSteel[13] = {1, 1, 1, 1, 1, 0.78f, 0.47f, 0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0};
const float kReinforcement[13] = {1, 1, 1, 1, 0.94f, 0.67f, 0.40f, 0.12f, 0.11f, 0.08f, 0.05f, 0.03f, 0};
const float kNormal[13] = {1, 1, 0.95f, 0.85f, 0.75f, 0.60f, 0.45f, 0.30f, 0.15f, 0.08f, 0.04f, 0.01f, 0};
const float kLightweight[13] = {1, 1, 1, 1, 0.88f, 0.76f, 0.64f, 0.52f, 0.40f, 0.28f, 0.16f, 0.04f, 0};

class Rdata1 : public ::testing::Test {
 protected:
  FlammaState& s = state();
  char names[50][kNameLength];
  std::int32_t matno[50] = {};
  test_support::TempFolder folder{"rdata1_test"};
  std::string dir;

  void SetUp() override {
    dir = folder.dir();
    const float strength[7] = {301, 302, 303, 304, 505, 36, 27};
    std::copy(strength, strength + 7, s.run.STRENGTH);
    std::memset(names, ' ', sizeof names);
  }
  void TearDown() override {
    s.files.close_all();
  }

  void region(int r, const std::string& name, int m) {
    std::memcpy(names[r - 1], name.data(), name.size());
    matno[r - 1] = m;
  }

  // Runs RDATA1 with the report open; returns the report's records.
  std::vector<std::string> run(int nmat, int nsub, std::vector<std::int32_t> sel) {
    const std::string path = dir + "/flamma.res";
    s.files.open(textrec::Role::Report, path);
    RDATA1(s, nmat, names, nsub, matno, static_cast<std::int32_t>(sel.size()), sel.data());
    s.files.close(textrec::Role::Report);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> lines;
    const std::string all = ss.str();
    for (std::size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(all.substr(at, end - at));
    return lines;
  }

  float rroom(int m, int c) const { return s.curves.RROOM[curve_index(m, c)]; }
  int ncurve(int m, int c) const { return s.curves.NCURVE[curve_index(m, c)]; }
  void expect_factors(int m, const float* comp, const float* tens) const {
    for (int p = 1; p <= 20; ++p) {
      const float t = p <= 13 ? static_cast<float>(p == 1 ? 20 : (p - 1) * 100) : 0.0f;
      EXPECT_EQ(s.curves.TCOMP[curve_index(m, p)], t) << m << "," << p;
      EXPECT_EQ(s.curves.TTENS[curve_index(m, p)], t) << m << "," << p;
      EXPECT_EQ(s.curves.KCOMP[curve_index(m, p)], p <= 13 && comp ? comp[p - 1] : 0.0f) << m << "," << p;
      EXPECT_EQ(s.curves.KTENS[curve_index(m, p)], p <= 13 && tens ? tens[p - 1] : 0.0f) << m << "," << p;
    }
  }
  void expect_zero_row(int m) const {
    EXPECT_EQ(ncurve(m, 1), 0);
    EXPECT_EQ(ncurve(m, 2), 0);
    EXPECT_EQ(rroom(m, 1), 0.0f);
    EXPECT_EQ(rroom(m, 2), 0.0f);
    for (int p = 1; p <= 20; ++p) EXPECT_EQ(s.curves.TCOMP[curve_index(m, p)], 0.0f) << m << "," << p;
  }
};

// Section type 10 of five regions: region 1 AIR, then a bottom plate, a web,
// a top flange and a slab, each its own material.
TEST_F(Rdata1, CompositeSectionGetsItsKindsStrengthsAndCurves) {
  region(1, "012345678901234567890123", 1);
  region(2, "STEEL_BPT", 2);
  region(3, "STEEL_WEB", 3);
  region(4, "STEEL_TFL", 4);
  region(5, "CONCRETE_N", 5);
  run(5, 5, {2, 3, 4, 5});
  expect_zero_row(1);
  const float comp[] = {301, 303, 304, 36}, tens[] = {301, 303, 304, 0};
  for (int m = 2; m <= 5; ++m) {
    EXPECT_EQ(rroom(m, 1), comp[m - 2]) << m;
    EXPECT_EQ(rroom(m, 2), tens[m - 2]) << m;
    EXPECT_EQ(ncurve(m, 1), 13) << m;
    EXPECT_EQ(ncurve(m, 2), 13) << m;
  }
  for (int m = 2; m <= 4; ++m) expect_factors(m, kSteel, kSteel);
  expect_factors(5, kNormal, nullptr);
}

TEST_F(Rdata1, KindByPrefixCaseIncluded) {
  const struct {
    const char* name;
    float comp, tens;
    const float* kcomp;
    const float* ktens;
  } cases[] = {
      {"STEEL_WEB_1", 303, 303, kSteel, kSteel},
      {"STEEL_WEB_2", 303, 303, kSteel, kSteel},  // another material of the same kind
      {"STEEL_BPTX", 301, 301, kSteel, kSteel},
      {"STEEL_BFL", 302, 302, kSteel, kSteel},
      {"STEEL_REF", 505, 505, kReinforcement, kReinforcement},
      {"CONCRETE_L2", 27, 0, kLightweight, nullptr},
      {"CONCRETE", 0, 0, nullptr, nullptr},  // 8 characters: no kind
      {"steel_web", 0, 0, nullptr, nullptr},
      {"TIMBER", 0, 0, nullptr, nullptr},
  };
  const int n = sizeof cases / sizeof cases[0];
  std::vector<std::int32_t> sel;
  for (int m = 1; m <= n; ++m) {
    region(m, cases[m - 1].name, m);
    sel.push_back(m);
  }
  run(n, n, sel);
  for (int m = 1; m <= n; ++m) {
    SCOPED_TRACE(cases[m - 1].name);
    EXPECT_EQ(rroom(m, 1), cases[m - 1].comp);
    EXPECT_EQ(rroom(m, 2), cases[m - 1].tens);
    EXPECT_EQ(ncurve(m, 1), 13);  // a name of no kind still has 13 points, all factors 0
    expect_factors(m, cases[m - 1].kcomp, cases[m - 1].ktens);
  }
}

// The first selection entry naming a region of the material decides; entries
// beyond NSUB or 0 select nothing; a material outside the selection keeps a
// zero row; an earlier set is cleared.
TEST_F(Rdata1, SelectionDecidesAndEarlierSetIsCleared) {
  std::vector<std::int32_t> all;
  for (int m = 1; m <= 20; ++m) {
    region(m, "STEEL_REF", m);
    all.push_back(m);
  }
  run(20, 20, all);
  ASSERT_EQ(ncurve(20, 1), 13);

  std::memset(names, ' ', sizeof names);
  region(1, "AIR_MARKER", 1);
  region(2, "CONCRETE_N", 2);
  region(3, "STEEL_TFL", 2);  // a later region of material 2
  region(4, "STEEL_WEB", 3);
  run(3, 3, {0, 7, 3, 2});
  expect_zero_row(1);
  EXPECT_EQ(rroom(2, 1), 304.0f);  // region 3 comes first in the selection
  expect_factors(2, kSteel, kSteel);
  expect_zero_row(3);  // region 4 is beyond NSUB
  for (int m = 4; m <= 20; ++m) expect_zero_row(m);
}

TEST_F(Rdata1, TraceRecords) {
  region(1, "012345678901234567890123", 1);
  region(2, "STEEL_WEB", 2);
  region(3, "CONCRETE_N", 3);
  const auto r = run(3, 3, {2});
  std::vector<std::string> expected = {" Sub RDATA1", "           3           3", " MSSD"};
  for (int m = 1; m <= 20; ++m) {
    expected.push_back("    0.000000E+00");
    expected.push_back("    0.000000E+00");
    char ssk[32];
    std::snprintf(ssk, sizeof ssk, " SSK%11d", m);
    expected.push_back(ssk);
  }
  const std::string mss20 = " MSS20          2           1           1";
  expected.push_back(mss20);  // material 1: no region in the selection
  expected.push_back(mss20);
  expected.push_back(" MSS5          2          13          13");
  expected.push_back(mss20);  // material 3: outside the selection
  EXPECT_EQ(r, expected);
}

// The core in FLAMMA reads the set RDATA1 left and the mechanical lines.
TEST_F(Rdata1, ResistanceCoreReadsTheSetOfTheLibrary) {
  region(1, "012345678901234567890123", 1);
  region(2, "STEEL_WEB", 2);
  region(3, "CONCRETE_N", 3);
  run(3, 3, {2, 3});
  const float x[] = {0, 1, 2}, y[] = {0, 1};
  std::copy(x, x + 3, s.mech.XMECH);
  std::copy(y, y + 2, s.mech.YMECH);
  std::vector<float> tfield(90 * 90, 550.0f);
  const std::int16_t seg[2] = {2, 3};
  float rmps = 0, rmpsp = 0, axtf = 0, axcf = 0;
  resistance::PLASTIC_RESISTANCE(resistance_setting(s), 2, 1, seg, tfield.data(), rmps, rmpsp, axtf, axcf, 1);
  EXPECT_FLOAT_EQ(axtf, 303.0f * 0.625f);
  EXPECT_FLOAT_EQ(axcf, 303.0f * 0.625f + 36.0f * 0.525f);
}

TEST_F(Rdata1, MoreThanTwentyMaterialsAreRefused) {
  const std::string path = dir + "/flamma.res";
  s.files.open(textrec::Role::Report, path);
  std::int32_t sel[1] = {2};
  testing::internal::CaptureStderr();
  EXPECT_THROW(RDATA1(s, 21, names, 21, matno, 1, sel), textrec::RunTimeError);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("run-time error F6301"), std::string::npos);
  EXPECT_NE(err.find("21 MATERIAL NUMBERS, AT MOST 20"), std::string::npos) << err;
}

}  // namespace
}  // namespace flamma
