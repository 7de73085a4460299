// libFuzzer target: one FLAMMACALC call on a mutated "flamma.dat", through
// the exported routine, so that every input section the library reads is in
// reach. A crash, a sanitizer finding or a file left open fails the run.
// (An input that only takes long, a section whose explicit time step is
// tiny, is no finding: scripts/ci-fuzz lets such units time out and goes on.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "flamma.h"
#include "fuzz_folder.h"

namespace {

// The host's arrays at the shapes FLAMMACALC writes.
struct HostArrays {
  std::vector<float> thist = std::vector<float>(90 * 90 * 82);
  std::vector<std::int16_t> seg1 = std::vector<std::int16_t>(89 * 89), seg2 = seg1, seg3 = seg1;
  std::vector<float> tcomp = std::vector<float>(400), ttens = tcomp, kcomp = tcomp, ktens = tcomp;
  std::vector<float> rroom = std::vector<float>(40);
  std::vector<std::int16_t> ncurve = std::vector<std::int16_t>(40);
  std::int16_t i_sec = 10;
  float strength[8] = {355, 355, 355, 355, 500, 30, 25, 0};
  std::vector<float> xl = std::vector<float>(90), yl = xl;
  std::int16_t folder[200];
};

HostArrays& host() {
  static HostArrays* h = [] {
    auto* a = new HostArrays;
    const std::string& dir = fuzz::folder();
    for (std::size_t i = 0; i < 200; ++i)
      a->folder[i] = i < dir.size() ? static_cast<unsigned char>(dir[i]) : ' ';
    return a;
  }();
  return *h;
}

// A small section run before every input: the library keeps what a call
// read (a null value in the next file leaves it), so that each input meets
// the same state and a finding replays from its file alone.
const char kReset[] =
    "F 0.1 0.1 0.2 0.2 1 0 0 0\nSOLID\nF 2 2 0 1.0\n0 1 1000 1\n0 0 1000 1000\n1\n1 3 0.8 10 1\n1 4 7\n1\nT 1\n"
    "NO VOIDS\n";

void call(HostArrays& h, const std::uint8_t* data, std::size_t size) {
  fuzz::write_file(fuzz::folder() + "flamma.dat", data, size);
  const int free_fd = fuzz::lowest_free_fd();
  // Two print times: the time run, its report and the history are in reach,
  // while a section whose time step is small stays quick enough to fuzz.
  const float dre = 0.05f;
  FLAMMACALC(&dre, h.folder, h.thist.data(), h.seg1.data(), h.seg2.data(), h.seg3.data(), nullptr, h.tcomp.data(),
             h.ttens.data(), h.kcomp.data(), h.ktens.data(), h.rroom.data(), h.ncurve.data(), &h.i_sec, h.strength,
             h.xl.data(), h.yl.data());
  if (fuzz::lowest_free_fd() > free_fd) std::abort();  // the call left a file open
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HostArrays& h = host();
  call(h, reinterpret_cast<const std::uint8_t*>(kReset), sizeof kReset - 1);
  call(h, data, size);
  return 0;
}
