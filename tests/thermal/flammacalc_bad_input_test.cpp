// FLAMMACALC on bad arguments and bad records: an analysis time that is not
// a number, folders padded with NULs, values beyond the 32-bit range, and
// messages that say where and what.
#include <cmath>
#include <filesystem>
#include <limits>

#include "flamma_host.h"
#include "tests/support/test_names.h"

namespace flamma_test {
namespace {

const std::string kSmallSection = "F 0.3 0.2 1.0 0.5 1 0 0 0\n" + after_geometry();

TEST(BadArguments, AnAnalysisTimeThatIsNotANumberIsRefusedFirst) {
  const struct {
    float dre;
    const char* shown;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), "NaN"},
               {std::numeric_limits<float>::infinity(), "Inf"},
               {-std::numeric_limits<float>::infinity(), "-Inf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Host h;
    h.input(kSmallSection);
    // The old report is planted so that the exact comparison below fails if the refusal is
    // appended to it or leaves it in place. The input is valid, which leaves DRE as the one cause.
    std::ofstream(h.dir + "flamma.res") << "AN EARLIER REPORT\r\n";
    h.call(c.dre);
    const std::string line = std::string("DRE = ") + c.shown + ", THE ANALYSIS TIME, IS NOT A FINITE NUMBER";
    EXPECT_EQ(h.report(), std::vector<std::string>{" " + line});
    // A bad DRE is worded as a read of flamma.dat but carries F6301, the number of the argument
    // refusals, not the F6201 or F6202 of the record errors.
    EXPECT_EQ(h.err, "\nrun-time error F6301\nread '" + h.dir + "flamma.dat': " + line + "\n");
    // Host fills its output arrays with -7, so an entry still at -7 was not written by the call.
    EXPECT_EQ(h.xl[0], -7.0f);

    h.call(0.5f);  // the files were closed
    EXPECT_EQ(h.err, "");
  }
}

// A strength that is not finite is refused with the other arguments, before
// any file is opened; STRENGTH(8), only echoed, may be anything.
TEST(BadArguments, AStrengthThatIsNotFiniteIsRefusedBeforeAnyFile) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    // Counts from 1 as the message does, hence the k - 1 where the array is indexed.
    int k;
    float value;
    const char* shown;
  } cases[] = {{1, std::numeric_limits<float>::quiet_NaN(), "NaN"}, {4, inf, "Inf"}, {7, -inf, "-Inf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    Host h;
    h.input(kSmallSection);
    h.strength[c.k - 1] = c.value;
    // The eighth strength is NaN in the refused cases too, so the message has to pass over it and
    // name entry k.
    h.strength[7] = std::numeric_limits<float>::quiet_NaN();
    h.call();
    EXPECT_EQ(h.err, "\nrun-time error F6301\ncall 'FLAMMACALC': FLAMMACALC REFUSED: ARGUMENT 15, STRENGTH(" +
                         std::to_string(c.k) + ") = " + c.shown + ": A STRENGTH MUST BE FINITE\n");
    // This differs from a bad DRE, which does leave a report holding the refusal.
    EXPECT_FALSE(std::filesystem::exists(h.dir + "flamma.res"));
    EXPECT_EQ(h.xl[0], -7.0f);
    EXPECT_EQ(h.rroom[0], -7.0f);
  }
  Host h;
  h.input(kSmallSection);
  h.strength[7] = std::numeric_limits<float>::quiet_NaN();
  h.call();
  EXPECT_EQ(h.err, "");
  EXPECT_EQ(h.xl[4], 1.0f);
}

