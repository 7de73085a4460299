// The sample host reads the geometry record itself for ORN_MESH: on every
// record FLAMMACALC accepts it must read the same values (the host then
// prints "agree"), and what the library refuses it refuses too. What its
// help and its resistance table say is checked against what the library
// writes to "flamma.res".
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

#include "tests/support/test_names.h"

namespace {

using test_support::TempFolder;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct HostRun {
  int status = -1;
  std::string out, err;
};

// Runs the sample host with the arguments args (already quoted for the
// shell) in the folder cwd; its output goes to a folder of its own.
HostRun run_in(const std::string& cwd, const std::string& args) {
  const TempFolder streams("sample_host_streams");
  const std::string cmd = "cd '" + cwd + "' && '" + std::string(SAMPLE_HOST_PATH) + "' " + args + " >'" +
                          streams.path("out.txt") + "' 2>'" + streams.path("err.txt") + "'";
  HostRun r;
  const int rc = std::system(cmd.c_str());
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = slurp(streams.path("out.txt"));
  r.err = slurp(streams.path("err.txt"));
  return r;
}

// Runs the sample host for 0.5 h on a folder holding flamma.dat with
// content, then the check on the files it left there.
template <class Check>
HostRun run_host(const std::string& content, const std::string& more_args, Check check) {
  const TempFolder dir("sample_host_test");
  std::ofstream(dir.path("flamma.dat"), std::ios::binary) << content;
  const HostRun r = run_in(dir.str(), "'" + dir.str() + "' 0.5 " + more_args);
  check(dir);
  return r;
}

HostRun run_host(const std::string& content) {
  return run_host(content, "", [](const TempFolder&) {});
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

// ---- help, folder and resistance table -------------------------------

const std::string kNoGroups = "0\n0\nNO VOIDS\n";

// A plain material record group for a region named name.
std::string material(const std::string& name) { return name + "\nF 2 2 0 1\n0 1 1000 1\n0 0 1000 1000\n"; }

std::string help_text() {
  const TempFolder cwd("sample_host_help");
  return run_in(cwd.str(), "--help").out;
}

// The help's default of an argument: the word after "Default: " in the
// argument's description, without the full stop or comma after it.
std::string default_of(const std::string& help, const std::string& argument) {
  const std::size_t at = help.find("\n  " + argument + " ");
  const std::size_t d = help.find("Default: ", at);
  if (at == std::string::npos || d == std::string::npos) return "";
  std::istringstream in(help.substr(d + 9));
  std::string word;
  in >> word;
  while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
  return word;
}

// The help's line of strength argument Sk: kind, description and default.
struct StrengthLine {
  std::string kind, what;
  double default_value = -1.0;
};
StrengthLine strength_line(const std::string& help, int k) {
  StrengthLine s;
  for (const std::string& line : lines_of(help)) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> name) || name != "S" + std::to_string(k) || !(in >> s.kind)) continue;
    std::getline(in, s.what);
    const std::size_t d = s.what.rfind(" default ");
    if (d != std::string::npos) s.default_value = std::stod(s.what.substr(d + 9));
  }
  return s;
}

class Help : public testing::TestWithParam<const char*> {};

TEST_P(Help, NamesEveryArgumentAndRunsNothing) {
  const TempFolder cwd("sample_host_help");
  const HostRun r = run_in(cwd.str(), GetParam());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, help_text());
  EXPECT_EQ(r.out.rfind("usage: sample_host [FOLDER [DRE [I_SEC [S1 ... S8]]]]\n", 0), 0u) << r.out;
  for (const char* argument : {"FOLDER", "DRE", "I_SEC"}) EXPECT_NE(default_of(r.out, argument), "") << argument;
  for (int k = 1; k <= 8; ++k) EXPECT_GE(strength_line(r.out, k).default_value, 0.0) << "S" << k;
  EXPECT_TRUE(std::filesystem::is_empty(cwd.dir()));
}

INSTANTIATE_TEST_SUITE_P(SampleHost, Help, testing::Values("-h", "--help"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Short" : "Long");
                         });

// The strength the help assigns to a kind is the one the library gives the
// region of that name, with its default when it is not given: "flamma.res"
// lists the reference strengths of the third grid's materials, where region
// 2 (selected by section type 10) is material 2.
class StrengthOfKind : public testing::TestWithParam<int> {};

