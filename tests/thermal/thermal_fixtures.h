// Small "flamma.dat" sections for the thermal tests, and readers for the
// records that a refusal leaves at the end of the report.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "flamma_host.h"
#include "thermal/flamma_state.h"

namespace flamma_test {

// A section description, one part per input section of "flamma.dat".
struct Section {
  std::string geometry;
  std::string materials;
  std::string triangles;
  std::string groups;
  std::string flow;
  std::string voids = "NO VOIDS\n";
  std::string text() const { return geometry + materials + triangles + groups + flow + voids; }
};

// One material: name record, counts and thickness, then the tables.
inline std::string material(const std::string& name, bool kconst, const std::string& conductivity, int ntc,
                            const std::string& enthalpy, int nte, const std::string& heat = "", int nqe = 0,
                            const std::string& thickness = "1.0") {
  std::string s = name + "\n" + (kconst ? "T " : "F ") + std::to_string(ntc) + " " + std::to_string(nte) + " " +
                  std::to_string(nqe) + " " + thickness + "\n" + conductivity + "\n" + enthalpy + "\n";
  if (nqe >= 2) s += heat + "\n";
  return s;
}

// A plane square of 3 by 3 lines (0, 0.1, 0.2), one material, the bottom
// face (nodes 1, 4, 7) exposed to the fire.
inline Section small_section() {
  Section s;
  s.geometry = "F 0.1 0.1 0.2 0.2 1 0 0 0\n";
  s.materials = material("SOLID", false, "0 1 1000 1", 2, "0 0 1000 1000", 2);
  s.groups = "1\n1 3 0.8 10 1\n1 4 7\n";
  s.flow = "1\nT 1\n";
  return s;
}

// The text of the last records of a report, leading blanks of free-form
// records removed and the records joined: a long free-form line continues on
// further records.
inline std::string tail_text(const std::vector<std::string>& report, std::size_t records) {
  std::string s;
  const std::size_t from = report.size() > records ? report.size() - records : 0;
  for (std::size_t i = from; i < report.size(); ++i) s += report[i].empty() ? "" : report[i].substr(1);
  return s;
}

// Index of the first record equal to line at or after from; report.size() when none.
inline std::size_t find_line(const std::vector<std::string>& report, const std::string& line, std::size_t from = 0) {
  return static_cast<std::size_t>(std::find(report.begin() + std::min(from, report.size()), report.end(), line) -
                                  report.begin());
}

// Runs the section and checks that the call ended with message: on stderr,
// at the end of the report, every file closed and THIST not written.
// Returns the report.
inline std::vector<std::string> expect_refused(const Section& section, float dre, const std::string& message) {
  Host h;
  h.input(section.text());
  h.call(dre);
  EXPECT_NE(h.err.find(message), std::string::npos) << h.err;
  const auto r = h.report();
  EXPECT_NE(tail_text(r, 3).find(message), std::string::npos) << tail_text(r, 3);
  EXPECT_FALSE(flamma::state().files.is_open(textrec::Role::Report));
  EXPECT_FALSE(flamma::state().files.is_open(textrec::Role::Input));
  EXPECT_EQ(h.thist[0], -7.0f);
  return r;
}

}  // namespace flamma_test