TEST(BadArguments, FolderPaddedWithNulsIsCutLikeBlanks) {
  Host h;
  h.input(kSmallSection);
  // Zeros stand where folder_arg would pad with blanks. Host::call goes through folder_arg, so
  // FLAMMACALC is called directly here.
  std::vector<std::int16_t> folder(200, 0);
  for (std::size_t i = 0; i < h.dir.size(); ++i) folder[i] = static_cast<unsigned char>(h.dir[i]);
  float dre = 0.5f;
  testing::internal::CaptureStderr();
  FLAMMACALC(&dre, folder.data(), h.thist.data(), h.seg1.data(), h.seg2.data(), h.seg3.data(), nullptr,
             h.tcomp.data(), h.ttens.data(), h.kcomp.data(), h.ktens.data(), h.rroom.data(), h.ncurve.data(),
             &h.i_sec, h.strength, h.xl.data(), h.yl.data());
  ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
  const auto r = h.report();
  ASSERT_GT(r.size(), 4u);
  // The folder records show the padding as blanks.
  const std::string full = h.dir + std::string(200 - h.dir.size(), ' ');
  // The 200 characters are reported in pieces of 79, 79 and 42, each after one blank; r[0] holds
  // the DRE.
  EXPECT_EQ(r[1], " " + full.substr(0, 79));
  EXPECT_EQ(r[3], " " + full.substr(158));
  EXPECT_EQ(h.xl[4], 1.0f);
}

TEST(BadArguments, NulInsideTheFolderIsAnOpenError) {
  Host h;
  // "<dir>sub\0/": the name would stop at the NUL and open "<dir>sub".
  const std::string folder = h.dir + "sub" + std::string(1, '\0') + "/";
  // The folder has to exist for the is_empty check below, which throws on a missing path.
  std::filesystem::create_directory(h.dir + "sub");
  h.call(0.5f, &folder);
  EXPECT_EQ(h.err, "\nrun-time error F6001\nopen '" + h.dir + "sub\\x00/flamma.dat': the name holds a NUL byte\n");
  EXPECT_TRUE(std::filesystem::is_empty(h.dir + "sub"));
  // The one entry is "sub" itself: no input was written in this test, and the failed open must
  // leave neither flamma.dat nor flamma.res in the parent folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dir), {}), 1);
}

// One bad input and its message. For BadRecords the input is the whole file; for BadSectionRecords
// it is what follows a good geometry record.
struct BadRecord {
  const char* name;
  std::string input;
  std::string message;  // the message's second line after "read '<dir>flamma.dat'"
};

