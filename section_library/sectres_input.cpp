// SECTRES's inputs: the refusal of arguments beyond the library's tables or
// not finite where they are read, and the echo of the section to "mixta.res"
// with the copies of the curve set.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/number_text.h"
#include "section_library/section_state.h"

namespace norva {

using resistance::curve_index;
using textrec::Format;
using textrec::Role;
using textrec::span;

namespace {

const Format kCellRow("(1X,42(I2,1X))");
const Format kTemperatureRow("(1X,42(F6.2,1X))");
const Format kCurveRow("(1X,20(F8.2,1X))");

std::string number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

// Writes the refusal to "mixta.res" and to stderr and ends the call as a
// run-time error does; the place is an argument of the call.
[[noreturn]] void refuse(SectionState& s, const std::string& why) {
  textrec::refuse_call(s.files, "SECTRES", "SECTRES REFUSED: " + why);
}

void check_count(SectionState& s, const char* argument, std::int16_t value, const char* what) {
  if (value < 1 || value > resistance::kMaxCells)
    refuse(s, std::string(argument) + " = " + std::to_string(value) + ": " + what + " MUST BE 1 TO " +
                  std::to_string(resistance::kMaxCells));
}

// Lines 1..n of one direction must increase (a cell without width, or a
// coordinate that is not a number, is refused).
void check_lines(SectionState& s, const char* argument, const char* name, const float* lines, int n) {
  for (int i = 1; i < n; ++i) {
    if (lines[i] > lines[i - 1]) continue;
    const std::string at = std::string(name) + "(" + std::to_string(i + 1) + ") = " + number(lines[i]);
    const std::string before = std::string(name) + "(" + std::to_string(i) + ") = " + number(lines[i - 1]);
    refuse(s, std::string(argument) + ", " + at + " IS NOT ABOVE " + before + ": LINES MUST INCREASE");
  }
}

// A line coordinate that is infinite: only the first line may be -Inf and
// the last +Inf once the lines increase (NaNs fail that check).
void check_finite_lines(SectionState& s, const char* argument, const char* name, const float* lines, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(lines[i]))
      refuse(s, std::string(argument) + ", " + name + "(" + std::to_string(i + 1) + ") = " +
                    textrec::number_text(lines[i]) + ": LINES MUST BE FINITE");
}

std::string pair(int first, int second) { return "(" + std::to_string(first) + ", " + std::to_string(second) + ")"; }

// The node temperatures of every cell with a material: a NaN, or corners of
// opposite infinities, would give the cell a temperature that is not a
// number. An infinite temperature alone lies beyond the curves.
void check_temperatures(SectionState& s, const SectresArgs& a, int nxc, int nyc) {
  for (int j = 1; j <= nyc; ++j) {
    for (int i = 1; i <= nxc; ++i) {
      if (a.SEG_INDEX[(j - 1) * nxc + (i - 1)] == 0) continue;
      const int corners[4][2] = {{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}};
      int hot = 0, cold = 0;  // the corners at +Inf and at -Inf, if any
      for (int k = 0; k < 4; ++k) {
        const float t = a.TFIELD[(corners[k][1] - 1) * kLines + (corners[k][0] - 1)];
        if (std::isnan(t))
          refuse(s, "ARGUMENT 5, TFIELD" + pair(corners[k][0], corners[k][1]) + " = NaN AT CELL " + pair(i, j) +
                        ": TEMPERATURES MUST BE NUMBERS");
        if (std::isinf(t)) (t > 0 ? hot : cold) = k + 1;
      }
      if (hot != 0 && cold != 0)
        refuse(s, "ARGUMENT 5, TFIELD" + pair(corners[hot - 1][0], corners[hot - 1][1]) + " = Inf AND TFIELD" +
                      pair(corners[cold - 1][0], corners[cold - 1][1]) + " = -Inf AT CELL " + pair(i, j) +
                      ": THE CELL'S TEMPERATURE IS NOT A NUMBER");
    }
  }
}

// What MATRES reads of the materials in the grid: of a curve with n points
// its first n temperatures and factors and, when n > 0, its reference
// strength.
void check_curves(SectionState& s, const SectresArgs& a, int nxc, int nyc) {
  bool used[kMaterials + 1] = {};
  for (int c = 0; c < nxc * nyc; ++c) used[a.SEG_INDEX[c]] = true;
  auto check = [&](const char* argument, const char* name, const float* table, int m, int column,
                   const std::string& what) {
    const float v = table[curve_index(m, column)];
    if (!std::isfinite(v))
      refuse(s, std::string(argument) + ", " + name + pair(m, column) + " = " + textrec::number_text(v) + ", " +
                    what + " OF MATERIAL " + std::to_string(m) + ": A CURVE IN USE MUST BE FINITE");
  };
  const struct {
    const char* argument;
    const char* name;
    const float* table;
    int curve;
  } points[] = {{"ARGUMENT 11", "TCOMP", a.TCOMP, 1},
                {"ARGUMENT 12", "TTENS", a.TTENS, 2},
                {"ARGUMENT 13", "KCOMP", a.KCOMP, 1},
                {"ARGUMENT 14", "KTENS", a.KTENS, 2}};
  for (const auto& t : points)
    for (int m = 1; m <= kMaterials; ++m)
      for (int p = 1; used[m] && p <= a.NCURVE[curve_index(m, t.curve)]; ++p)
        check(t.argument, t.name, t.table, m, p, "POINT " + std::to_string(p));
  for (int c = 1; c <= 2; ++c)
    for (int m = 1; m <= kMaterials; ++m)
      if (used[m] && a.NCURVE[curve_index(m, c)] > 0)
        check("ARGUMENT 15", "RROOM", a.RROOM, m, c, "THE REFERENCE STRENGTH OF CURVE " + std::to_string(c));
}

}  // namespace

