// SECTRES through the exported routine: the record layout of "mixta.res",
// the results, the material-3 factor, and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/section_library/sectres_host.h"

namespace {

using sectres_test::at;
using sectres_test::Host;
using sectres_test::kL;

// Records of the echo: 3 folder, 2 arguments, NYC cell rows (one each
// while NXC <= 42), 42 temperatures, 20 times 6 curve records.
std::size_t echo_records(const Host& h) { return 3 + 2 + h.nyc + 42 + 20 * 6; }

// Walks through the file in order, with k as the index of the block being checked. The cells run
// along a row first, so cell (i, j) of this 2 by 3 grid is seg[(j - 1) * 2 + i - 1].
TEST(Sectres, RecordLayoutOfTheFullEvaluation) {
  Host h;
  h.seg[1] = 0;  // cell (2, 1) without material: 5 cells with material
  h.seg[4] = 2;  // cell (1, 3): material 2, no curve points
  h.tfield[0] = 123.456f;
  h.call();
  ASSERT_EQ(h.err, "");
  const auto r = h.records();
  // The 200 characters of the folder take three records, each with a leading blank: 79, 79 and the
  // last 42 from position 158.
  const std::string folder = h.dir + std::string(200 - h.dir.size(), ' ');
  EXPECT_EQ(r[0], " " + folder.substr(0, 79));
  EXPECT_EQ(r[2], " " + folder.substr(158));
  // The results still show their start values here, so this echo is written before they are
  // computed.
  EXPECT_EQ(r[3], "           2           3       -1.000000           2       -1.000000");
  EXPECT_EQ(r[4], "       -2.000000       -3.000000       -4.000000");
  EXPECT_EQ(r[5], "  2  1");  // top row first
  EXPECT_EQ(r[6], "  1  1");
  EXPECT_EQ(r[7], "  1  0");
  // Each of the 42 values takes a blank and six characters, 294 in all.
  EXPECT_EQ(r[8].size(), 1u + 42 * 7 - 1);
  EXPECT_EQ(r[8].substr(0, 15), " 123.46  20.00 ");
  EXPECT_EQ(r[8 + 42], "          13          13");  // point counts of material 1
  // For three rows this is 3 + 2 + 3 + 42 + 120 = 170, the index of the first record after the
  // echo.
  std::size_t k = echo_records(h);
  ASSERT_GT(r.size(), k + 1 + 90);
  EXPECT_EQ(r[k], " POS3");
  EXPECT_EQ(r[k + 1], " MSS   0.000000E+00    0.000000E+00");
  EXPECT_EQ(r[k + 90].substr(0, 13), " MSS       8.");  // all 90 lines, also beyond the counts
  k += 91;
  // Row by row from the bottom: (1, 1), (1, 2), (2, 2), (1, 3), (2, 3).
  const std::string steel = " POS1     100.000000      100.000000           1           2";
  // Material 2 has no curve points, so its cell is listed with zero strengths. Cell (2, 1) has
  // material 0 and gets no record, which leaves five.
  const std::string no_points = " POS1   0.000000E+00    0.000000E+00           2           2";
  const std::vector<std::string> pos1 = {steel, steel, steel, no_points, steel};
  for (std::size_t c = 0; c < pos1.size(); ++c) EXPECT_EQ(r[k + c], pos1[c]) << c;
  k += 5;
  EXPECT_EQ(r[k].substr(0, 10), " AXTF,AXCF");
  const std::vector<std::string> tail = {" POS2", " POS3", " POS3", " POS4", "", "", "RESISTANCE CAPACITY OF THE SECTION:"};
  for (std::size_t c = 0; c < tail.size(); ++c) EXPECT_EQ(r[k + 1 + c], tail[c]);
  EXPECT_EQ(r.size(), k + 5 + 14);
  // One steel cell at the bottom, two in the middle and one at the top balance at half the height
  // of 0.3, the .15000 shown here.
  EXPECT_EQ(r.back(), "Negative plastic moment :   .15000 (m)");
}

// At 550 the factor is 0.625, so the force is 3.75 and the moment 3.75 * 0.3 / 4 = 0.28125, the
// same in both directions because the section is symmetric and both curves are equal.
TEST(Sectres, SteelRectangleResultsAndEchoOfTheCurveSet) {
  Host h;
  for (auto& t : h.tfield) t = 550.0f;
  h.call();
  const double force = 100.0 * 0.625 * 0.2 * 0.3, moment = force * 0.3 / 4;
  EXPECT_NEAR(h.axtf, force, 1e-6);
  EXPECT_NEAR(h.axcf, force, 1e-6);
  EXPECT_NEAR(h.rmpsp, moment, 1e-7);
  EXPECT_NEAR(h.rmps, moment, 1e-7);
  const auto r = h.records();
  const std::size_t m1 = 3 + 2 + h.nyc + 42;
  EXPECT_EQ(r[m1], "          13          13");
  EXPECT_EQ(r[m1 + 1].substr(0, 28), "    20.00   100.00   200.00 ");
  // A leading blank and five fields of nine characters come before the sixth point, hence position
  // 1 + 5 * 9 = 46.
  EXPECT_EQ(r[m1 + 3].substr(46, 18), "     .78      .47 ");
  EXPECT_EQ(r[m1 + 5].substr(0, 19), "   100.00   100.00 ");
}

// At 20 degrees the six cells give 6 * 0.01 * 100 = 6. The moments must keep their start values,
// since mode 1 stops before they are computed.
TEST(Sectres, ModeOneEndsWithPos2AndKeepsTheMoments) {
  Host h;
  h.mode = 1;
  h.call();
  EXPECT_NEAR(h.axtf, 6.0, 1e-6);
  EXPECT_NEAR(h.axcf, 6.0, 1e-6);
  EXPECT_EQ(h.rmps, -1.0f);
  EXPECT_EQ(h.rmpsp, -2.0f);
  const auto r = h.records();
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r.back(), " POS2");
  EXPECT_EQ(r[r.size() - 2].substr(0, 10), " AXTF,AXCF");
  // Windows does not normally let a file be removed while it is open, so there the removal also
  // proves that SECTRES closed it. On POSIX it would succeed either way.
  std::filesystem::remove(h.dir + "mixta.res");  // closed: the host may remove it
  EXPECT_FALSE(std::filesystem::exists(h.dir + "mixta.res"));
}

