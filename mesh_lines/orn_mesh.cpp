// ORN_MESH: mesh lines and node table of a geometry record passed as
// arguments. The lines come from the shared mesh-line rule; the node on
// x-line i and y-line j is node (i-1)*IY + j.
#include "orn_mesh.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/number_text.h"
#include "thermal/mesh_line_rule.h"

namespace {

using mesh::kMaxLines;
using mesh::kMaxListed;
using mesh::kMaxRegions;
constexpr int kRows = ORN_MESH_TABLE_ROWS;

// Everything the library holds: the lines of the call. Every call starts
// from the load state (all 0), so nothing of an earlier call's lines is left.
struct MeshState {
  float xline[mesh::kRuleLines] = {};
  float yline[mesh::kRuleLines] = {};
};

MeshState g_state;

struct Args {
  std::int32_t* nnode;
  float* node_table;
  const std::int16_t* iaxi;
  const float* xbox;
  const float* ybox;
  const float* xmax;
  const float* ymax;
  std::int16_t* nsub;
  const std::int16_t* nxl;
  const std::int16_t* nyl;
  const float* sublim;
  const float* xl;
  const float* yl;
  std::int16_t* ix;
  std::int16_t* iy;
};

// A record that cannot be meshed: a line on stderr, then no node, no line
// and no row of the table.
void refuse(const Args& a, const std::string& why) {
  std::fprintf(stderr, "\nORN_MESH: %s; the record is not meshed (NNODE = 0)\n", why.c_str());
  *a.nnode = 0;
  *a.ix = 0;
  *a.iy = 0;
}

// The first value of v[0..n) that is not finite, as "NAME(i) = value", or "".
std::string not_finite(const char* name, const float* v, int n, int stride = 1, int first = 1) {
  for (int i = 0; i < n; ++i) {
    const float x = v[i * stride];
    if (!std::isfinite(x))
      return std::string(name) + "(" + std::to_string(first + i) + ") = " + textrec::number_text(x);
  }
  return {};
}

// Why the record cannot be meshed, or "" when it can be.
std::string check(const Args& a, int nsub, int nxl, int nyl, bool axisymmetric) {
  auto count = [](const char* name, int value, int limit, const char* what) {
    return std::string(name) + " = " + std::to_string(value) + ", 0 to " + std::to_string(limit) + " " + what;
  };
  if (nsub < 0 || nsub > kMaxRegions) return count("NSUB", nsub, kMaxRegions, "regions");
  if (nxl < 0 || nxl > kMaxListed) return count("NXL", nxl, kMaxListed, "x-lines");
  if (nyl < 0 || nyl > kMaxListed) return count("NYL", nyl, kMaxListed, "y-lines");
  // The arrays a count asks for must be there.
  if (nsub > 1 && a.sublim == nullptr) return "argument 13 (SUBLIM) is a null pointer";
  if ((nxl > 0 || axisymmetric) && a.xl == nullptr) return "argument 14 (XL) is a null pointer";
  if (nyl > 0 && a.yl == nullptr) return "argument 15 (YL) is a null pointer";
  // A value that is not a number is passed over by every comparison of the
  // rule, and an infinite one makes a line of its own: neither is meshed.
  const struct {
    const char* name;
    float value;
  } scalars[] = {{"XBOX", *a.xbox}, {"YBOX", *a.ybox}, {"XMAX", *a.xmax}, {"YMAX", *a.ymax}};
  for (const auto& s : scalars)
    if (!std::isfinite(s.value))
      return std::string(s.name) + " = " + textrec::number_text(s.value) + " is not a finite number";
  // No mesh has a step or an extent of 0 or below.
  for (const auto& s : scalars)
    if (!(s.value > 0.0f)) return std::string(s.name) + " = " + textrec::number_text(s.value) + " must be positive";
  std::string bad = not_finite("XL", a.xl, axisymmetric && nxl == 0 ? 1 : nxl);
  if (bad.empty()) bad = not_finite("YL", a.yl, nyl);
  static const char* const kLimits[4] = {"XMIN", "YMIN", "XMAX", "YMAX"};
  for (int c = 0; c < 4 && bad.empty() && nsub > 1; ++c)
    bad = not_finite(kLimits[c], a.sublim + 4 + c, nsub - 1, 4, 2);
  if (!bad.empty()) return bad + " is not a finite number";
  return {};
}

std::string line_failure(mesh::LineStatus status, bool x, int count) {
  const char* dir = x ? "x" : "y";
  switch (status) {
    case mesh::LineStatus::Ok:
      return count > kMaxLines ? std::to_string(count) + " " + dir + "-lines, at most " + std::to_string(kMaxLines)
                               : std::string();
    case mesh::LineStatus::ListedBelowFirst:
      return "a specified x-line lies below the start line";
    case mesh::LineStatus::NoEnd:
      return std::string("the ") + dir + "-lines do not reach " + (x ? "XMAX" : "YMAX") + " within " +
             std::to_string(mesh::kRuleLines) + " lines";
    case mesh::LineStatus::NotIncreasing:
      return std::string("the ") + dir + "-lines are not increasing";
  }
  return "unknown failure";
}

void run(const Args& a) {
  g_state = MeshState{};
  const int nsub = *a.nsub;
  const int nxl = *a.nxl;
  const int nyl = *a.nyl;
  const bool axisymmetric = *a.iaxi != 0;
  const std::string why = check(a, nsub, nxl, nyl, axisymmetric);
  if (!why.empty()) return refuse(a, why);

  // The tolerance is the quotient XMAX/10000, rounded to 32 bits, for both
  // directions.
  const float tol = static_cast<float>(static_cast<double>(*a.xmax) / 10000.0);
  // Region limits of regions 2..NSUB: columns of SUBLIM from the second on.
  const float* limits = nsub > 1 ? a.sublim + 4 : nullptr;

  const mesh::LineInput x =
      mesh::direction(true, axisymmetric ? a.xl[0] : 0.0f, *a.xbox, *a.xmax, tol, a.xl, nxl, limits, nsub - 1);
  int ix = 0;
  const mesh::LineStatus x_status = mesh::mesh_lines(x, true, g_state.xline, &ix);
  std::string failure = line_failure(x_status, true, ix);
  if (!failure.empty()) return refuse(a, failure);

  const mesh::LineInput y = mesh::direction(false, 0.0f, *a.ybox, *a.ymax, tol, a.yl, nyl, limits, nsub - 1);
  int iy = 0;
  const mesh::LineStatus y_status = mesh::mesh_lines(y, false, g_state.yline, &iy);
  failure = line_failure(y_status, false, iy);
  if (!failure.empty()) return refuse(a, failure);

  // At most 90 by 90 lines, so every node number fits the 8100 rows.
  float* number = a.node_table;
  float* xcol = a.node_table + kRows;
  float* ycol = a.node_table + 2 * kRows;
  for (int i = 0; i < ix; ++i) {
    for (int j = 0; j < iy; ++j) {
      const int row = i * iy + j;  // node number - 1
      number[row] = static_cast<float>(row + 1);
      xcol[row] = g_state.xline[i];
      ycol[row] = g_state.yline[j];
    }
  }
  *a.nnode = ix * iy;
  *a.ix = static_cast<std::int16_t>(ix);
  *a.iy = static_cast<std::int16_t>(iy);
}

}  // namespace