// Runs the call on input and checks that the message on stderr is the read
// error of the case and that the report ends with it.
void expect_read_error(Host& h, const std::string& input, const BadRecord& c) {
  h.input(input);
  h.call();
  // The number follows from the message: 6201 when the file ends too soon, 6202 when a value is
  // there but cannot be read.
  const char* number = c.message.find("end of file") == std::string::npos ? "6202" : "6201";
  EXPECT_EQ(h.err, std::string("\nrun-time error F") + number + "\nread '" + h.dir + "flamma.dat'" + c.message + "\n");
  const auto r = h.report();
  // The message holds the temporary folder's path, so where it folds at 79 characters varies. The
  // expected records are therefore made from the stderr text itself.
  const auto m = message_records(h.err);
  // Without this stop, a report shorter than the message would put the iterator below before
  // r.begin().
  ASSERT_GE(r.size(), m.size());
  EXPECT_EQ(std::vector<std::string>(r.end() - static_cast<long>(m.size()), r.end()), m);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadRecord; a failing case is then shown by its name.
void PrintTo(const BadRecord& b, std::ostream* os) { *os << b.name; }

class BadRecords : public testing::TestWithParam<BadRecord> {};

// The message says which record and which value; it ends the report too.
TEST_P(BadRecords, NameRecordValueAndEndTheReport) {
  const BadRecord& c = GetParam();
  Host h;
  expect_read_error(h, c.input, c);
  EXPECT_FALSE(std::filesystem::exists(h.dir + "mixta.RES"));
  EXPECT_EQ(h.xl[0], -7.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, BadRecords,
    testing::Values(
        BadRecord{"XmaxBeyondTheRange", "F 0.3 0.2 1e400 0.5 1 0 0 0\n",
                  ", record 1 (geometry record 1: XMAX): '1e400' cannot be read as a real: beyond the range of a "
                  "32-bit real"},
        BadRecord{"NegativeBeyondTheRange", "F 0.3 0.2 1.0 -1e400 1 0 0 0\n",
                  ", record 1 (geometry record 1: YMAX): '-1e400' cannot be read as a real: beyond the range of a "
                  "32-bit real"},
        BadRecord{"Float32Overflow", "F 0.3 1e39 1.0 0.5 1 0 0 0\n",
                  ", record 1 (geometry record 1: YBOX): '1e39' cannot be read as a real: beyond the range of a "
                  "32-bit real"},
        BadRecord{"LineBeyondTheRange", "F 0.3 0.2 1.0 0.5 1 2 0 0\n0.5 1D400\n",
                  ", record 2 (geometry record 3: XL(2)): '1D400' cannot be read as a real: beyond the range of a "
                  "32-bit real"},
        BadRecord{"ByteOrderMark", "\xEF\xBB\xBF" "F 0.3 0.2 1.0 0.5 1 0 0 0\n",
                  ", record 1 (geometry record 1: IAXI): '\\xEF\\xBB\\xBFF' cannot be read as a logical"},
        BadRecord{"RegionLimit", "F 0.3 0.2 1.0 0.5 3 0 0 0\nF 0 0 0.5 0.5\nT 0 0 0.5 0;5\n",
                  ", record 3 (geometry record 2: YMAX(3)): '0;5' cannot be read as a real"},
        BadRecord{"CountWithAPoint", "F 0.3 0.2 1.0 0.5 1. 0 0 0\n",
                  ", record 1 (geometry record 1: NSUB): '1.' cannot be read as an integer"},
        BadRecord{"CarriageReturnInAToken", "F 0.3 0.2\r1.0 0.5 1 0 0 0\n",
                  ", record 1 (geometry record 1: YBOX): '0.2\\x0D1.0' cannot be read as a real"},
        BadRecord{"LinesEndEarly", "F 0.3 0.2 1.0 0.5 1 0 3 0\n0.1\n0.2\n",
                  " (geometry record 4: YL(3)): end of file after record 3"}),
    test_support::ByName());

// A fixture of its own, because a TEST_P runs with the values of every suite instantiated on its
// fixture, and these inputs lack the geometry record.
class BadSectionRecords : public testing::TestWithParam<BadRecord> {};

// The input sections after the geometry record name what they were reading
// too; the report ends with the message.
TEST_P(BadSectionRecords, NameRecordValueAndEndTheReport) {
  const BadRecord& c = GetParam();
  Host h;
  expect_read_error(h, "F 0.3 0.2 1.0 0.5 1 0 0 0\n" + c.input, c);
}

// These four lines become records 2 to 5, so text appended to them starts at record 6: in
// GroupNode the lines "1", "1 2 0.7 25 1" and "1 x" are records 6, 7 and 8.
const std::string kMaterial = "SOLID\nF 2 2 0 1\n0 1 1000 1\n0 0 1000 1000\n";

// '1O' and 'O.7' hold the letter O, not a zero.
INSTANTIATE_TEST_SUITE_P(
    Sections, BadSectionRecords,
    testing::Values(
        BadRecord{"MaterialCount", "SOLID\nF 2 x 0 1\n",
                  ", record 3 (MATERIAL DATA, region 1: NTE): 'x' cannot be read as an integer"},
        BadRecord{"ConductivityPair", "SOLID\nF 2 2 0 1\n0 1 1000 1O\n",
                  ", record 4 (MATERIAL DATA, region 1: COND(2)): '1O' cannot be read as a real"},
        BadRecord{"EnthalpyTableEndsEarly", "SOLID\nF 2 2 0 1\n0 1 1000 1\n0 0\n",
                  " (MATERIAL DATA, region 1: TENTH(2)): end of file after record 5"},
        BadRecord{"GroupNode", kMaterial + "1\n1 2 0.7 25 1\n1 x\n",
                  ", record 8 (NODE GROUPS: group 1: node(2)): 'x' cannot be read as an integer"},
        BadRecord{"GroupEmissivity", kMaterial + "1\n1 2 O.7 25 1\n",
                  ", record 7 (NODE GROUPS: group 1: EMIS): 'O.7' cannot be read as a real"},
        BadRecord{"FlowItemGroup", kMaterial + "0\n1\nT one\n",
                  ", record 8 (PRESCRIBED FLOW BOUNDARY: item 1: node group): 'one' cannot be read as an integer"},
        BadRecord{"VoidCount", kMaterial + "0\n0\nVOID\ntwo\n",
                  ", record 9 (VOIDS: NVOID): 'two' cannot be read as an integer"}),
    test_support::ByName());

}  // namespace
}  // namespace flamma_test
