// The geometry record through FLAMMACALC: the mesh lines returned in
// arguments 16 and 17, the GEOMETRY echo and "mixta.RES".
#include <sstream>

#include "flamma_host.h"
#include "tests/support/test_names.h"

namespace flamma_test {
namespace {

float f32(double v) { return static_cast<float>(v); }
float add(float a, float b) { return f32(static_cast<double>(a) + static_cast<double>(b)); }

// Line counts from the first record of "mixta.RES": NSUB-1, IX, IY, LASTNF.
std::vector<int> transfer_counts(const Host& h) {
  // at() throws when the transfer file is missing or empty, which fails the test instead of
  // reading a record that is not there.
  std::istringstream in(h.transfer().at(0));
  std::vector<int> v(4);
  in >> v[0] >> v[1] >> v[2] >> v[3];
  return v;
}

// One input with the exact lines it must give. The input is the geometry part alone; solid tells
// after_geometry how many material blocks to add, one for each region that is not fictitious.
struct LineCase {
  const char* name;
  std::string input;
  std::vector<float> x;
  std::vector<float> y;
  int solid = 1;  // regions that are not fictitious
};

void PrintTo(const LineCase& l, std::ostream* os) { *os << l.name; }

class MeshLineCases : public testing::TestWithParam<LineCase> {};

TEST_P(MeshLineCases, LinesAndCounts) {
  const LineCase& c = GetParam();
  Host h;
  h.input(c.input + after_geometry(c.solid));
  h.call();
  ASSERT_EQ(h.err, "");
  const auto counts = transfer_counts(h);
  // The counts are checked first because the loops below look no further than the expected lines
  // and would not notice extra ones.
  ASSERT_EQ(counts[1], static_cast<int>(c.x.size()));
  ASSERT_EQ(counts[2], static_cast<int>(c.y.size()));
  for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_EQ(h.xl[i], c.x[i]) << "x-line " << i + 1;
  for (std::size_t j = 0; j < c.y.size(); ++j) EXPECT_EQ(h.yl[j], c.y[j]) << "y-line " << j + 1;
}

const float k03 = 0.3f;
const float k06 = add(k03, k03);
const float k09 = add(k06, k03);
// Steps of 0.3 from 0 reach 0.9; the next would be 1.2, so the last line is put at XMAX = 1. In y
// the step after 0.4 would pass 0.5 and ends there in the same way.
const std::vector<float> kStepX = {0.0f, k03, k06, k09, 1.0f};
const std::vector<float> kStepY = {0.0f, 0.2f, add(0.2f, 0.2f), 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Rule, MeshLineCases,
    testing::Values(
        LineCase{"Step", "F 0.3 0.2 1.0 0.5 1 0 0 0\n", kStepX, kStepY},
        LineCase{"SpecifiedLine", "F 0.3 0.2 1.0 0.5 1 1 0 0\n0.45\n", {0.0f, k03, 0.45f, add(0.45f, k03), 1.0f},
                 kStepY},
        LineCase{"SpecifiedWithinTolerance", "F 0.3 0.2 1.0 0.5 1 1 0 0\n0.30005\n", kStepX, kStepY},
        LineCase{"RegionLimits", "F 0.3 0.2 1.0 0.5 2 0 0 0\nF 0.2 0.0 0.5 0.5\n",
                 {0.0f, 0.2f, 0.5f, add(0.5f, k03), 1.0f}, kStepY, 2},
        LineCase{"BeyondExtent", "F 0.3 0.2 1.0 0.5 1 1 0 0\n1.5\n", kStepX, kStepY},
        LineCase{"LastLineKeptBelowExtent", "F 0.99995 0.2 1.0 0.5 1 0 0 0\n", {0.0f, 0.99995f}, kStepY},
        // The tolerance 0.01 comes from XMAX = 100 and ends the y-lines at
        // 0.995, less than 0.01 below YMAX = 1.
        LineCase{"ToleranceFromXmax",
                 "F 30 0.2 100 1.0 1 0 1 0\n0.995\n",
                 {0.0f, 30.0f, 60.0f, 90.0f, 100.0f},
                 {0.0f, 0.2f, add(0.2f, 0.2f), add(add(0.2f, 0.2f), 0.2f), add(add(add(0.2f, 0.2f), 0.2f), 0.2f),
                  0.995f}},
        LineCase{"AxisymmetricStart", "T 0.3 0.2 1.0 0.5 1 1 0 0\n0.1\n",
                 {0.1f, add(0.1f, k03), add(add(0.1f, k03), k03), 1.0f}, kStepY},
        LineCase{"NsubZeroIsOne", "F 0.3 0.2 1.0 0.5 0 0 0 0\n", kStepX, kStepY}),
    test_support::ByName());

TEST(Geometry, AxisymmetricNoteShowsInnerRadius) {
  Host h;
  // No sections follow the geometry record and the stderr text is not checked: the test needs just
  // the geometry echo, which is written before those sections are read.
  h.input("T 0.3 0.2 1.0 0.5 1 1 0 0\n0.1\n");
  h.call();
  const auto r = h.report();
  auto it = std::find(r.begin(), r.end(), " THIS IS AN AXISYMMETRIC PROBLEM");
  ASSERT_NE(it, r.end());
  // The number is shown without a leading zero and with four blanks after it, and the comparison
  // counts both.
  EXPECT_EQ(*(it + 2), "      INNER RADIUS XMIN =    .1000    ");
}

TEST(Geometry, NsubZeroHasNoSubregionBlock) {
  Host h;
  h.input("F 0.3 0.2 1.0 0.5 0 0 0 0\n");
  h.call();
  const auto r = h.report();
  EXPECT_EQ(std::find(r.begin(), r.end(), " SUBREGIONS"), r.end());
  // The first count is NSUB - 1. Zero regions are taken as one, so it is 0 and not -1.
  EXPECT_EQ(transfer_counts(h)[0], 0);
}

// A section with two subregions (the second fictitious) and one specified
// line in each direction: x-lines 0 .5 1 1.25 1.75 2 2.5 3 3.5 4, y-lines
// 0 .25 .5 1 1.75 2.
const char* const kSubregionSection =
    "F 0.5 0.75 4.0 2.0 3 1 1 0\n"
    "F 1.0 0.0 2.0 1.0\n"
    "T 2.5 0.5 3.0 2.0\n"
    "1.25\n"
    "0.25\n";

TEST(Geometry, EchoOfSubregionsLinesAndCounts) {
  Host h;
  // NSUB = 3 counts the main section with its two subregions. One of these is fictitious, so two
  // material blocks are needed.
  h.input(kSubregionSection + after_geometry(2));
  h.call();
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  // The DRE, folder and title records come first, so the block is found by its heading. Its
  // closing counts follow from the lines: 10 by 6 lines give 60 nodes, and 9 by 5 intervals give
  // 45 elements.
  auto at = std::find(r.begin(), r.end(), " GEOMETRY");
  ASSERT_NE(at, r.end());
  const std::vector<std::string> expected = {
      " GEOMETRY",
      " ********",
      "",
      " MAXIMUM COORDINATES             XMAX= 4.000         YMAX= 2.000    ",
      " MAXIMUM ELEMENT LENGTH          XBOX= .5000         YBOX= .7500    ",
      "",
      " SUBREGIONS",
      " NUMBER OF SUBREGIONS   2",
      "",
      " SUBREGION DIAGONAL LIMITS",
      "",
      "      XMIN        YMIN        XMAX        YMAX        FICTITIOUS AREA",
      "",
      "    1.000       .0000       2.000       1.000              F",
      "    2.500       .5000       3.000       2.000              T",
      "",
      "",
      " COORDINATES OF SPECIFIED X - LINES",
      "",
      "   1.250    ",
      "",
      "",
      " COORDINATES OF SPECIFIED Y - LINES",
      "",
      "   .2500    ",
      "",
      "",
      " NUMBER AND COORDINATES OF X-LINES",
      "",
      " 10 -        .0000       .5000      1.0000      1.2500      1.7500",
      "            2.0000      2.5000      3.0000      3.5000      4.0000",
      "",
      " NUMBER AND COORDINATES OF Y-LINES",
      "",
      "  6 -        .0000       .2500       .5000      1.0000      1.7500",
      "            2.0000",
      "",
      " NUMBER OF NODES=  60          NUMBER OF ELEMENTS=  45",
  };
  // Keeps at[i] within the report when the echo is cut short.
  ASSERT_GE(static_cast<std::size_t>(r.end() - at), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(at[i], expected[i]) << "report line " << (at - r.begin()) + i + 1;
}

TEST(TransferFile, SubregionsWithLastNonFictitious) {
  Host h;
  h.input(kSubregionSection);
  h.call();
  const std::vector<std::string> expected = {
      "           2          10           6           2",
      " COOR",
      "        1.000000    0.000000E+00        2.000000        1.000000",
      " SRDIAC",
      "        1.000000    0.000000E+00        2.000000        1.000000",
      " ELFICT",
      " F",
      " COOR",
      "        2.500000    5.000000E-01        3.000000        2.000000",
      " SRDIAC",
      "        2.500000    5.000000E-01        3.000000        2.000000",
      " ELFICT",
      " T",
      "    0.000000E+00    5.000000E-01        1.000000        1.250000",
      "        1.750000        2.000000        2.500000        3.000000",
      "        3.500000        4.000000",
      "    0.000000E+00    2.500000E-01    5.000000E-01        1.000000",
      "        1.750000        2.000000",
  };
  // Comparing the whole file also catches records too many. The last count in its first record is
  // 2, because region 3 is the fictitious one, and the coordinates stand four to a record, with
  // each direction starting a new one.
  EXPECT_EQ(h.transfer(), expected);
}

// Region 1 is the main section, so the three flags belong to regions 2 to 4: FTF gives 4, FFT
// gives 3, and TTT falls back to 1.
TEST(TransferFile, LastNonFictitiousSkipsFictitiousRegions) {
  struct Case {
    const char* flags;
    int lastnf;
  } cases[] = {{"TTT", 1}, {"FTF", 4}, {"FFT", 3}};
  for (const auto& c : cases) {
    Host h;
    std::string in = "F 0.3 0.2 1.0 0.5 4 0 0 0\n";
    // The three subregions share the same limits, so the cases differ in their flags alone.
    for (int k = 0; k < 3; ++k) in += std::string(1, c.flags[k]) + " 0.0 0.0 0.5 0.4\n";
    h.input(in);
    h.call();
    EXPECT_EQ(transfer_counts(h)[3], c.lastnf) << c.flags;
  }
}

// With one region there are no COOR, SRDIAC or ELFICT blocks: the coordinates follow the counts
// directly, and the fifth x-line goes on to a second record.
TEST(TransferFile, SingleRegion) {
  Host h;
  h.input("F 0.3 0.2 1.0 0.5 1 0 0 0\n");
  h.call();
  const std::vector<std::string> expected = {
      "           0           5           4           1",
      "    0.000000E+00    3.000000E-01    6.000000E-01    9.000000E-01",
      "        1.000000",
      "    0.000000E+00    2.000000E-01    4.000000E-01    5.000000E-01",
  };
  EXPECT_EQ(h.transfer(), expected);
}

}  // namespace
}  // namespace flamma_test
