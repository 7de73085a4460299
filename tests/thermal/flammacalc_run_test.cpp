// The order of a FLAMMACALC run: the DRE and folder records, the banner and
// title, the files of the run, the line arrays handed back, and the
// arguments and records that are refused.
#include <filesystem>

#include "flamma_host.h"
#include "tests/support/test_names.h"

namespace flamma_test {
namespace {

// A good input that runs to the end. It gives 5 x-lines and 4 y-lines, thus 20 nodes and 4 x 3 =
// 12 elements, the numbers that the tests below look for.
const std::string kSmallSection = "F 0.3 0.2 1.0 0.5 1 0 0 0\n" + after_geometry();

// The 14 records between the folder records and what follows the title. They are the same for each
// input used here, so both the normal run and the missing-input run compare with them.
std::vector<std::string> banner_and_title() {
  const std::string side = " *" + std::string(77, ' ') + "*";
  // Pads t to 74 characters, which with the three blanks and the two stars makes the 79 of the
  // frame. A text longer than 74 would wrap the unsigned count to a huge length and make
  // std::string throw.
  auto text = [](const std::string& t) { return " *   " + t + std::string(66 - t.size() + 8, ' ') + "*"; };
  return {" " + std::string(79, '*'),
          side,
          text("Temperature analysis of structures exposed to fire"),
          text(" "),
          text("           --      ORN+       -- "),
          text(" "),
          text(" (2 dimensional, voids allowed)"),
          side,
          " " + std::string(79, '*'),
          "",
          "",
          "",
          " TITLE OF RUN :/ORN_ThinDeck" + std::string(48, ' '),
          ""};
}

// Blanks fill the folder to 200 characters, cut as 79 + 79 + 42. A folder of more than 200 would
// wrap the unsigned padding length.
std::vector<std::string> folder_records(const std::string& folder) {
  const std::string full = folder + std::string(200 - folder.size(), ' ');
  return {" " + full.substr(0, 79), " " + full.substr(79, 79), " " + full.substr(158)};
}

TEST(Run, ReportOpensWithDreFolderBannerAndTitle) {
  Host h;
  h.input(kSmallSection);
  h.call(0.5f);
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  // The head is 1 DRE record, 3 folder records and 14 of banner and title, 18 in all. Two more
  // records come before GEOMETRY, which is therefore r[20].
  std::vector<std::string> head = {"    5.000000E-01"};
  for (const auto& s : folder_records(h.dir)) head.push_back(s);
  for (const auto& s : banner_and_title()) head.push_back(s);
  ASSERT_GT(r.size(), head.size());
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(r[i], head[i]) << "report line " << i + 1;
  EXPECT_EQ(r[head.size() + 2], " GEOMETRY");
}

TEST(Run, ReportGoesOnWithFolderAndLineCoordinates) {
  Host h;
  h.input(kSmallSection);
  h.call();
  const auto r = h.report();
  auto counts = std::find(r.begin(), r.end(), " NUMBER OF NODES=  20          NUMBER OF ELEMENTS=  12");
  ASSERT_NE(counts, r.end());
  // The index 25 passes the count line, the folder, the MSS record and 22 records more; this check
  // makes sure that it lies inside the report.
  ASSERT_GT(r.end() - counts, 1 + 1 + 1 + 20 + 2);
  EXPECT_EQ(counts[1 + 1 + 1 + 20 + 2], " COUPLED NODES");  // the thermal program's first section
  EXPECT_EQ(counts[1], " " + h.dir);
  EXPECT_EQ(counts[2], " MSS");
  EXPECT_EQ(counts[3], "    0.000000E+00    0.000000E+00");
  // Each of these records pairs an x-line and a y-line of the same number: counts[4] holds the
  // second ones, 0.3 and 0.2, and counts[6] the fourth ones, 0.9 and 0.5.
  EXPECT_EQ(counts[4], "    3.000000E-01    2.000000E-01");
  EXPECT_EQ(counts[6], "    9.000000E-01    5.000000E-01");
}

TEST(Run, MissingInputLeavesEmptyFileAndReportUpToTitle) {
  Host h;
  h.call(0.5f);
  EXPECT_NE(h.err.find("run-time error F"), std::string::npos);
  // The test wrote no input, so the file found here was made by the call when it opened the name.
  // This is why the message speaks of an empty file and not of a missing one.
  ASSERT_TRUE(std::filesystem::exists(h.dir + "flamma.dat"));
  EXPECT_EQ(std::filesystem::file_size(h.dir + "flamma.dat"), 0u);
  const auto r = h.report();
  // The title block, then the message (a host without a console sees it).
  const std::string line = "read '" + h.dir + "flamma.dat' (geometry record 1: IAXI): end of file: the file is empty";
  EXPECT_EQ(h.err, "\nrun-time error F6201\n" + line + "\n");
  std::vector<std::string> expected = banner_and_title();
  for (const auto& m : message_records(h.err)) expected.push_back(m);
  // The DRE record and the three folder records are only counted here; the comparison starts after
  // them at r.begin() + 4. Nothing may stand between the title block and the message, not even the
  // GEOMETRY heading.
  ASSERT_EQ(r.size(), 1 + 3 + expected.size());
  EXPECT_EQ(std::vector<std::string>(r.begin() + 4, r.end()), expected);
  EXPECT_FALSE(std::filesystem::exists(h.dir + "mixta.RES"));
  EXPECT_EQ(h.xl[0], -7.0f);  // no output argument written after the failure
}

TEST(Run, BlankFolderUsesBareFileNames) {
  Host h;
  h.input(kSmallSection);
  const auto cwd = std::filesystem::current_path();
  // With a blank folder the file names are relative to the working directory, so the process has
  // to stand in the test folder during the call.
  std::filesystem::current_path(h.dir);
  const std::string blank;
  h.call(0.5f, &blank);
  // Put back before the first ASSERT, which returns from the test when it fails and would leave
  // later tests in this folder.
  std::filesystem::current_path(cwd);
  ASSERT_EQ(h.err, "");
  const auto r = h.report();
  ASSERT_GT(r.size(), 4u);
  // One leading blank and 79 from the folder make 80; the last piece is 42 long, hence 43 below.
  EXPECT_EQ(r[1], std::string(80, ' '));
  EXPECT_EQ(r[2], std::string(80, ' '));
  EXPECT_EQ(r[3], std::string(43, ' '));
  EXPECT_NE(std::find(r.begin(), r.end(), " "), r.end());  // the trimmed folder of the transfer step
  EXPECT_TRUE(std::filesystem::exists(h.dir + "mixta.RES"));
}

TEST(Run, FullFolderSplitsOverThreeRecords) {
  Host h;
  // Fills the folder up to exactly 200 characters with the slash last, so that no padding blank is
  // left to mark its end.
  std::string folder = h.dir + std::string(200 - h.dir.size() - 1, 'f') + "/";
  ASSERT_EQ(folder.size(), 200u);
  std::filesystem::create_directory(folder);
  // Host::input and Host::report work in h.dir, so the files in this longer folder are written and
  // read by path.
  std::ofstream(folder + "flamma.dat") << kSmallSection;
  h.call(0.5f, &folder);
  ASSERT_EQ(h.err, "");
  const auto r = read_records(folder + "flamma.res");
  ASSERT_GT(r.size(), 4u);
  EXPECT_EQ(r[1], " " + folder.substr(0, 79));
  EXPECT_EQ(r[2], " " + folder.substr(79, 79));
  EXPECT_EQ(r[3], " " + folder.substr(158));
  EXPECT_TRUE(std::filesystem::exists(folder + "mixta.RES"));
}

TEST(Run, LineArraysAlwaysGetNinetyValuesZeroBeyondTheLines) {
  Host h;
  h.input("F 0.1 0.1 1.0 1.0 1 0 0 0\n" + after_geometry());
  h.call();
  ASSERT_EQ(h.err, "");
  // The -7 fill has to be gone from all 90 entries, not just from the 11 lines of this mesh.
  for (int i = 0; i < 90; ++i) ASSERT_NE(h.xl[i], -7.0f) << i;
  EXPECT_GT(h.xl[10], 0.9f);  // 11 lines in this run

  // A smaller mesh after it: the entries past its lines are those of a
  // fresh process, not the earlier run's lines.
  std::fill(h.xl.begin(), h.xl.end(), -7.0f);
  // Both arrays go back to -7, so a zero found after the second call was written by that call.
  std::fill(h.yl.begin(), h.yl.end(), -7.0f);
  h.input(kSmallSection);  // 5 x-lines, 4 y-lines
  h.call();
  ASSERT_EQ(h.err, "");
  EXPECT_EQ(h.xl[4], 1.0f);
  EXPECT_EQ(h.yl[3], 0.5f);
  // Entries 6 to 11 held lines in the first run, so they are where a value kept between calls
  // would show. In y the zeros start one entry earlier, after 4 lines.
  for (int i = 5; i < 90; ++i) EXPECT_EQ(h.xl[i], 0.0f) << "x entry " << i + 1;
  for (int j = 4; j < 90; ++j) EXPECT_EQ(h.yl[j], 0.0f) << "y entry " << j + 1;
}

// A null pointer for any argument but SPARE is refused before any file is
// opened; no other argument is written.
TEST(Run, NullArgumentIsRefusedBeforeAnyFile) {
  for (int n = 1; n <= 17; ++n) {
    // Argument 7 is SPARE, which Host::call passes as null in normal runs.
    if (n == 7) continue;
    SCOPED_TRACE("argument " + std::to_string(n));
    Host h;
    h.input(kSmallSection);
    auto folder = folder_arg(h.dir);
    float dre = 0.5f;
    // Held as void pointers in argument order, so that one loop can null any of them; Host::call
    // has no way to pass a null. The casts in the call must give each entry its own type back, as
    // the compiler cannot check them against this table.
    void* p[17] = {&dre,           folder.data(),   h.thist.data(), h.seg1.data(),   h.seg2.data(),   h.seg3.data(),
                   nullptr,        h.tcomp.data(),  h.ttens.data(), h.kcomp.data(),  h.ktens.data(),  h.rroom.data(),
                   h.ncurve.data(), &h.i_sec,       h.strength,     h.xl.data(),     h.yl.data()};
    p[n - 1] = nullptr;
    testing::internal::CaptureStderr();
    FLAMMACALC(static_cast<const float*>(p[0]), static_cast<const int16_t*>(p[1]), static_cast<float*>(p[2]),
               static_cast<int16_t*>(p[3]), static_cast<int16_t*>(p[4]), static_cast<int16_t*>(p[5]), p[6],
               static_cast<float*>(p[7]), static_cast<float*>(p[8]), static_cast<float*>(p[9]),
               static_cast<float*>(p[10]), static_cast<float*>(p[11]), static_cast<int16_t*>(p[12]),
               static_cast<const int16_t*>(p[13]), static_cast<const float*>(p[14]), static_cast<float*>(p[15]),
               static_cast<float*>(p[16]));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "\nrun-time error F6301\ncall 'FLAMMACALC': FLAMMACALC REFUSED: ARGUMENT " + std::to_string(n) +
                       " IS A NULL POINTER\n");
    EXPECT_FALSE(std::filesystem::exists(h.dir + "flamma.res"));
    EXPECT_EQ(h.xl[0], -7.0f);
    // One entry of a float array and one of an integer array stand for the outputs.
    EXPECT_EQ(h.seg3[0], -7);
  }
}

// A geometry that can be read but gives no usable mesh, unlike the unreadable values of the
// bad-input tests.
struct Refusal {
  const char* name;
  std::string input;
  std::string reason;  // part of the refusal line
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, EndTheCallWithALineInReportAndStderr) {
  const Refusal& c = GetParam();
  Host h;
  h.input(c.input);
  h.call();
  EXPECT_NE(h.err.find("GEOMETRY REFUSED: " + c.reason), std::string::npos) << h.err;
  const auto r = h.report();
  ASSERT_FALSE(r.empty());
  // Here the reason must be the entire rest of the last record, while the stderr check above
  // accepts it anywhere in the text.
  EXPECT_EQ(r.back(), " GEOMETRY REFUSED: " + c.reason);
  EXPECT_FALSE(std::filesystem::exists(h.dir + "mixta.RES"));
  // The refusal must come before the zero fill of the line arrays too, so each entry has to keep
  // its -7.
  for (int i = 0; i < 90; ++i) ASSERT_EQ(h.xl[i], -7.0f);

  // The files were closed: the next call in the same folder runs normally.
  h.input(kSmallSection);
  h.call();
  EXPECT_EQ(h.err, "");
  EXPECT_EQ(h.xl[4], 1.0f);
}

// Steps of 0.0105 give 96 lines up to 0.9975, and XMAX is the 97th; 0.95 / 0.01 gives 95 steps and
// so 96 lines. A step of 0.001 would need about 1000 lines and is stopped at 100. The count cases
// carry no further records, so they must be refused before those are read, or the end of the file
// would be reported instead. 1e-50 is too small for a 32-bit real and is read as 0, so it is
// refused as an extent, whereas 1e400 is a read error.
INSTANTIATE_TEST_SUITE_P(
    Geometry, Refusals,
    testing::Values(
        Refusal{"MoreThan90XLines", "F 0.0105 0.2 1.0 0.5 1 0 0 0\n", "97 X-LINES, AT MOST 90"},
        Refusal{"MoreThan90YLines", "F 0.3 0.01 1.0 0.95 1 0 0 0\n", "96 Y-LINES, AT MOST 90"},
        Refusal{"RuleDoesNotEnd", "F 0.001 0.2 1.0 0.5 1 0 0 0\n", "THE X-LINES DO NOT REACH XMAX WITHIN 100 LINES"},
        // A step or an extent of 0 or below can give no mesh: it is named.
        Refusal{"ZeroYStep", "F 0.3 0.0 1.0 0.5 1 0 0 0\n", "YBOX = 0 MUST BE POSITIVE AND FINITE"},
        Refusal{"NegativeXStep", "F -0.3 0.2 1.0 0.5 1 0 0 0\n", "XBOX = -0.3 MUST BE POSITIVE AND FINITE"},
        Refusal{"ZeroXExtent", "F 0.3 0.2 0 0.5 1 0 0 0\n", "XMAX = 0 MUST BE POSITIVE AND FINITE"},
        Refusal{"NegativeYExtent", "F 0.3 0.2 1.0 -1e-30 1 0 0 0\n", "YMAX = -1e-30 MUST BE POSITIVE AND FINITE"},
        Refusal{"UnderflowToZero", "F 0.3 0.2 1.0 1e-50 1 0 0 0\n", "YMAX = 0 MUST BE POSITIVE AND FINITE"},
        Refusal{"XLineBelowStart", "F 0.3 0.2 1.0 0.5 1 1 0 0\n-0.1\n", "A SPECIFIED X-LINE LIES BELOW THE START LINE 0"},
        Refusal{"XLineBelowInnerRadius", "T 0.3 0.2 1.0 0.5 1 2 0 0\n0.1 0.05\n",
                "A SPECIFIED X-LINE LIES BELOW THE START LINE 0.1"},
        Refusal{"MoreThan90Regions", "F 0.3 0.2 1.0 0.5 91 0 0 0\n", "NSUB = 91 REGIONS, AT MOST 90"},
        Refusal{"MoreThan100XLines", "F 0.3 0.2 1.0 0.5 1 101 0 0\n", "NXL = 101 SPECIFIED X-LINES, AT MOST 100"},
        Refusal{"MoreThan100YLines", "F 0.3 0.2 1.0 0.5 1 0 101 0\n", "NYL = 101 SPECIFIED Y-LINES, AT MOST 100"},
        Refusal{"NegativeNsub", "F 0.3 0.2 1.0 0.5 -2 0 0 0\n", "NSUB = -2 IS NEGATIVE"},
        Refusal{"NegativeNxl", "F 0.3 0.2 1.0 0.5 1 -1 0 0\n", "NXL = -1 IS NEGATIVE"},
        Refusal{"NegativeNyl", "F 0.3 0.2 1.0 0.5 1 0 -1 0\n", "NYL = -1 IS NEGATIVE"},
        Refusal{"NegativeNtri", "F 0.3 0.2 1.0 0.5 1 0 0 -1\n", "NTRI = -1 IS NEGATIVE"},
        // An inner radius at the extent gives two equal x-lines.
        Refusal{"EqualLines", "T 0.3 0.2 1.0 0.5 1 1 0 0\n1.0\n", "THE X-LINES ARE NOT INCREASING"},
        Refusal{"InnerRadiusBeyondXmax", "T 0.3 0.2 1.0 0.5 1 1 0 0\n1.5\n", "THE X-LINES ARE NOT INCREASING"}),
    test_support::ByName());

}  // namespace
}  // namespace flamma_test
