// The sample host reads the geometry record itself for ORN_MESH: on every
// record FLAMMACALC accepts it must read the same values (the host then
// prints "agree"), and what the library refuses it refuses too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_names.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct HostRun {
  int status = -1;
  std::string out, err;
};

// Runs the sample host on a folder holding flamma.dat with content.
HostRun run_host(const std::string& content) {
  char tmpl[] = "/tmp/sample_host_test_XXXXXX";
  const std::string dir = std::string(mkdtemp(tmpl)) + "/";
  std::ofstream(dir + "flamma.dat", std::ios::binary) << content;
  const std::string cmd = std::string("'") + SAMPLE_HOST_PATH + "' '" + dir + "' 0.5 >'" + dir + "out.txt' 2>'" + dir +
                          "err.txt'";
  HostRun r;
  const int rc = std::system(cmd.c_str());
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = slurp(dir + "out.txt");
  r.err = slurp(dir + "err.txt");
  std::filesystem::remove_all(dir);
  return r;
}

struct Case {
  const char* name;
  std::string input;
};

// The sections of "flamma.dat" after the geometry record: one plain material
// for each of the `solid` regions (those not fictitious), no node groups, no
// flow boundary, no voids.
std::string after_geometry(int solid = 1) {
  std::string s;
  for (int i = 0; i < solid; ++i) s += "SOLID\nF 2 2 0 1\n0 1 1000 1\n0 0 1000 1000\n";
  return s + "0\n0\nNO VOIDS\n";
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AcceptedRecords : public testing::TestWithParam<Case> {};

TEST_P(AcceptedRecords, HostAndLibraryMeshTheSameLines) {
  const HostRun r = run_host(GetParam().input);
  EXPECT_NE(r.out.find("FLAMMACALC and ORN_MESH lines: agree"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("run-time error"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    SampleHost, AcceptedRecords,
    testing::Values(
        Case{"SampleSection", slurp(SAMPLE_SECTION_PATH)},
        // A value across character 1100 of a record, and a value whose
        // last characters count.
        Case{"LongRecord", "F" + std::string(1096, ' ') + "0.3 0.2 1.0 0.5 1 0 0 0\n" + after_geometry()},
        Case{"LongValue", "F 0." + std::string(80, '0') + "3e80 0.2 1.0 0.5 1 0 0 0\n" + after_geometry()},
        // Rounded through a 64-bit value first, this would become 1.0.
        Case{"RoundedOnceTo32Bits", "F 0.3 0.2 1.0000000596046447753906251 0.5 1 0 0 0\n" + after_geometry()},
        Case{"NullsSlashAndRepeats", "F,0.3,0.2,2*1.0,,/\n" + after_geometry()},
        Case{"RegionsOverSeveralRecords",
             "F 0.3 0.2 1.0 0.5 3 1 1 0\nF 0.2 0.0\n0.5 0.5 T 0.6 0.1 0.8 0.3\n0.45\n0.25\n" + after_geometry(2)},
        Case{"TabsCrLfAndTextAfterTheLastSection",
             "F\t0.3\t0.2\t1.0\t0.5\t1\t1\t0\t0\r\n0.45\r\n" + after_geometry() + "VOID NOT READ"},
        Case{"QuotedPartOfALogical", "F'x y' 0.3 0.2 1.0 0.5 2 0 0 0\n.TRUE. 0.2 0.1 0.7 0.4\n" + after_geometry()},
        Case{"ExponentsAndSigns", "F +3D-1 0.2E0 1.0 +.5 1 0 0 0\n" + after_geometry()},
        Case{"UnderflowToZero", "F 0.3 0.2 1.0 0.5 1 2 0 0\n1e-50 0.45\n" + after_geometry()},
        Case{"RestOfARecordSkipped", "F 0.3 0.2 1.0 0.5 1 1 0 0 9 9 junk\n0.45 junk\n" + after_geometry()},
        Case{"NullLogicalIsTrue", ",0.3 0.2 1.0 0.5 1 1 0 0\n0.1\n" + after_geometry()}),
    test_support::ByName());

class RefusedRecords : public testing::TestWithParam<Case> {};

TEST_P(RefusedRecords, HostRefusesWhatTheLibraryRefuses) {
  const HostRun r = run_host(GetParam().input);
  EXPECT_NE(r.err.find("run-time error F"), std::string::npos) << r.err;  // FLAMMACALC
  EXPECT_NE(r.err.find("sample_host: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the record is not meshed"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("ORN_MESH:"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    SampleHost, RefusedRecords,
    testing::Values(Case{"BeyondThe32BitRange", "F 0.3 0.2 1e39 0.5 1 0 0 0\n"},
                    Case{"NotANumber", "F NaN 0.2 1.0 0.5 1 0 0 0\n"},
                    Case{"TooLong", "F 0." + std::string(150, '0') + "3 0.2 1.0 0.5 1 0 0 0\n"},
                    Case{"ZeroStep", "F 0 0.2 1.0 0.5 1 0 0 0\n"},
                    Case{"CountBeyondThe32BitRange", "F 0.3 0.2 1.0 0.5 1 0 0 -21474836480\n"},
                    Case{"EndsEarly", "F 0.3 0.2 1.0\n"}),
    test_support::ByName());

}  // namespace
