// The host's chain: FLAMMACALC on the sample section, then SECTRES of the
// real NORVA_SECTION library on what FLAMMACALC returned (one slice of
// THIST, the third grid, the curve set with its reference strengths as the
// first two columns of a 20 by 20 table, the line arrays, FACTOR3 1) gives
// the resistances that FLAMMACALC evaluated at that print time.
#include <cstring>

#include "norva_section.h"
#include "tests/section/resistance_report.h"
#include "tests/support/shared_library.h"
#include "tests/thermal/thermal_fixtures.h"

namespace flamma_test {
namespace {

using flamma::state;

struct Results {
  float RMPS, RMPSP, AXTF, AXCF;
};

std::uint32_t bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

void expect_same_bits(const Results& got, float rmps, float rmpsp, float axtf, float axcf, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(bits(got.RMPS), bits(rmps)) << got.RMPS << " " << rmps;
  EXPECT_EQ(bits(got.RMPSP), bits(rmpsp)) << got.RMPSP << " " << rmpsp;
  EXPECT_EQ(bits(got.AXTF), bits(axtf)) << got.AXTF << " " << axtf;
  EXPECT_EQ(bits(got.AXCF), bits(axcf)) << got.AXCF << " " << axcf;
}

TEST(Chain, SectresOnFlammacalcOutputsGivesTheReportedResistances) {
  const test_support::SharedLibrary lib(NORVA_SECTION_PATH);
  ASSERT_TRUE(lib.loaded()) << lib.error();
  auto* sectres = reinterpret_cast<decltype(&SECTRES)>(lib.symbol("SECTRES"));
  ASSERT_NE(sectres, nullptr);

  Host h;
  h.i_sec = 10;
  h.input(file_text(FLAMMA_SAMPLE_DAT));
  h.call(0.5f);
  ASSERT_EQ(h.err, "");
  const auto reported = resistance_groups(h.report());
  ASSERT_EQ(reported.size(), 12u);  // print times 1 to 11, then the closing check

  std::vector<float> rroom(20 * 20, 0.0f);
  std::copy(h.rroom.begin(), h.rroom.end(), rroom.begin());
  const std::vector<std::int16_t> folder = folder_arg(h.dir);
  std::int16_t nxc = static_cast<std::int16_t>(state().lines.IX - 1), nyc = static_cast<std::int16_t>(state().lines.IY - 1);
  const std::int16_t mode = 2;
  const float factor3 = 1.0f;
  Results r{};
  for (int k = 1; k <= 11; ++k) {
    r = {-1.0f, -1.0f, -1.0f, -1.0f};
    sectres(folder.data(), &nxc, &nyc, h.seg3.data(), h.thist.data() + (k - 1) * 90 * 90, &r.RMPS, &r.RMPSP,
            &r.AXTF, &r.AXCF, &mode, h.tcomp.data(), h.ttens.data(), h.kcomp.data(), h.ktens.data(), rroom.data(),
            h.ncurve.data(), h.xl.data(), h.yl.data(), &factor3);
    const auto mixta = resistance_groups(read_records(h.dir + "mixta.res"));
    ASSERT_EQ(mixta.size(), 1u) << "print time " << k;
    EXPECT_EQ(mixta[0].text, reported[k - 1].text) << "print time " << k;
  }
  EXPECT_GT(r.AXTF, 0.0f);
  // Print time 11 to the last bit: the evaluation MIXTA_MAT holds last and
  // the second run of the closing check.
  const flamma::SegmentGrids& g = state().grids;
  expect_same_bits(r, g.RMPS, g.RMPSP, g.AXTF, g.AXCF, "evaluation at print time 11");
  const flamma::ClosingCheck& c = state().closing;
  expect_same_bits(r, c.RMPS, c.RMPSP, c.AXTF, c.AXCF, "closing check");
}

}  // namespace
}  // namespace flamma_test