// Material 3 scaled by FACTOR3 at and above its first point, full below it.
TEST(Sectres, Factor3ScalesTheFactorsOfMaterial3Only) {
  // At 500 the factor 0.78 becomes 0.39 with FACTOR3 = 0.5. At 20, exactly the first point, 1
  // becomes 0.5, while at 19 the strength stays full.
  const struct {
    float factor3, temperature;
    double expected;
  } cases[] = {{1.0f, 500.0f, 0.78}, {0.5f, 500.0f, 0.39}, {0.5f, 20.0f, 0.5}, {0.5f, 19.0f, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor3);
    SCOPED_TRACE(c.temperature);
    Host h;
    h.steel(3, 100.0f);
    h.steel(4, 100.0f);
    h.cells(2, 1, 3);
    h.seg[1] = 4;  // a material-4 cell beside it, never scaled
    for (auto& t : h.tfield) t = c.temperature;
    h.mode = 1;
    h.factor3 = c.factor3;
    h.call();
    // Material 4 has the same curve as material 3, so any difference between the two cells comes
    // from FACTOR3. With 0.5 at 500 the sum is 100 * 0.01 * (0.39 + 0.78) = 1.17.
    const double k4 = c.temperature == 500.0f ? 0.78 : 1.0;
    EXPECT_NEAR(h.axcf, 100.0 * 0.01 * (c.expected + k4), 1e-6);
    const auto r = h.records();
    // One row of cells and two earlier materials of six records each put material 3 at index 60.
    const std::size_t m3 = 3 + 2 + 1 + 42 + 2 * 6;
    // The echo holds the factors already scaled, whatever the temperature: .39 also appears in the
    // case at 19 degrees, where the result uses the full strength.
    EXPECT_EQ(r[m3 + 3].substr(46, 9), c.factor3 == 1.0f ? "     .78 " : "     .39 ");  // KCOMP(3, 6)
    EXPECT_EQ(r[m3 + 6 + 3].substr(46, 9), "     .78 ");                                // KCOMP(4, 6)
  }
}

