// Input beyond the tables of the thermal program, and input that would leave
// the rest of "flamma.dat" misread: each ends the call with a line in the
// report and on stderr, every file closed and no output argument written.
#include <algorithm>

#include "thermal/flamma_state.h"
#include "thermal_fixtures.h"
#include "tests/support/test_names.h"

namespace flamma_test {
namespace {

// Feeds the thermal program input that breaks one of its rules and compares the refusal with the
// exact wording expected, row by row from one table. Most rows start from a small valid section
// and replace only the parts that the rule concerns, so a refusal can be traced to them; the
// print-time row keeps the section and raises DRE instead. The parameterized test hands a row's
// section and DRE to expect_refused, then searches the report lines that come back. A separate
// test covers the opposite case, DRE values that must produce no error output.
struct Refused {
  const char* name;
  Section section;
  std::string message;  // the refusal line
  // In hours. Print times lie 0.05 h apart and include time 0, so 0.5 gives 11 of them, well
  // inside the 82 that the history holds, and a row that keeps this value cannot be refused for
  // its print times.
  float dre = 0.5f;
  // Empty means there is no such line to look for. It comes after dre in the aggregate, so a row
  // that sets it has to spell out dre as well.
  std::string before = "";  // a report line written before the refusal
};

// The section is taken by value, so the shared constants stay unchanged and calls can be nested:
// the FlowNodes row replaces groups in an inner call and flow in the outer one.
Section with(Section s, std::string Section::*part, const std::string& text) {
  s.*part = text;
  return s;
}

// Builds a node list that repeats node 1, which is enough where only the length matters. With 290
// entries, the longest list a group may have, three flow items on that group add up to 290, 580
// and 870 nodes: the second just reaches the limit of 580 and the third is refused.
std::string nodes_of_one(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "1 ";
  return s + "\n";
}

// Has to stay above kOneTriangle, which copies it during static initialization; objects in one
// source file are initialized in the order of their definitions.
const Section kSmall = small_section();

// The small section with further node groups (a record and a node list
// each) after its fire group, and a VOIDS section of `voids` void records.
Section with_void(const std::string& groups, const std::string& records, int voids = 1) {
  Section s = kSmall;
  // A group takes two lines, so half the newlines is the number of groups. Four newlines give 2
  // further groups and a total of 3. A group without nodes still needs its blank line, as in "2 0
  // 0.8 10 1\n\n", or the count would come out one too low.
  const auto more = std::count(groups.begin(), groups.end(), '\n') / 2;
  // The fire group is number 1, so the groups passed in must be numbered from 2 upwards without a
  // gap.
  s.groups = std::to_string(1 + more) + "\n1 3 0.8 10 1\n1 4 7\n" + groups;
  // The last newline is added here, so records are passed without one; voids must equal the number
  // of records in the text.
  s.voids = "VOID\n" + std::to_string(voids) + "\n" + records + "\n";
  return s;
}

// A node list of count nodes alternating between a and b.
std::string alternating(int count, int a, int b) {
  // Even positions hold a, so an odd count ends on a and closes the contour, while an even count
  // ends on b. In VoidSegments, 150 nodes from 1 to 4 join 150 nodes from 4 back to 1: 149 + 149 =
  // 298 segments. In VoidBoundaryNodes, 203 nodes close on node 1, which counts once, leaving 202.
  std::string s;
  for (int i = 0; i < count; ++i) s += std::to_string(i % 2 == 0 ? a : b) + " ";
  return s + "\n";
}
// The last number of the geometry record is the triangle count, here 1, so a row built on this
// only supplies the triangle's three corners and its region. The mesh has 3 by 3 lines, hence the
// nodes 1..9 in the messages.
const Section kOneTriangle = with(kSmall, &Section::geometry, "F 0.1 0.1 0.2 0.2 1 0 0 1\n");

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Refused. Without it, a failing row would be printed as raw bytes.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class InputRefusals : public testing::TestWithParam<Refused> {};

TEST_P(InputRefusals, EndTheCallWithALineInReportAndStderr) {
  const Refused& c = GetParam();
  const auto r = expect_refused(c.section, c.dre, c.message);
  if (!c.before.empty()) {
    // find_line returns r.size() when the line is missing, so that case fails. Comparing with the
    // last index also rejects a match on the final line, since the refusal has to come after it.
    EXPECT_LT(find_line(r, c.before), r.size() - 1) << c.before;
  }
}

// Limits are mostly tested one past the maximum, such as 91 of 90 or 21 of 20, so a bound that is
// off by one shows up. DRE = 4.1 gives 4.1 / 0.05 + 1 = 83 print times. Where input breaks two
// limits, the message fixes which check comes first: the 298 segments of VoidSegments would also
// exceed the 200 boundary nodes.
INSTANTIATE_TEST_SUITE_P(
    Thermal, InputRefusals,
    testing::Values(
        Refused{"MaterialPoints", with(kSmall, &Section::materials, "SOLID\nF 91 2 0 1\n"),
                "MATERIAL DATA: region 1 has 91 conductivity points (NTC), at most 90"},
        Refused{"MaterialCounts", with(kSmall, &Section::materials, "SOLID\nF 1 2 0 1\n"),
                "MATERIAL DATA: region 1 has NTC = 1, NTE = 2, NQE = 0", 0.5f,
                "     PROGRAM TERMINATED WHEN READING MATERIAL INPUT"},
        Refused{"HeatTableOfOnePoint", with(kSmall, &Section::materials, "SOLID\nF 2 2 1 1\n"),
                "MATERIAL DATA: region 1 has NTC = 2, NTE = 2, NQE = 1", 0.5f, "NTC=  2  NTE=  2  NQE=  1"},
        Refused{"TriangleCount", with(kSmall, &Section::geometry, "F 0.1 0.1 0.2 0.2 1 0 0 91\n"),
                "TRIANGULAR ELEMENTS: 91 triangles (NTRI), at most 90"},
        Refused{"TriangleNode", with(kOneTriangle, &Section::triangles, "10 2 1 1\n"),
                "TRIANGULAR ELEMENTS: triangle 1 has corner 1 at node 10, outside 1..9"},
        Refused{"TriangleRegion", with(kOneTriangle, &Section::triangles, "4 2 1 2\n"),
                "TRIANGULAR ELEMENTS: triangle 1 has region 2, outside 1..1"},
        Refused{"TriangleBeyondBand", with(kOneTriangle, &Section::triangles, "9 2 1 1\n"),
                "TRIANGULAR ELEMENTS: triangle 1 has corners 1 and 3 at nodes 9 and 1, 8 node numbers apart; the "
                "conduction band holds at most 4"},
        Refused{"TriangleWithoutHypotenuse", with(kOneTriangle, &Section::triangles, "4 1 2 1\n"),
                "TRIANGULAR ELEMENTS: triangle 1 has corners 1 and 2 at nodes 4 and 1 on one mesh line", 0.5f,
                "    4    1    2         1"},
        Refused{"GroupCount", with(kSmall, &Section::groups, "21\n"),
                "NODE GROUPS: 21 groups (NGROUP), at most 20"},
        Refused{"GroupNodes", with(kSmall, &Section::groups, "1\n1 291 0.8 10 1\n"),
                "NODE GROUPS: group 1 has 291 nodes, at most 290"},
        Refused{"GroupNodeNumber", with(kSmall, &Section::groups, "1\n1 3 0.8 10 1\n1 4 10\n"),
                "NODE GROUPS: group 1: node 3 of its list is 10, outside 1..9"},
        Refused{"GroupNumberedOutOfOrder", with(kSmall, &Section::groups, "2\n1 2 0.8 10 1\n1 4\n3 2 0.8 10 1\n4 7\n"),
                "NODE GROUPS: group 2 is numbered 3; the groups must be numbered 1, 2, 3, ... in order"},
        Refused{"FlowItems", with(kSmall, &Section::flow, "21\n"),
                "PRESCRIBED FLOW BOUNDARY: 21 flow items (NFB), at most 20"},
        Refused{"FlowNodes",
                with(with(kSmall, &Section::groups, "1\n1 290 0.8 10 1\n" + nodes_of_one(290)), &Section::flow,
                     "3\nT 1\nT 1\nF 1\n"),
                "PRESCRIBED FLOW BOUNDARY: item 3 brings the flow-item nodes to 870, at most 580"},
        Refused{"FlowGroupUndefined", with(kSmall, &Section::flow, "1\nT 2\n"),
                "PRESCRIBED FLOW BOUNDARY: item 1 names node group 2, which is not defined (1 groups)"},
        Refused{"FlowGroupOfOneNode",
                with(with(kSmall, &Section::groups, "1\n1 1 0.8 10 1\n1\n"), &Section::flow, "1\nT 1\n"),
                "PRESCRIBED FLOW BOUNDARY: item 1: node group 1 has 1 nodes; a flow boundary needs at least 2"},
        Refused{"PrintTimesBeyondHistory", kSmall,
                "TIME: DRE = 4.1 h gives 83 print times; the temperature history holds 82", 4.1f},
        Refused{"VoidCount", with(kSmall, &Section::voids, "VOID\n3\n"), "VOIDS: 3 voids (NVOID), at most 2",
                0.5f, " NUMBER OF VOIDS= 3"},
        Refused{"VoidGroupAfterTheFourPositions", with_void("2 5 0.8 10 1\n1 4 5 2 1\n", "F F 2 2 2 2 2"),
                "VOIDS: void 1 names node group 2 after its 4 group positions; a void is bounded by at most 4 "
                "node groups"},
        Refused{"VoidFirstGroupPositionZero", with_void("2 5 0.8 10 1\n1 4 5 2 1\n", "F F 0 2 0 0"),
                "VOIDS: void 1 has no node group in its first group position"},
        Refused{"VoidGroupUndefined", with_void("2 5 0.8 10 1\n1 4 5 2 1\n", "F F 2 3 0 0"),
                "VOIDS: void 1, group position 2: node group 3 is not defined (2 groups)"},
        Refused{"VoidGroupWithoutNodes", with_void("2 0 0.8 10 1\n\n", "F F 2 0 0 0"),
                "VOIDS: void 1, node group 2 has no nodes"},
        Refused{"VoidGroupsNotJoined", with_void("2 2 0.8 10 1\n1 4\n3 3 0.8 10 1\n5 2 1\n", "F F 2 3 0 0"),
                "VOIDS: void 1, node group 3 begins at node 5, not at node 4 where node group 2 ends; the groups "
                "of a void must join into one chain",
                0.5f, " VOID NUMBER 1 IS SURROUNDED BY THE FOLLOWING NODE GROUP(S)  2  3"},
        Refused{"VoidClosedContourNotClosed", with_void("2 3 0.8 10 1\n1 4 5\n", "F F 2 0 0 0"),
                "VOIDS: void 1 has no symmetry flag, so its contour must close on its first node 1, but it ends "
                "at node 5"},
        Refused{"VoidWithoutSegment", with_void("2 1 0.8 10 1\n1\n", "F T 2 0 0 0"),
                "VOIDS: void 1 has no segment: its node groups have one node each"},
        Refused{"VoidSegments",
                with_void("2 150 0.8 10 1\n" + alternating(150, 1, 4) + "3 150 0.8 10 1\n" + alternating(150, 4, 1),
                          "F F 2 3 0 0"),
                "VOIDS: void 1 has 298 segments, at most 290"},
        Refused{"VoidBoundaryNodes", with_void("2 203 0.8 10 1\n" + alternating(203, 1, 4), "F F 2 0 0 0"),
                "VOIDS: void 1 brings the boundary nodes of the voids to 202, at most 200"},
        Refused{"VoidBoundaryNodesOfTheSecondVoid",
                with_void("2 151 0.8 10 1\n" + alternating(151, 1, 4) + "3 53 0.8 10 1\n" + alternating(53, 4, 5),
                          "F F 2 0 0 0\nT F 3 0 0 0", 2),
                "VOIDS: void 2 brings the boundary nodes of the voids to 203, at most 200"},
        Refused{"VoidEmissivityZero", with_void("2 5 0 10 1\n1 4 5 2 1\n", "F F 2 0 0 0"),
                "VOIDS: void 1, node group 2 has the emissivity 0; the walls of a void need an emissivity above 0"},
        Refused{"VoidEmissivityBelowZero", with_void("2 5 -0.5 10 1\n1 4 5 2 1\n", "F F 2 0 0 0"),
                "VOIDS: void 1, node group 2 has the emissivity -0.5"},
        Refused{"VoidSegmentAreaZero", with_void("2 4 0.8 10 1\n1 4 4 1\n", "F F 2 0 0 0"),
                "VOIDS: void 1, segment 2 (node group 2, nodes 4 to 4) has the area 0; a void wall needs a segment "
                "area other than 0"},
        // Two faces of one slit with emissivity 2: the second pivot of the
        // radiosity balance is exactly 0.
        Refused{"VoidZeroPivot", with_void("2 3 2 10 1\n1 4 1\n", "F F 2 0 0 0"),
                "VOIDS: void 1: the radiation exchange cannot be solved: the pivot of segment 2 is 0"}),
    test_support::ByName());

TEST(InputRefusals, DreOfZeroOrBelowIsNotRefused) {
  for (float dre : {0.0f, -0.5f}) {
    // A new host for each value keeps error output from the first call out of the second check.
    Host h;
    h.input(small_section().text());
    h.call(dre);
    EXPECT_EQ(h.err, "") << dre;
  }
}

}  // namespace
}  // namespace flamma_test