void check_arguments(SectionState& s, const SectresArgs& a) {
  const void* const pointers[] = {a.FOLDER, a.NXC,   a.NYC,   a.SEG_INDEX, a.TFIELD, a.RMPS,  a.RMPSP,
                                  a.AXTF,   a.AXCF,  a.MODE,  a.TCOMP,     a.TTENS,  a.KCOMP, a.KTENS,
                                  a.RROOM,  a.NCURVE, a.XMECH, a.YMECH,    a.FACTOR3};
  for (int n = 0; n < 19; ++n)
    if (pointers[n] == nullptr) refuse(s, "ARGUMENT " + std::to_string(n + 1) + " IS A NULL POINTER");

  check_count(s, "ARGUMENT 2, NXC", *a.NXC, "CELL COLUMNS");
  check_count(s, "ARGUMENT 3, NYC", *a.NYC, "CELL ROWS");
  const int nxc = *a.NXC, nyc = *a.NYC;

  for (int j = 1; j <= nyc; ++j) {
    for (int i = 1; i <= nxc; ++i) {
      const int m = a.SEG_INDEX[(j - 1) * nxc + (i - 1)];
      if (m < 0 || m > kMaterials)
        refuse(s, "ARGUMENT 4, SEG_INDEX OF CELL (" + std::to_string(i) + ", " + std::to_string(j) +
                      ") = " + std::to_string(m) + ": MATERIAL NUMBERS MUST BE 0 TO " + std::to_string(kMaterials));
    }
  }

  for (int c = 1; c <= 2; ++c) {
    for (int m = 1; m <= kMaterials; ++m) {
      const int n = a.NCURVE[curve_index(m, c)];
      if (n < 0 || n > kPoints)
        refuse(s, "ARGUMENT 16, NCURVE(" + std::to_string(m) + ", " + std::to_string(c) + ") = " +
                      std::to_string(n) + ": POINTS PER CURVE MUST BE 0 TO " + std::to_string(kPoints));
    }
  }

  check_lines(s, "ARGUMENT 17", "XMECH", a.XMECH, nxc + 1);
  check_lines(s, "ARGUMENT 18", "YMECH", a.YMECH, nyc + 1);
  check_finite_lines(s, "ARGUMENT 17", "XMECH", a.XMECH, nxc + 1);
  check_finite_lines(s, "ARGUMENT 18", "YMECH", a.YMECH, nyc + 1);

  check_temperatures(s, a, nxc, nyc);
  check_curves(s, a, nxc, nyc);
  if (!std::isfinite(*a.FACTOR3))
    refuse(s, "ARGUMENT 19, FACTOR3 = " + textrec::number_text(*a.FACTOR3) +
                  ": THE FACTOR OF MATERIAL 3 MUST BE FINITE");
}

void echo_inputs(SectionState& s, const SectresArgs& a) {
  textrec::FileTable& f = s.files;
  SectionCopies& c = s.copies;
  const int nxc = *a.NXC, nyc = *a.NYC;

  f.write_free(Role::Report, s.folder.full());
  f.write_free(Role::Report, *a.NXC, *a.NYC, *a.RMPS, *a.MODE, *a.RMPS, *a.RMPSP, *a.AXTF, *a.AXCF);

  // The material index, top row first.
  for (int j = nyc; j >= 1; --j) f.write(Role::Report, kCellRow, span(a.SEG_INDEX + (j - 1) * nxc, nxc));

  // The temperatures of x-lines 1..42 on y-lines 1..42, one x-line a record.
  float row[kEchoLines];
  for (int i = 1; i <= kEchoLines; ++i) {
    for (int j = 1; j <= kEchoLines; ++j) row[j - 1] = a.TFIELD[(j - 1) * kLines + (i - 1)];
    f.write(Role::Report, kTemperatureRow, span(row, kEchoLines));
  }

  // The curve set, material by material, copied as it is echoed.
  auto echo_row = [&](float* copy, const float* host, int m, bool scaled) {
    float values[kPoints];
    for (int p = 1; p <= kPoints; ++p) {
      const float v = host[curve_index(m, p)];
      copy[curve_index(m, p)] = scaled ? static_cast<float>(static_cast<double>(v) * *a.FACTOR3) : v;
      values[p - 1] = copy[curve_index(m, p)];
    }
    f.write(Role::Report, kCurveRow, span(values, kPoints));
  };
  for (int m = 1; m <= kMaterials; ++m) {
    for (int k = 1; k <= 2; ++k) c.NCURVE[curve_index(m, k)] = a.NCURVE[curve_index(m, k)];
    f.write_free(Role::Report, c.NCURVE[curve_index(m, 1)], c.NCURVE[curve_index(m, 2)]);
    const bool material3 = m == 3;
    echo_row(c.TCOMP, a.TCOMP, m, false);
    echo_row(c.TTENS, a.TTENS, m, false);
    echo_row(c.KCOMP, a.KCOMP, m, material3);
    echo_row(c.KTENS, a.KTENS, m, material3);
    echo_row(c.RROOM, a.RROOM, m, false);
  }
}

}  // namespace norva
