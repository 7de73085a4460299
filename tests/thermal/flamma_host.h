// A minimal host for the FLAMMACALC tests: a fresh folder per case, the host
// arrays at their shapes, and readers for the files the call leaves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flamma.h"
#include "tests/support/temp_folder.h"

namespace flamma_test {

// The whole content of a file ("" when it cannot be read).
inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::vector<std::string> read_records(const std::string& path) {
  const std::string all = file_text(path);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t end = all.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(all.substr(at));
      break;
    }
    lines.push_back(all.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The records that a run-time error message on stderr ("\nline\nline\n")
// ends the report with: each line in the free form, 79 characters a record.
inline std::vector<std::string> message_records(const std::string& err) {
  std::vector<std::string> records;
  std::size_t at = err.empty() || err[0] != '\n' ? 0 : 1;
  while (at < err.size()) {
    std::size_t end = err.find('\n', at);
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(at, end - at);
    for (std::size_t k = 0; k < line.size() || k == 0; k += 79) records.push_back(" " + line.substr(k, 79));
    at = end + 1;
  }
  return records;
}

// The input sections that follow the geometry record, for a section whose
// `solid` regions (those not fictitious) each take one plain material: no
// node groups, no flow boundary, no voids.
inline std::string after_geometry(int solid = 1) {
  std::string s;
  for (int i = 0; i < solid; ++i) s += "SOLID\nF 2 2 0 1\n0 1 1000 1\n0 0 1000 1000\n";
  return s + "0\n0\nNO VOIDS\n";
}

inline std::vector<std::int16_t> folder_arg(const std::string& folder) {
  std::vector<std::int16_t> f(200, ' ');
  for (std::size_t i = 0; i < folder.size() && i < 200; ++i) f[i] = static_cast<unsigned char>(folder[i]);
  return f;
}

struct Host {
  test_support::TempFolder folder{"flamma_test"};
  std::string dir = folder.str();  // ends with '/'
  std::vector<float> thist = std::vector<float>(90 * 90 * 82, -7.0f);
  std::vector<std::int16_t> seg1 = std::vector<std::int16_t>(89 * 89, -7), seg2 = seg1, seg3 = seg1;
  std::vector<float> tcomp = std::vector<float>(400, -7.0f), ttens = tcomp, kcomp = tcomp, ktens = tcomp;
  std::vector<float> rroom = std::vector<float>(40, -7.0f);
  std::vector<std::int16_t> ncurve = std::vector<std::int16_t>(40, -7);
  std::int16_t i_sec = 1;
  float strength[8] = {355, 355, 355, 355, 500, 30, 30, 0};
  std::vector<float> xl = std::vector<float>(90, -7.0f), yl = xl;
  std::string err;  // what the call wrote on stderr

  void input(const std::string& text) const { std::ofstream(dir + "flamma.dat", std::ios::binary) << text; }

  void call(float dre = 0.5f, const std::string* folder_override = nullptr) {
    auto folder = folder_arg(folder_override ? *folder_override : dir);
    testing::internal::CaptureStderr();
    FLAMMACALC(&dre, folder.data(), thist.data(), seg1.data(), seg2.data(), seg3.data(), nullptr, tcomp.data(),
               ttens.data(), kcomp.data(), ktens.data(), rroom.data(), ncurve.data(), &i_sec, strength, xl.data(),
               yl.data());
    err = testing::internal::GetCapturedStderr();
  }

  std::vector<std::string> report() const { return read_records(dir + "flamma.res"); }
  std::vector<std::string> transfer() const { return read_records(dir + "mixta.RES"); }
};

}  // namespace flamma_test
