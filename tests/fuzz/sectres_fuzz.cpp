// libFuzzer target: one SECTRES call through the exported routine, on a
// section of up to 12 by 12 cells whose arrays the input edits. A crash, a
// sanitizer finding or a file left open fails the run; so does a refusal
// that writes an output argument, and a call that accepts a real it reads
// that is not finite (a NaN temperature at a corner of a cell with a
// material or corners of opposite infinities, a value of a curve of a
// material in the grid, FACTOR3, a line in use).
//
// Input: byte 1 gives NXC, byte 2 NYC (1 to 12 each), byte 3 MODE; then
// edits of 7 bytes each: what (byte 1), two indices (bytes 2 and 3) and a
// value (bytes 4 to 7, see value()).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "norva_section.h"

namespace {

constexpr int kL = NORVA_SECTION_LINES;
constexpr int kMaterials = 20;
int at(int m, int p) { return (p - 1) * kMaterials + (m - 1); }

const float kTemps[13] = {20, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
const float kSteel[13] = {1, 1, 1, 1, 1, 0.78f, 0.47f, 0.23f, 0.11f, 0.06f, 0.04f, 0.02f, 0};
const float kConcrete[13] = {1, 1, 0.95f, 0.85f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f, 0.08f, 0.04f, 0.01f, 0};

// The section before the edits: steel (materials 1 and 3) and concrete
// (material 2, no tension) in bands of rows, a field from 20 to about
// 1100 degC, lines 0.05 apart.
struct Section {
  std::int16_t folder[200];
  std::int16_t nxc = 1, nyc = 1, mode = 2;
  std::vector<std::int16_t> seg;
  std::vector<float> tfield = std::vector<float>(kL * kL);
  float out[4] = {};  // RMPS, RMPSP, AXTF, AXCF
  std::vector<float> tcomp = std::vector<float>(400), ttens = tcomp, kcomp = tcomp, ktens = tcomp, rroom = tcomp;
  std::vector<std::int16_t> ncurve = std::vector<std::int16_t>(40);
  std::vector<float> x = std::vector<float>(kL), y = x;
  float factor3 = 0.8f;

  Section(int columns, int rows, int mode_code) : nxc(columns), nyc(rows), mode(mode_code) {
    const std::string& dir = fuzz::folder();
    for (std::size_t i = 0; i < 200; ++i) folder[i] = i < dir.size() ? static_cast<unsigned char>(dir[i]) : ' ';
    seg.resize(static_cast<std::size_t>(nxc * nyc));
    for (int j = 1; j <= nyc; ++j)
      for (int i = 1; i <= nxc; ++i) seg[(j - 1) * nxc + (i - 1)] = static_cast<std::int16_t>(1 + (j - 1) % 3);
    for (int j = 0; j < kL; ++j)
      for (int i = 0; i < kL; ++i) tfield[j * kL + i] = 20.0f + 90.0f * static_cast<float>(std::abs(i - j) % 13);
    for (int m = 1; m <= 3; ++m) {
      const float* k = m == 2 ? kConcrete : kSteel;
      for (int p = 1; p <= 13; ++p) {
        tcomp[at(m, p)] = ttens[at(m, p)] = kTemps[p - 1];
        kcomp[at(m, p)] = k[p - 1];
        ktens[at(m, p)] = m == 2 ? 0.0f : k[p - 1];
      }
      rroom[at(m, 1)] = m == 2 ? 30.0f : 355.0f;
      rroom[at(m, 2)] = m == 2 ? 0.0f : 355.0f;
      ncurve[at(m, 1)] = ncurve[at(m, 2)] = 13;
    }
    for (int i = 0; i < kL; ++i) x[i] = y[i] = 0.05f * static_cast<float>(i);
    const float sentinel[4] = {-1.0f, -2.0f, -3.0f, -4.0f};
    std::memcpy(out, sentinel, sizeof out);
  }

  void call() {
    SECTRES(folder, &nxc, &nyc, seg.data(), tfield.data(), &out[0], &out[1], &out[2], &out[3], &mode, tcomp.data(),
            ttens.data(), kcomp.data(), ktens.data(), rroom.data(), ncurve.data(), x.data(), y.data(), &factor3);
  }
};

// A value of 4 bytes: mostly a special or a plain temperature-like number,
// else the bytes themselves as a 32-bit real.
float value(const std::uint8_t* v) {
  static const float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::max(),
                                  -std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(),
                                  0.0f,
                                  -0.0f,
                                  1e30f,
                                  -1e30f,
                                  1200.0f,
                                  19.999f};
  switch (v[0] % 4) {
    case 0:
      return special[v[1] % std::size(special)];
    case 1:
      return static_cast<float>(static_cast<std::int16_t>(v[1] | v[2] << 8)) / 16.0f;
    default: {
      const std::uint32_t bits = static_cast<std::uint32_t>(v[1]) | static_cast<std::uint32_t>(v[2]) << 8 |
                                 static_cast<std::uint32_t>(v[3]) << 16 | static_cast<std::uint32_t>(v[0]) << 24;
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
  }
}

void edit(Section& s, const std::uint8_t* e) {
  const int i = e[1], j = e[2];
  const float v = value(e + 3);
  const int m = i % kMaterials + 1, p = j % 20 + 1;
  const auto small = static_cast<std::int16_t>(e[3] % 23 - 1);  // -1 to 21: a little beyond the tables
  switch (e[0] % 12) {
    case 0: s.seg[static_cast<std::size_t>((i | j << 8) % (s.nxc * s.nyc))] = small; break;
    case 1: s.tfield[(j % kL) * kL + i % kL] = v; break;
    case 2: s.tcomp[at(m, p)] = v; break;
    case 3: s.ttens[at(m, p)] = v; break;
    case 4: s.kcomp[at(m, p)] = v; break;
    case 5: s.ktens[at(m, p)] = v; break;
    case 6: s.rroom[at(m, p)] = v; break;
    case 7: s.ncurve[at(m, j % 2 + 1)] = small; break;
    case 8: s.x[i % kL] = v; break;
    case 9: s.y[i % kL] = v; break;
    case 10: s.factor3 = v; break;
    default:  // a block of nodes at one temperature
      for (int jj = j % 14; jj < j % 14 + 1 + e[3] % 4; ++jj)
        for (int ii = i % 14; ii < i % 14 + 1 + e[4] % 4; ++ii) s.tfield[jj * kL + ii] = v;
      break;
  }
}

// Whether the evaluation would read a real that is not finite, by the rules
// of the library's header (only where the grid's own arguments are within
// the tables: otherwise the call is refused for them anyway).
bool reads_a_value_that_is_not_finite(const Section& s) {
  for (int i = 0; i <= s.nxc; ++i)
    if (!std::isfinite(s.x[i])) return true;
  for (int j = 0; j <= s.nyc; ++j)
    if (!std::isfinite(s.y[j])) return true;
  if (!std::isfinite(s.factor3)) return true;
  bool used[kMaterials + 1] = {};
  for (int j = 1; j <= s.nyc; ++j) {
    for (int i = 1; i <= s.nxc; ++i) {
      const int m = s.seg[(j - 1) * s.nxc + (i - 1)];
      if (m < 1 || m > kMaterials) continue;
      used[m] = true;
      bool hot = false, cold = false;
      for (const int node : {(j - 1) * kL + i - 1, (j - 1) * kL + i, j * kL + i - 1, j * kL + i}) {
        const float t = s.tfield[node];
        if (std::isnan(t)) return true;
        hot = hot || t == std::numeric_limits<float>::infinity();
        cold = cold || t == -std::numeric_limits<float>::infinity();
      }
      if (hot && cold) return true;
    }
  }
  for (int m = 1; m <= kMaterials; ++m) {
    for (int c = 1; used[m] && c <= 2; ++c) {
      const int n = s.ncurve[at(m, c)];
      if (n < 1 || n > 20) continue;
      if (!std::isfinite(s.rroom[at(m, c)])) return true;
      const float* t = c == 1 ? s.tcomp.data() : s.ttens.data();
      const float* k = c == 1 ? s.kcomp.data() : s.ktens.data();
      for (int p = 1; p <= n; ++p)
        if (!std::isfinite(t[at(m, p)]) || !std::isfinite(k[at(m, p)])) return true;
    }
  }
  return false;
}

bool report_holds_a_refusal() {
  std::ifstream in(fuzz::folder() + "mixta.res", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.find("SECTRES REFUSED") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Section s(1 + data[0] % 12, 1 + data[1] % 12, data[2] % 3);
  for (std::size_t k = 3; k + 7 <= size; k += 7) edit(s, data + k);
  const bool must_refuse = reads_a_value_that_is_not_finite(s);
  float before[4];
  std::memcpy(before, s.out, sizeof before);

  const int free_fd = fuzz::lowest_free_fd();
  s.call();
  if (fuzz::lowest_free_fd() > free_fd) std::abort();  // the call left a file open
  const bool refused = report_holds_a_refusal();
  if (must_refuse && !refused) std::abort();  // a value that is not finite accepted
  if (refused && std::memcmp(before, s.out, sizeof before) != 0) std::abort();  // a refusal wrote an output
  return 0;
}