extern "C" ORN_MESH_API void ORN_MESH_CALL ORN_MESH(std::int32_t* nnode, float* node_table, const std::int16_t* iaxi,
                                                    const float* xbox, const float* ybox, const float* xmax,
                                                    const float* ymax, std::int16_t* nsub, const std::int16_t* nxl,
                                                    const std::int16_t* nyl, const std::int16_t* /*ntri*/,
                                                    const std::int16_t* /*subkind*/, const float* sublim,
                                                    const float* xl, const float* yl, std::int16_t* ix,
                                                    std::int16_t* iy) {
  // NSUB = 0 becomes 1 in every case, whatever else is missing.
  if (nsub != nullptr && *nsub == 0) *nsub = 1;
  try {
    const void* const required[] = {nnode, node_table, iaxi, xbox, ybox, xmax, ymax, nsub, nxl, nyl, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, ix, iy};
    static const char* const kNames[] = {"NNODE", "NODE_TABLE", "IAXI", "XBOX", "YBOX", "XMAX", "YMAX", "NSUB",
                                         "NXL",   "NYL",        "",     "",     "",     "",     "",     "IX",
                                         "IY"};
    bool present = true;
    for (int i = 0; i < 17; ++i) {
      if (kNames[i][0] == '\0' || required[i] != nullptr) continue;
      std::fprintf(stderr, "\nORN_MESH: argument %d (%s) is a null pointer; nothing is meshed\n", i + 1, kNames[i]);
      present = false;
    }
    if (!present) {
      // The counts are written when they can be, so that the host sees no
      // mesh rather than an earlier one.
      if (nnode != nullptr) *nnode = 0;
      if (ix != nullptr) *ix = 0;
      if (iy != nullptr) *iy = 0;
      return;
    }
    run(Args{nnode, node_table, iaxi, xbox, ybox, xmax, ymax, nsub, nxl, nyl, sublim, xl, yl, ix, iy});
  } catch (...) {
    // Only the messages' strings can throw (out of memory); the host then
    // sees a record that was not meshed.
    if (nnode != nullptr) *nnode = 0;
    if (ix != nullptr) *ix = 0;
    if (iy != nullptr) *iy = 0;
  }
}
