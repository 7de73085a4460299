// The conduction matrix on the columns its elements fill, against the plain
// full-band form of the assembly and of the product: on random meshes with
// triangles the band and K T agree bit for bit.
#include <cmath>
#include <cstring>
#include <random>

#include "thermal/flamma_state.h"
#include "thermal/table_interpolate.h"
#include "thermal_fixtures.h"

namespace flamma_test {
namespace {

using flamma::state;

// The plain form: every column cleared, every entry of a row summed.
struct FullBand {
  // Number of nodes, and columns kept per row. Only the lower half of the symmetric matrix is
  // stored: entry (i, j) holds K(i, i - nb + j), so column nb is the diagonal. With nb = 4, K(7,
  // 5) is in row 7, column 2.
  int nn, nb;
  std::vector<float> b;
  FullBand(int nn_, int nb_) : nn(nn_), nb(nb_), b(static_cast<std::size_t>(nn_) * nb_, 0.0f) {}
  float& at(int i, int j) { return b[static_cast<std::size_t>(j - 1) * nn + (i - 1)]; }
  // Adds in double but rounds to float after each term, so the order of the add calls affects the
  // last bits.
  void add(int i, int j, double v) { at(i, j) = static_cast<float>(static_cast<double>(at(i, j)) + v); }

  // Rectangles go in before triangles. Both conductivities are local copies that live across the
  // loops, so a value a call leaves untouched carries over to the next element.
  void assemble(flamma::FlammaState& s, float rect_k, float triangle_k) {
    flamma::Workspace& w = s.ws;
    std::fill(b.begin(), b.end(), 0.0f);
    for (int e = 1; e <= s.lines.NE; ++e) {
      const int r = w.EREG()[e];
      if (s.geometry.LFICT[r]) continue;
      int n[4];
      for (int m = 0; m < 4; ++m) n[m] = w.ENOD()(m + 1, e);
      flamma::ELEMENT_CONDUCTIVITY(s.materials, w.TNODE()[n[0]], w.TNODE()[n[1]], w.TNODE()[n[2]], w.TNODE()[n[3]],
                                   w.TMAX()[n[0]], w.TMAX()[n[1]], w.TMAX()[n[2]], w.TMAX()[n[3]], r, rect_k);
      double c[4];
      for (int m = 0; m < 4; ++m) c[m] = static_cast<double>(w.ECOEF()(m + 1, e)) * rect_k;
      // The diagonal takes c[0]; c[1] couples a node to the one numbered just before it, c[2] and
      // c[3] couple across to the other pair. For nodes 1, 2, 6, 7 these are the columns nb - 1,
      // then nb - 5, then nb - 4 and nb - 6.
      for (int m = 0; m < 4; ++m) add(n[m], nb, c[0]);
      add(n[1], nb - 1, c[1]);
      add(n[3], nb - 1, c[1]);
      add(n[2], nb + n[0] - n[2], c[2]);
      add(n[3], nb + n[1] - n[3], c[2]);
      add(n[2], nb + n[1] - n[2], c[3]);
      add(n[3], nb + n[0] - n[3], c[3]);
    }
    const flamma::TriangleTable& t = s.triangles;
    for (int k = 0; k < s.geometry.NTRI; ++k) {
      const int r = t.TREG[k];
      const int n1 = t.TNOD[k][0], n2 = t.TNOD[k][1], n3 = t.TNOD[k][2];
      flamma::RealArray temp = s.materials.KCONST[r] ? w.TMAX() : w.TNODE();
      const float mean = static_cast<float>((static_cast<double>(temp[n1]) + temp[n2] + temp[n3]) *
                                            static_cast<double>(0.33333334f));
      flamma::TABLE_INTERPOLATE(&s.materials.TCOND[0][0], &s.materials.COND[0][0], 90, r, mean, triangle_k);
      const float ka = static_cast<float>(static_cast<double>(t.TCOEF1[k]) * triangle_k);
      const float kb = static_cast<float>(static_cast<double>(t.TCOEF2[k]) * triangle_k);
      // n3 is the right-angle corner. Its leg to n1 carries kb and its leg to n2 carries ka; n1
      // and n2 are not coupled directly, and each row's contributions cancel in sum.
      add(n1, nb, kb);
      add(n2, nb, ka);
      add(n3, nb, static_cast<double>(kb) + ka);
      // Only the lower half exists, so a leg's entry belongs to the row of its higher node number.
      // With n1 = 4 and n3 = 9, d1 is -5 and the entry goes to row 9, column nb - 5.
      const int d1 = n1 - n3, d2 = n2 - n3;
      if (d1 > 0) add(n1, nb - d1, -static_cast<double>(kb));
      if (d1 < 0) add(n3, nb + d1, -static_cast<double>(kb));
      if (d2 > 0) add(n2, nb - d2, -static_cast<double>(ka));
      if (d2 < 0) add(n3, nb + d2, -static_cast<double>(ka));
    }
  }