// The echo has a fixed size that does not depend on the 2 by 3 grid, so it also shows nodes that
// no cell uses.
TEST(Sectres, TemperatureEchoIs42By42WithAsterisksAt1000) {
  Host h;
  h.tfield[0] = 999.995f;  // the 32-bit value is 999.99499...
  // The next 32-bit value above 999.995f rounds to 1000.00, which needs seven characters and does
  // not fit the field of six. tfield[kL] is node (1, 2) and appears second in the first record, so
  // a record runs along the second index.
  h.tfield[kL] = std::nextafter(999.995f, 2000.0f);
  h.tfield[41 * kL + 41] = -5.5f;
  h.call();
  const auto r = h.records();
  const std::size_t t = 3 + 2 + h.nyc;
  EXPECT_EQ(r[t].substr(0, 21), " 999.99 ******  20.00");
  for (std::size_t i = 0; i < 42; ++i) EXPECT_EQ(r[t + i].size(), 42u * 7) << i;
  // The last field of the last record is node (42, 42), stored at 41 * kL + 41.
  EXPECT_EQ(r[t + 41].substr(42 * 7 - 6), " -5.50");
  EXPECT_EQ(r[t + 42], "          13          13");
}

TEST(Sectres, MoreThan42CellColumnsContinueOnFurtherRecords) {
  Host h;
  h.cells(50, 1, 1);
  // Cell (50, 1) has no material. It gives the 0 that ends the second record and leaves 49 cells
  // for the force.
  h.seg[49] = 0;
  h.mode = 1;
  h.call();
  const auto r = h.records();
  std::string first = "";
  for (int i = 0; i < 42; ++i) first += "  1";
  EXPECT_EQ(r[5], first);
  EXPECT_EQ(r[6], " 1  1  1  1  1  1  1  0");  // the reverted group has no leading blank
  EXPECT_EQ(r[7].size(), 42u * 7);          // then the temperatures
  EXPECT_NEAR(h.axtf, 100.0 * 49 * 0.01, 1e-5);
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// spoil is a plain function pointer, so the lambdas in the table must not capture anything. text
// is what follows "SECTRES REFUSED: " in the message.
struct Refusal {
  const char* what;
  void (*spoil)(Host&);
  const char* text;
};

// Each case starts from a fresh Host. The messages count from 1 while the arrays count from 0:
// seg[5] is cell (2, 3), and tfield[3 * kL + 2] is TFIELD(3, 4), a corner of that cell. Where two
// corners are NaN, the first one is named.
const Refusal kRefusals[] = {
    {"no column", [](Host& h) { h.nxc = 0; }, "ARGUMENT 2, NXC = 0: CELL COLUMNS MUST BE 1 TO 89"},
    {"90 columns", [](Host& h) { h.cells(90, 1, 1); }, "ARGUMENT 2, NXC = 90: CELL COLUMNS MUST BE 1 TO 89"},
    {"negative rows", [](Host& h) { h.nyc = -3; }, "ARGUMENT 3, NYC = -3: CELL ROWS MUST BE 1 TO 89"},
    {"90 rows", [](Host& h) { h.cells(1, 90, 1); }, "ARGUMENT 3, NYC = 90: CELL ROWS MUST BE 1 TO 89"},
    {"material 21", [](Host& h) { h.seg[5] = 21; },
     "ARGUMENT 4, SEG_INDEX OF CELL (2, 3) = 21: MATERIAL NUMBERS MUST BE 0 TO 20"},
    {"material -1", [](Host& h) { h.seg[0] = -1; },
     "ARGUMENT 4, SEG_INDEX OF CELL (1, 1) = -1: MATERIAL NUMBERS MUST BE 0 TO 20"},
    {"21 points", [](Host& h) { h.ncurve[at(7, 2)] = 21; },
     "ARGUMENT 16, NCURVE(7, 2) = 21: POINTS PER CURVE MUST BE 0 TO 20"},
    {"negative points", [](Host& h) { h.ncurve[at(20, 1)] = -1; },
     "ARGUMENT 16, NCURVE(20, 1) = -1: POINTS PER CURVE MUST BE 0 TO 20"},
    {"equal x-lines", [](Host& h) { h.x[2] = h.x[1]; },
     "ARGUMENT 17, XMECH(3) = 0.1 IS NOT ABOVE XMECH(2) = 0.1: LINES MUST INCREASE"},
    {"falling y-lines", [](Host& h) { h.y[3] = 0.05f; },
     "ARGUMENT 18, YMECH(4) = 0.05 IS NOT ABOVE YMECH(3) = 0.2: LINES MUST INCREASE"},
    {"y-line not a number", [](Host& h) { h.y[1] = std::nanf(""); },
     "ARGUMENT 18, YMECH(2) = nan IS NOT ABOVE YMECH(1) = 0: LINES MUST INCREASE"},
    {"last x-line infinite", [](Host& h) { h.x[2] = kInf; }, "ARGUMENT 17, XMECH(3) = Inf: LINES MUST BE FINITE"},
    {"first y-line -Inf", [](Host& h) { h.y[0] = -kInf; }, "ARGUMENT 18, YMECH(1) = -Inf: LINES MUST BE FINITE"},
    {"temperature not a number", [](Host& h) { h.tfield[3 * kL + 2] = kNan; },
     "ARGUMENT 5, TFIELD(3, 4) = NaN AT CELL (2, 3): TEMPERATURES MUST BE NUMBERS"},
    {"first cell's first corner not a number", [](Host& h) { h.tfield[0] = h.tfield[kL + 1] = kNan; },
     "ARGUMENT 5, TFIELD(1, 1) = NaN AT CELL (1, 1): TEMPERATURES MUST BE NUMBERS"},
    {"corners at Inf and -Inf",
     [](Host& h) {
       // Nodes (3, 2) and (2, 3) are opposite corners of cell (2, 2). Neither is NaN, but Inf and
       // -Inf add up to NaN, so the message has to name both.
       h.tfield[kL + 2] = kInf;
       h.tfield[2 * kL + 1] = -kInf;
     },
     "ARGUMENT 5, TFIELD(3, 2) = Inf AND TFIELD(2, 3) = -Inf AT CELL (2, 2): THE CELL'S TEMPERATURE IS NOT A NUMBER"},
    {"last curve temperature infinite", [](Host& h) { h.tcomp[at(1, 13)] = kInf; },
     "ARGUMENT 11, TCOMP(1, 13) = Inf, POINT 13 OF MATERIAL 1: A CURVE IN USE MUST BE FINITE"},
    {"tension temperature not a number", [](Host& h) { h.ttens[at(1, 1)] = kNan; },
     "ARGUMENT 12, TTENS(1, 1) = NaN, POINT 1 OF MATERIAL 1: A CURVE IN USE MUST BE FINITE"},
    {"compression factor -Inf", [](Host& h) { h.kcomp[at(1, 5)] = -kInf; },
     "ARGUMENT 13, KCOMP(1, 5) = -Inf, POINT 5 OF MATERIAL 1: A CURVE IN USE MUST BE FINITE"},
    {"tension factor of material 3 not a number",
     [](Host& h) {
       // steel() must come first, as it would overwrite the NaN. The cell then brings material 3
       // into use; curves of a material that no cell uses are not checked.
       h.steel(3, 50.0f);
       h.seg[4] = 3;
       h.ktens[at(3, 6)] = kNan;
     },
     "ARGUMENT 14, KTENS(3, 6) = NaN, POINT 6 OF MATERIAL 3: A CURVE IN USE MUST BE FINITE"},
    {"reference strength not a number", [](Host& h) { h.rroom[at(1, 1)] = kNan; },
     "ARGUMENT 15, RROOM(1, 1) = NaN, THE REFERENCE STRENGTH OF CURVE 1 OF MATERIAL 1: A CURVE IN USE MUST BE FINITE"},
    {"tension reference infinite", [](Host& h) { h.rroom[at(1, 2)] = kInf; },
     "ARGUMENT 15, RROOM(1, 2) = Inf, THE REFERENCE STRENGTH OF CURVE 2 OF MATERIAL 1: A CURVE IN USE MUST BE FINITE"},
    {"factor of material 3 not a number", [](Host& h) { h.factor3 = kNan; },
     "ARGUMENT 19, FACTOR3 = NaN: THE FACTOR OF MATERIAL 3 MUST BE FINITE"},
    {"factor of material 3 infinite", [](Host& h) { h.factor3 = -kInf; },
     "ARGUMENT 19, FACTOR3 = -Inf: THE FACTOR OF MATERIAL 3 MUST BE FINITE"},
};

TEST(Sectres, RefusalsLeaveTheOutputsAndOneLine) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.what);
    Host h;
    c.spoil(h);
    h.call();
    const std::string line = std::string("SECTRES REFUSED: ") + c.text;
    EXPECT_NE(h.err.find("run-time error F6301"), std::string::npos) << h.err;
    EXPECT_NE(h.err.find(line), std::string::npos) << h.err;
    // The free form splits the text at 79 characters.
    const auto r = h.records();
    // Dropping the leading blank of each record and joining them restores the split text. Equality
    // also shows that the file holds nothing else, so a refusal comes without an echo.
    std::string joined;
    for (const auto& s : r) joined += s.substr(1);
    EXPECT_EQ(joined, line);
    EXPECT_EQ(h.rmps, -1.0f);
    EXPECT_EQ(h.rmpsp, -2.0f);
    EXPECT_EQ(h.axtf, -3.0f);
    EXPECT_EQ(h.axcf, -4.0f);
  }
}

