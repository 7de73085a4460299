// Reading back the result groups of the resistance core from a report.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace flamma_test {

// One "RESISTANCE CAPACITY OF THE SECTION:" group, its G12.6 values read
// back (six significant digits).
struct ReportedResistance {
  double RMPSP = 0, RMPS = 0, AXTF = 0, AXCF = 0;
  std::string text;  // the four value records as they stand
};

// Every result group of the report, in order.
inline std::vector<ReportedResistance> resistance_groups(const std::vector<std::string>& report) {
  std::vector<ReportedResistance> groups;
  const char* const labels[] = {"   Positive plastic moment =     ", "   Negative plastic moment =     ",
                                "   Normal tension force =        ", "   Normal compression force =    "};
  for (std::size_t i = 0; i + 5 < report.size(); ++i) {
    if (report[i] != "RESISTANCE CAPACITY OF THE SECTION:") continue;
    ReportedResistance g;
    double* values[] = {&g.RMPSP, &g.RMPS, &g.AXTF, &g.AXCF};
    for (int v = 0; v < 4; ++v) {
      const std::string& line = report[i + 2 + v];
      if (line.compare(0, 33, labels[v]) != 0) return groups;  // not a group of the core
      *values[v] = std::strtod(line.substr(33, 12).c_str(), nullptr);
      g.text += line + "\n";
    }
    groups.push_back(g);
  }
  return groups;
}

}  // namespace flamma_test