  // K times x from the stored half, 1-based: first row i up to the diagonal, then K(i + d, i) from
  // the rows below, standing in for the upper half by symmetry.
  std::vector<float> times(const std::vector<float>& x) {
    std::vector<float> y(nn + 1);
    for (int i = 1; i <= nn; ++i) {
      double sum = 0.0;
      for (int j = 1; j <= nb; ++j)
        if (i - nb + j >= 1) sum += static_cast<double>(at(i, j)) * x[i - nb + j];
      y[i] = static_cast<float>(sum);
      // The second half starts from the rounded float, not the double sum; the bitwise comparison
      // depends on this intermediate rounding.
      sum = y[i];
      for (int d = 1; d <= std::min(nn - i, nb - 1); ++d) sum += static_cast<double>(at(i + d, nb - d)) * x[i + d];
      y[i] = static_cast<float>(sum);
    }
    return y;
  }
};

// A random section: 3 to 12 lines per direction at uneven spacings, regions
// of two materials (one keeping its conductivity), a fictitious one, and
// triangles in the fictitious cells, each in one of the four orientations.
Section random_section(std::mt19937& rng) {
  std::uniform_int_distribution<int> lines(3, 12);
  const int nx = lines(rng), ny = lines(rng);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto coordinates = [&](int n) {
    std::vector<double> c = {0.0};
    for (int i = 1; i < n; ++i) c.push_back(c.back() + 0.005 + 0.03 * unit(rng));
    return c;
  };
  const auto x = coordinates(nx), y = coordinates(ny);
  auto join = [](const std::vector<double>& v) {
    std::string s;
    for (double c : v) s += std::to_string(c) + " ";
    return s + "\n";
  };
  Section s;
  const int ix = nx - 2, iy = ny - 2;  // inner lines listed
  const double xa = x[nx / 3], ya = y[ny / 3], xb = x[(2 * nx) / 3], yb = y[(2 * ny) / 3];
  // The triangle count is not known yet, so the text NTRI holds its place until the triangles are
  // made.
  s.geometry = "F 1 1 " + std::to_string(x.back()) + " " + std::to_string(y.back()) + " 3 " + std::to_string(ix) +
               " " + std::to_string(iy) + " NTRI\n" + "F 0 0 " + std::to_string(xb) + " " + std::to_string(yb) +
               "\nT " + std::to_string(xa) + " " + std::to_string(ya) + " " + std::to_string(x.back()) + " " +
               std::to_string(y.back()) + "\n" + join({x.begin() + 1, x.end() - 1}) +
               join({y.begin() + 1, y.end() - 1});
  s.materials = material("STEEL", false, "0 54 400 40 800 27 1200 27", 4, "0 0 1000 1500000", 2) +
                material("CONCRETE", true, "0 2 300 1.3 700 0.8 1100 0.6", 4, "0 0 1000 600000", 2);
  // Triangles over one column of cells of the fictitious region 3 (x from
  // xa, y from ya), one to three cells high: their vertical legs couple
  // nodes that no rectangle couples.
  std::string tri;
  int count = 0;
  std::uniform_int_distribution<int> corner(0, 3), cells(1, 3);
  for (int i = 1; i < nx && count < 20; ++i) {
    for (int j = 1; j < ny && count < 20; ++j) {
      // Cut off so that the triangle ends at the last line: with ny = 5 and j = 4 it is one cell
      // high.
      const int high = std::min(cells(rng), ny - j);
      if (x[i - 1] < xa - 1e-9 || y[j - 1] < ya - 1e-9 || unit(rng) < 0.5) continue;
      auto node = [ny](int a, int b) { return (a - 1) * ny + b; };
      const int c = corner(rng);  // the right-angle corner
      // Bit 0 of c picks the right-hand line, bit 1 the upper one. With ny = 6, i = 2, j = 3, high
      // = 2 and c = 1 the nodes are 9, 17 and 15: the vertical leg spans 2, filling column nb - 2.
      const int ci = i + (c & 1), cj = (c >> 1) ? j + high : j;
      const int oi = ci == i ? i + 1 : i, oj = cj == j ? j + high : j;
      tri += std::to_string(node(oi, cj)) + " " + std::to_string(node(ci, oj)) + " " + std::to_string(node(ci, cj)) +
             " " + std::to_string(1 + (count % 2)) + "\n";
      ++count;
    }
  }
  s.geometry.replace(s.geometry.find("NTRI"), 4, std::to_string(count));
  s.triangles = tri;
  s.groups = "0\n";
  s.flow = "0\n";
  return s;
}

TEST(ConductionMatrix, FilledColumnsAgreeWithTheFullBandBitForBit) {
  // The seed fixes the engine's numbers, but the distributions are left to the standard library,
  // so meshes can differ between platforms.
  std::mt19937 rng(20240611);
  int widest = 0;  // most columns filled in a round
  for (int round = 0; round < 12; ++round) {
    Host h;
    h.input(random_section(rng).text());
    // This call leaves the mesh and its coefficients in state(), which the rest of the round works
    // on directly.
    h.call(0.0f);
    ASSERT_EQ(h.err, "") << round;
    flamma::FlammaState& s = state();
    flamma::Workspace& w = s.ws;
    const int nn = s.lines.NN, nb = s.lines.NB;
    // Temperatures across and beyond the tables, highest temperatures above them.
    std::uniform_real_distribution<float> temperature(-50.0f, 1300.0f), rise(0.0f, 300.0f);
    for (int n = 1; n <= nn; ++n) {
      w.TNODE()[n] = temperature(rng);
      w.TMAX()[n] = w.TNODE()[n] + rise(rng);
    }
    FullBand full(nn, nb);
    // Takes the conductivities held in the state before ASSEMBLE_RECT runs, so both assemblies
    // start from the same values.
    full.assemble(s, s.band.rect_k, s.band.triangle_k);
    flamma::ASSEMBLE_RECT(s, nn, s.lines.NE, w.EREG(), w.ENOD(), w.ECOEF(), w.TNODE(), w.TMAX(), nb, w.BAND());
    int differ = 0;
    for (int j = 1; j <= nb; ++j)
      for (int i = 1; i <= nn; ++i)
        if (std::memcmp(&full.at(i, j), &w.BAND()(i, j), sizeof(float)) != 0) ++differ;
    widest = std::max(widest, s.band.count);
    EXPECT_EQ(differ, 0) << "round " << round << ": " << s.geometry.NTRI << " triangles, " << s.band.count
                         << " columns";

    std::vector<float> x(nn + 1);
    for (int n = 1; n <= nn; ++n) x[n] = w.TNODE()[n];
    const std::vector<float> want = full.times(x);
    flamma::BAND_TIMES_VECTOR(s, w.BAND(), w.TNODE(), w.QCOND(), nb, nn);
    for (int n = 1; n <= nn; ++n)
      ASSERT_EQ(std::memcmp(&want[n], &w.QCOND()[n], sizeof(float)), 0) << "round " << round << ", row " << n;
  }
  // Rectangles alone reach five columns: the diagonal, its neighbour and three around the next
  // line of nodes.
  EXPECT_GT(widest, 5);  // triangles filled columns that rectangles leave empty
}

TEST(ConductionMatrix, SameBandTwiceAndNoHeatFlowInAUniformField) {
  Host h;
  Section sec = small_section();
  // One region, with no inner lines listed and no triangles.
  sec.geometry = "F 0.1 0.07 0.3 0.2 1 0 0 0\n";
  h.input(sec.text());
  h.call(0.0f);
  ASSERT_EQ(h.err, "");
  flamma::FlammaState& s = state();
  flamma::Workspace& w = s.ws;
  const int nn = s.lines.NN, nb = s.lines.NB;
  for (int n = 1; n <= nn; ++n) w.TNODE()[n] = w.TMAX()[n] = 400.0f;
  // Returns a copy of the band, so that a second assembly into the same array can be compared;
  // entries left from the first would show as a difference.
  auto assemble = [&] {
    flamma::ASSEMBLE_RECT(s, nn, s.lines.NE, w.EREG(), w.ENOD(), w.ECOEF(), w.TNODE(), w.TMAX(), nb, w.BAND());
    std::vector<float> band;
    for (int j = 1; j <= nb; ++j)
      for (int i = 1; i <= nn; ++i) band.push_back(w.BAND()(i, j));
    return band;
  };
  const auto first = assemble();
  EXPECT_EQ(assemble(), first);
  flamma::BAND_TIMES_VECTOR(s, w.BAND(), w.TNODE(), w.QCOND(), nb, nn);
  for (int n = 1; n <= nn; ++n) {
    // Each row of K sums to zero up to the rounding of its entries.
    EXPECT_LE(std::fabs(w.QCOND()[n]), 400.0f * 1e-6f * w.BAND()(n, nb)) << n;
    // A band of zeros would pass the bound above, as both sides would be 0; a positive diagonal
    // rules that out.
    EXPECT_GT(w.BAND()(n, nb), 0.0f);
  }
}

}  // namespace
}  // namespace flamma_test