// Lines beyond the used range may do anything; the next call after a
// refusal works.
TEST(Sectres, LinesBeyondTheCountsAreNotCheckedAndARefusalLeavesNoTrace) {
  // The refused call and the good one share a host and a folder, so leftovers of the first would
  // show in the second.
  Host h;
  h.nxc = 0;
  h.call();
  h.nxc = 2;
  // Two columns use the lines x[0] to x[2]. The fourth and fifth may fall, and the fourth is still
  // listed as it stands, as -1 beside y = 0.3.
  h.x[3] = h.x[4] = -1.0f;
  h.call();
  EXPECT_EQ(h.err, "");
  EXPECT_NEAR(h.axtf, 6.0, 1e-6);
  EXPECT_EQ(h.records()[echo_records(h) + 4], " MSS      -1.000000    3.000000E-01");
}

// Values the evaluation does not read may be anything, and an infinite or
// very large temperature lies beyond the curves: each case gives the
// results of a clean call, bit for bit, whose grid may leave out cells.
TEST(Sectres, NonFiniteValuesThatAreNotReadAndTemperaturesBeyondTheCurves) {
  const struct {
    const char* what;
    void (*spoil)(Host&);
    void (*clean)(Host&);  // the call it must equal
  } cases[] = {
      {"NaN at a node of cells without material",
       [](Host& h) {
         // Node (3, 4) is a corner of cell (2, 3) alone, so without material in that cell its
         // temperature is not needed.
         h.seg[5] = 0;
         h.tfield[3 * kL + 2] = kNan;
       },
       [](Host& h) { h.seg[5] = 0; }},
      {"NaN beyond the grid", [](Host& h) { h.tfield[3] = h.tfield[4 * kL] = kNan; }, [](Host&) {}},
      {"NaN in points beyond the count, unused columns, unused materials",
       [](Host& h) {
         // Material 1 has 13 points and two reference strengths, so points 14 and 20 and columns 3
         // and 20 lie outside its curves.
         h.tcomp[at(1, 14)] = h.kcomp[at(1, 20)] = h.ktens[at(1, 14)] = kNan;
         h.rroom[at(1, 3)] = h.rroom[at(1, 20)] = kInf;
         // Material 5 has complete curves but no cell, so its NaN values must not cause a refusal.
         h.steel(5, 100.0f);
         h.tcomp[at(5, 1)] = h.rroom[at(5, 1)] = kNan;
         h.tcomp[at(6, 1)] = h.rroom[at(6, 2)] = kNan;  // no points: never read
       },
       [](Host&) {}},
      {"one corner at Inf: the cell has no strength",
       [](Host& h) { h.tfield[kL + 1] = kInf; },  // node (2, 2): cells (1..2, 1..2)
       [](Host& h) { h.seg[0] = h.seg[1] = h.seg[2] = h.seg[3] = 0; }},
      {"the largest finite temperature: no strength either",
       [](Host& h) {
         // These are the four nodes on the left edge. Each cell of the left column has two of
         // them, which puts its temperature far above 1200, where the factor is 0. The clean call
         // leaves out the same three cells.
         for (int j = 0; j < 4; ++j) h.tfield[j * kL] = std::numeric_limits<float>::max();
       },
       [](Host& h) { h.seg[0] = h.seg[2] = h.seg[4] = 0; }},
      {"-Inf: below the curves, the full strength", [](Host& h) { h.tfield[0] = -kInf; }, [](Host&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Host spoiled, clean;
    c.spoil(spoiled);
    c.clean(clean);
    spoiled.call();
    clean.call();
    ASSERT_EQ(spoiled.err, "");
    const float got[4] = {spoiled.axtf, spoiled.axcf, spoiled.rmpsp, spoiled.rmps};
    const float want[4] = {clean.axtf, clean.axcf, clean.rmpsp, clean.rmps};
    // A byte comparison also tells 0 from -0, which == would not.
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << got[0] << " " << want[0];
    // Keeps the comparison from passing on two empty results: a zero or NaN force fails here.
    EXPECT_GT(want[0], 0.0f);
  }
}

// Calls SECTRES directly, because Host::call replaces a null field by its own.
TEST(Sectres, NullArgumentIsRefused) {
  Host h;
  std::vector<std::int16_t> folder(200, ' ');
  for (std::size_t i = 0; i < h.dir.size(); ++i) folder[i] = static_cast<unsigned char>(h.dir[i]);
  testing::internal::CaptureStderr();
  SECTRES(folder.data(), &h.nxc, &h.nyc, h.seg.data(), nullptr, &h.rmps, &h.rmpsp, &h.axtf, &h.axcf, &h.mode,
          h.tcomp.data(), h.ttens.data(), h.kcomp.data(), h.ktens.data(), h.rroom.data(), h.ncurve.data(),
          h.x.data(), h.y.data(), &h.factor3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ARGUMENT 5 IS A NULL POINTER"), std::string::npos) << err;
  EXPECT_EQ(h.axtf, -3.0f);
  testing::internal::CaptureStderr();
  // Without a folder there is no place for a file, so only the console message is checked.
  SECTRES(nullptr, &h.nxc, &h.nyc, h.seg.data(), h.tfield.data(), &h.rmps, &h.rmpsp, &h.axtf, &h.axcf, &h.mode,
          h.tcomp.data(), h.ttens.data(), h.kcomp.data(), h.ktens.data(), h.rroom.data(), h.ncurve.data(),
          h.x.data(), h.y.data(), &h.factor3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ARGUMENT 1 IS A NULL POINTER"), std::string::npos);
}

TEST(Sectres, UnwritableFolderEndsWithARunTimeError) {
  Host h;
  // The subfolder does not exist, so the result file cannot be opened. The start value left in
  // axtf shows that the call ended without giving results.
  h.dir += "missing/";
  h.call();
  EXPECT_NE(h.err.find("run-time error F6001"), std::string::npos) << h.err;
  EXPECT_EQ(h.axtf, -3.0f);
}

}  // namespace
