// libFuzzer target: one EIGSOLVE call through the exported routine on a
// problem of order N <= 8 that the input gives, every array at exactly the
// size the host provides. A crash or a sanitizer finding fails the run; so
// does a call that accepts a real it reads that is not finite (an entry of
// the upper triangle of A or B unless only the workspace is asked for,
// ABSTOL, VL or VU of range 'V'), and an illegal-value refusal that writes
// anything but INFO. Finite inputs whose solution overflows are left to
// LAPACK: whatever INFO and results it gives pass.
//
// Input: byte 1 gives N (-1 to 8), byte 2 the job and range codes, bytes 3
// and 4 IL and IU, byte 5 the workspace, byte 6 whether B is made
// diagonally dominant; then VL, VU, ABSTOL and the upper triangles of A and
// B, column by column, each a value (see Reader::value()). Missing bytes
// read as 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "norva_eigsol.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size, at = 0;

  std::uint8_t byte() { return at < size ? data[at++] : 0; }

  // A special value, a small multiple of 1/16, or the next 8 bytes as a
  // 64-bit real.
  double value() {
    static const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::max(),
                                     -std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::denorm_min(),
                                     -0.0,
                                     1e300,
                                     -1e300,
                                     1e150,
                                     1e-300};
    const std::uint8_t c = byte();
    if (c < 0x20) return special[c % std::size(special)];
    if (c < 0xe0) return (static_cast<int>(c) - 0x80) / 16.0;
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= static_cast<std::uint64_t>(byte()) << (8 * k);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
};

bool upper_not_finite(const std::vector<double>& a, int n) {
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= j; ++i)
      if (!std::isfinite(a[static_cast<std::size_t>(j) * n + i])) return true;
  return false;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  const std::int32_t n = in.byte() % 10 - 1;
  const std::uint8_t codes = in.byte();
  const std::int32_t job = codes % 3, range = codes / 3 % 3;
  std::int32_t il = in.byte() % 11 - 1, iu = in.byte() % 11 - 1;
  const std::uint8_t workspace = in.byte();
  const bool dominant = in.byte() % 2 == 0;
  double vl = in.value(), vu = in.value(), abstol = in.value();

  const std::size_t k = static_cast<std::size_t>(std::max(n, 1));
  std::vector<double> a(k * k), b(k * k);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) {
      a[static_cast<std::size_t>(j) * n + i] = in.value();
      b[static_cast<std::size_t>(j) * n + i] = in.value();
    }
  }
  if (dominant) {  // symmetric positive definite unless an entry is huge or not finite
    for (int j = 0; j < n; ++j) {
      double sum = 1.0;
      for (int i = 0; i < n; ++i) sum += std::fabs(b[static_cast<std::size_t>(std::max(i, j)) * n + std::min(i, j)]);
      b[static_cast<std::size_t>(j) * n + j] += sum;
    }
  }
  const std::int32_t least = std::max(1, 8 * std::max(n, 0));
  std::int32_t lwork = least;
  switch (workspace % 4) {
    case 1: lwork = 35 * least / 8 + 1; break;
    case 2: lwork = -1; break;
    case 3: lwork = least - 1 - workspace / 4 % 3; break;
    default: break;
  }
  // Z has N columns, which covers every range.
  std::vector<double> w(k, -7.0), z(k * k, -7.0), work(static_cast<std::size_t>(std::max(lwork, 1)), -7.0);
  std::vector<std::int32_t> iwork(5 * k), ifail(k);
  const std::vector<double> a0 = a, b0 = b, w0 = w, z0 = z;
  std::int32_t m = -99, info = -999;
  const std::int32_t dialog = 0, control = 0;
  EIGSOLVE(&job, &range, &n, a.data(), b.data(), &vl, &vu, &il, &iu, &abstol, &m, w.data(), z.data(), work.data(),
           &lwork, iwork.data(), ifail.data(), &info, &dialog, &control);

  const bool interval = range != 0 && range != 1;
  const bool not_finite = (interval && (!std::isfinite(vl) || !std::isfinite(vu))) || !std::isfinite(abstol) ||
                          (n > 0 && lwork != -1 && (upper_not_finite(a0, n) || upper_not_finite(b0, n)));
  // A refusal of the checks leaves M unwritten; a negative INFO with M
  // written comes from the eigen-solution itself (its own workspace check
  // with range 'V', or a reduced matrix that overflowed), after the checks.
  const bool refused = info < 0 && m == -99;
  if (not_finite && !refused) std::abort();  // a value that is not finite accepted
  if (refused && (!same_bits(a, a0) || !same_bits(b, b0) || !same_bits(w, w0) || !same_bits(z, z0)))
    std::abort();  // a refusal that wrote an output
  return 0;
}