TEST_P(StrengthOfKind, IsTheOneTheHelpNames) {
  const int k = GetParam();
  const StrengthLine s = strength_line(help_text(), k);
  ASSERT_FALSE(s.kind.empty()) << "S" << k;
  const std::string section = "F 0.3 0.2 1.0 0.5 2 0 0 0\nF 0.0 0.0 0.5 0.5\n" + material("SOLID") +
                              material(s.kind) + kNoGroups;
  const bool compression_only = s.what.find("compression only") != std::string::npos;
  std::string given = "10";
  for (int j = 1; j <= 8; ++j) given += " " + std::to_string(100 + j);
  struct Run {
    std::string args;
    double expected;
    const char* what;
  };
  for (const Run& run : {Run{given, 100.0 + k, "given"}, Run{"", s.default_value, "default"}}) {
    SCOPED_TRACE(s.kind + ", " + run.what);
    std::vector<std::string> report;
    const HostRun r = run_host(section, run.args,
                               [&](const TempFolder& dir) { report = lines_of(slurp(dir.path("flamma.res"))); });
    ASSERT_EQ(r.status, 0) << r.err;
    int blocks = 0;
    double compression = -1.0, tension = -1.0;
    for (std::size_t i = 0; i < report.size(); ++i) {
      if (report[i].rfind("MATERIAL RESISTANCES AT ROOM TEMPERATURE", 0) != 0 || ++blocks != 3) continue;
      for (std::size_t j = i + 4; j < report.size() && !report[j].empty(); ++j) {
        std::istringstream in(report[j]);
        int m = 0;
        double c = 0.0, t = 0.0;
        if (in >> m >> c >> t && m == 2) compression = c, tension = t;
      }
    }
    EXPECT_DOUBLE_EQ(compression, run.expected);
    EXPECT_DOUBLE_EQ(tension, compression_only ? 0.0 : run.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(SampleHost, StrengthOfKind, testing::Range(1, 8),
                         [](const testing::TestParamInfo<int>& info) { return "S" + std::to_string(info.param); });

// Every file below cwd, as paths relative to it.
std::vector<std::string> files_below(const TempFolder& cwd) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(cwd.dir()))
    if (!e.is_directory()) files.push_back(std::filesystem::relative(e.path(), cwd.dir()).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

struct FolderCase {
  const char* name;
  const char* args;    // in the current folder, which holds the empty folder "empty"
  const char* folder;  // as the host names it
};

class FolderWithoutInput : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderWithoutInput, IsToldBeforeTheLibraryRuns) {
  const TempFolder cwd("sample_host_cwd");
  std::filesystem::create_directory(cwd.path("empty"));
  const HostRun r = run_in(cwd.str(), GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("sample_host: no flamma.dat in " + std::string(GetParam().folder) + "\n", 0), 0u) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files_below(cwd), std::vector<std::string>{});  // no flamma.dat or flamma.res created
}

INSTANTIATE_TEST_SUITE_P(SampleHost, FolderWithoutInput,
                         testing::Values(FolderCase{"DefaultFolder", "", "examples/out/"},
                                         FolderCase{"WithoutSeparator", "empty 0.5", "empty/"},
                                         FolderCase{"Missing", "missing/ 0.5 10", "missing/"}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Run without arguments from a folder that holds examples/out/flamma.dat,
// the host runs there with the defaults its help names, and leaves every
// file in that folder.
TEST(SampleHostDefaults, RunInExamplesOutWithTheDefaultsOfTheHelp) {
  const std::string help = help_text();
  ASSERT_EQ(default_of(help, "FOLDER"), "examples/out/");
  const TempFolder cwd("sample_host_cwd");
  std::filesystem::create_directories(cwd.path("examples/out"));
  std::ofstream(cwd.path("examples/out/flamma.dat"), std::ios::binary)
      << "F 0.3 0.2 1.0 0.5 1 0 0 0\n" + material("SOLID") + kNoGroups;
  const HostRun r = run_in(cwd.str(), "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("FLAMMACALC and ORN_MESH lines: agree"), std::string::npos) << r.out;
  const std::vector<std::string> expected = {"examples/out/cpth.res", "examples/out/flamma.dat",
                                             "examples/out/flamma.res", "examples/out/mixta.RES",
                                             "examples/out/mixta.res"};
  EXPECT_EQ(files_below(cwd), expected);
  // The library's own records of what it was given: DRE first in
  // "flamma.res", I_SEC in "cpth.res".
  const std::vector<std::string> report = lines_of(slurp(cwd.path("examples/out/flamma.res")));
  ASSERT_FALSE(report.empty());
  EXPECT_DOUBLE_EQ(std::stod(report[0]), std::stod(default_of(help, "DRE")));
  const std::string listing = slurp(cwd.path("examples/out/cpth.res"));
  const std::size_t at = listing.find(" I_SEC=");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(std::stoi(listing.substr(at + 7)), std::stoi(default_of(help, "I_SEC")));
}

// The table's heading names, for each column, the value of the resistance
// group of "flamma.res" it shows: at 30 minutes each column is that value
// of the group of print time 11, in kN or kN*m where the report has MN or
// MN*m.
TEST(SampleHostResistanceTable, HeadingNamesTheReportValueOfEachColumn) {
  std::vector<std::string> report;
  const HostRun r = run_host(slurp(SAMPLE_SECTION_PATH), "",
                             [&](const TempFolder& dir) { report = lines_of(slurp(dir.path("flamma.res"))); });
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = lines_of(r.out);

  std::vector<std::pair<std::string, std::string>> named;  // column, report label
  std::vector<std::string> columns, row;
  for (const std::string& line : out) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    const std::size_t q = line.find("(flamma.res: \"");
    if (q != std::string::npos && line.size() > q + 16 && line.compare(line.size() - 2, 2, "\")") == 0)
      named.emplace_back(first, line.substr(q + 14, line.size() - 2 - (q + 14)));
    if (first != "time" && first != "30.0") continue;
    std::vector<std::string>& words = first == "time" ? columns : row;  // the heading row, the row of 30 min
    words = {first};
    for (std::string w; in >> w;) words.push_back(w);
  }
  std::vector<std::string> explained;
  for (const auto& n : named) explained.push_back(n.first);
  std::sort(explained.begin(), explained.end());
  ASSERT_EQ(explained, (std::vector<std::string>{"AXCF", "AXTF", "RMPS", "RMPSP"})) << r.out;
  ASSERT_EQ(columns.size(), row.size()) << r.out;

  // The values of the resistance group of print time 11.
  std::vector<std::pair<std::string, double>> group;
  int blocks = 0;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] != "RESISTANCE CAPACITY OF THE SECTION:" || ++blocks != 11) continue;
    for (std::size_t j = i + 2; j < report.size() && !report[j].empty(); ++j) {
      const std::size_t eq = report[j].find('=');
      std::string label = report[j].substr(0, eq);
      label.erase(0, label.find_first_not_of(' '));
      label.erase(label.find_last_not_of(' ') + 1);
      group.emplace_back(label, std::stod(report[j].substr(eq + 1)));
    }
  }
  ASSERT_EQ(group.size(), 4u);

  for (const auto& [column, label] : named) {
    SCOPED_TRACE(column + " as \"" + label + "\"");
    const auto c = std::find(columns.begin(), columns.end(), column);
    ASSERT_NE(c, columns.end());
    const double shown = std::stod(row[c - columns.begin()]);
    const auto g = std::find_if(group.begin(), group.end(), [&](const auto& v) { return v.first == label; });
    ASSERT_NE(g, group.end());
    EXPECT_NEAR(shown, g->second * 1000.0, 0.05 + 1e-5 * shown);
  }
}

// The smallest file of the guide to "flamma.dat" runs through.
TEST(InputFileDoc, SmallestFileRuns) {
  const std::vector<std::string> doc = lines_of(slurp(INPUT_FILE_DOC));
  std::string file;
  auto at = std::find(doc.begin(), doc.end(), "<!-- a whole flamma.dat -->");
  ASSERT_NE(at, doc.end());
  ASSERT_TRUE(++at != doc.end() && *at == "```text");
  for (++at; at != doc.end() && *at != "```"; ++at) file += *at + "\n";
  ASSERT_NE(at, doc.end());
  const HostRun r = run_host(file);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("FLAMMACALC and ORN_MESH lines: agree"), std::string::npos) << r.out;
}

}  // namespace
