// A host of SECTRES for the tests: every array at its shape, by default a
// steel rectangle of NXC by NYC cells of 0.1 by 0.1, material 1 of strength
// 100, at 20 degC; and the records of "mixta.res".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "norva_section.h"
#include "tests/support/temp_folder.h"

namespace sectres_test {

constexpr int kL = NORVA_SECTION_LINES;
// Material m and point (or curve) p count from 1, with 20 materials to a column: at(7, 2) is 1 *
// 20 + 6 = 26.
inline int at(int m, int p) { return (p - 1) * 20 + (m - 1); }

inline const float kTemps[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
// Paired with kTemps by position. Points 6 and 7 hold 0.78 at 500 and 0.47 at 600, so linear
// interpolation gives 0.625 at 550.
inline const float kSteel[13] = {1, 1, 1, 1, 1, 0.78f, 0.47f, 0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0};

// Binary mode keeps the CR LF pairs on which the text is split. A file that cannot be opened gives
// no records.
inline std::vector<std::string> read_records(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = ss.str();
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = all.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(all.substr(from, end - from));
  if (from < all.size()) lines.push_back(all.substr(from));
  return lines;
}

// The four results start at -1 to -4, so a test can tell when a call has left them unwritten.
struct Host {
  test_support::TempFolder folder{"sectres_test"};
  std::string dir = folder.str();
  std::int16_t nxc = 2, nyc = 3, mode = 2;
  std::vector<std::int16_t> seg;
  std::vector<float> tfield = std::vector<float>(kL * kL, 20.0f);
  float rmps = -1.0f, rmpsp = -2.0f, axtf = -3.0f, axcf = -4.0f;
  std::vector<float> tcomp = std::vector<float>(400, 0.0f), ttens = tcomp, kcomp = tcomp, ktens = tcomp, rroom = tcomp;
  std::vector<std::int16_t> ncurve = std::vector<std::int16_t>(40, 0);
  std::vector<float> x = std::vector<float>(kL, 0.0f), y = x;
  float factor3 = 1.0f;
  std::string err;

  Host() {
    steel(1, 100.0f);
    for (int i = 0; i < kL; ++i) x[i] = y[i] = 0.1f * static_cast<float>(i);
    seg.assign(nxc * nyc, 1);
  }

  void steel(int m, float f) {
    for (int p = 1; p <= 13; ++p) {
      tcomp[at(m, p)] = ttens[at(m, p)] = kTemps[p - 1];
      kcomp[at(m, p)] = ktens[at(m, p)] = kSteel[p - 1];
    }
    rroom[at(m, 1)] = rroom[at(m, 2)] = f;
    ncurve[at(m, 1)] = ncurve[at(m, 2)] = 13;
  }
  // A zero or negative product still leaves one entry in seg, so there is always an element to
  // point at.
  void cells(std::int16_t columns, std::int16_t rows, std::int16_t m) {
    nxc = columns;
    nyc = rows;
    seg.assign(static_cast<std::size_t>(std::max(1, columns * rows)), m);
  }

  // A null tfield_override selects the host's own field, so a null pointer never reaches SECTRES
  // this way. dir may hold at most 200 characters; the rest of the folder argument stays blank.
  void call(const float* tfield_override = nullptr) {
    std::vector<std::int16_t> folder(200, ' ');
    for (std::size_t i = 0; i < dir.size(); ++i) folder[i] = static_cast<unsigned char>(dir[i]);
    testing::internal::CaptureStderr();
    SECTRES(folder.data(), &nxc, &nyc, seg.data(), tfield_override ? tfield_override : tfield.data(), &rmps, &rmpsp,
            &axtf, &axcf, &mode, tcomp.data(), ttens.data(), kcomp.data(), ktens.data(), rroom.data(),
            ncurve.data(), x.data(), y.data(), &factor3);
    err = testing::internal::GetCapturedStderr();
  }
  std::vector<std::string> records() const { return read_records(dir + "mixta.res"); }
};

}  // namespace sectres_test
