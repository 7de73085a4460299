// Each library file as a host meets it: its name, the names in its export
// table (those the host looks up and no other), on Windows the DLLs it
// needs, and its routine called through the address found by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "norva_eigsol.h"
#include "orn_mesh.h"
#include "tests/support/shared_library.h"
#include "tests/support/test_names.h"

namespace {

using test_support::SharedLibrary;

#if defined(_WIN32) && !defined(_WIN64)
// _WIN32 is also defined for 64-bit Windows, so _WIN64 has to be ruled out to leave the 32-bit
// build, the one where the exported name of EIGSOLVE is decorated.
constexpr bool kWin32 = true;
#else
constexpr bool kWin32 = false;
#endif

struct Library {
  const char* name;
  const char* path;  // "" when the build has no such library
  std::vector<std::string> exports;
};

std::vector<Library> libraries() {
  // The 32-bit stdcall name ends in the bytes of arguments on the stack: EIGSOLVE takes 20
  // pointers of 4 bytes, hence 80. Adding or dropping an argument changes this name, here and in
  // EigsolveByName.
  const char* const eigsolve = kWin32 ? "_EIGSOLVE@80" : "EIGSOLVE";
  std::vector<std::string> eigsol_exports{eigsolve};
#if !defined(_WIN32)
  eigsol_exports.push_back("EIGSOLVE_SET_SENDER");  // the host's stand-in for the dialog message
#endif
  return {
      {"FLAMMA", FLAMMA_PATH, {"FLAMMACALC"}},
      {"NORVA_SECTION", NORVA_SECTION_PATH, {"SECTRES"}},
      {"ORN_MESH", ORN_MESH_PATH, {"ORN_MESH"}},
      {"NORVA_EIGSOL", NORVA_EIGSOL_PATH, eigsol_exports},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Library;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Library& lib, std::ostream* os) { *os << lib.name; }

class Exports : public ::testing::TestWithParam<Library> {};

TEST_P(Exports, FileNameAndExportTable) {
  const Library& lib = GetParam();
  if (*lib.path == '\0') GTEST_SKIP() << lib.name << " is not part of this build";
#if defined(_WIN32)
  EXPECT_EQ(std::filesystem::path(lib.path).filename().string(), std::string(lib.name) + ".dll");
#else
  EXPECT_EQ(std::filesystem::path(lib.path).filename().string(), "lib" + std::string(lib.name) + ".so");
#endif
  const SharedLibrary so(lib.path);
  ASSERT_TRUE(so.loaded()) << lib.path << ": " << so.error();
  // Vectors compare element by element, so order counts, and an extra export fails just as a
  // missing one does. The parameter is const, hence the sorted copy.
  std::vector<std::string> expected = lib.exports;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(so.exported_names(), expected);
  for (const std::string& name : lib.exports) EXPECT_NE(so.symbol(name.c_str()), nullptr) << name;
}

#if defined(_WIN32)
std::string lower(std::string s) {
  // std::tolower is undefined for a negative value other than EOF, which a plain char may hold;
  // the cast keeps the argument in range.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST_P(Exports, NeedOnlySystemDlls) {
  const Library& lib = GetParam();
  if (*lib.path == '\0') GTEST_SKIP() << lib.name << " is not part of this build";
  const SharedLibrary dll(lib.path);
  ASSERT_TRUE(dll.loaded()) << lib.path << ": " << dll.error();
  // Only the imported list is sorted below, so this one must be written in lower case and
  // alphabetical order; user32.dll, appended last, keeps it so.
  std::vector<std::string> expected{"kernel32.dll", "msvcrt.dll"};
  if (std::string(lib.name) == "NORVA_EIGSOL") expected.push_back("user32.dll");
  std::vector<std::string> imported;
  for (const std::string& m : dll.imported_modules()) imported.push_back(lower(m));
  std::sort(imported.begin(), imported.end());
  EXPECT_EQ(imported, expected);
}
#endif

INSTANTIATE_TEST_SUITE_P(Libraries, Exports, ::testing::ValuesIn(libraries()),
                         test_support::ByName());

// The routines called as a host calls them: through the address it looks up
// by name, with the calling convention of the header.
TEST(HostLookup, OrnMeshByName) {
  const SharedLibrary lib(ORN_MESH_PATH);
  ASSERT_TRUE(lib.loaded()) << lib.error();
  // The operand of decltype is not evaluated: the header supplies the function type, while the
  // address comes from the lookup alone.
  auto* orn_mesh = reinterpret_cast<decltype(&ORN_MESH)>(lib.symbol("ORN_MESH"));
  ASSERT_NE(orn_mesh, nullptr);
  std::int32_t nnode = -1;
  // Three columns stored one after the other: node number, x and y. Row 7 is therefore at 6, ROWS
  // + 6 and 2 * ROWS + 6.
  std::vector<float> table(3 * ORN_MESH_TABLE_ROWS, 0.0f);
  const std::int16_t iaxi = 0, nxl = 0, nyl = 0, ntri = 0, subkind = 1;
  std::int16_t nsub = 1, ix = -1, iy = -1;
  const float xbox = 0.3f, ybox = 0.2f, xmax = 1.0f, ymax = 0.5f, sublim[4] = {};
  const float xl = 0.0f, yl = 0.0f;
  orn_mesh(&nnode, table.data(), &iaxi, &xbox, &ybox, &xmax, &ymax, &nsub, &nxl, &nyl, &ntri, &subkind, sublim,
           &xl, &yl, &ix, &iy);
  // The figures agree with x-lines at 0, 0.3, 0.6, 0.9, 1.0 and y-lines at 0, 0.2, 0.4, 0.5: 5 * 4
  // = 20 nodes. Numbered along y first, nodes 5 to 8 lie on x = 0.3, and node 7 is the third of
  // them, at y = 0.4.
  EXPECT_EQ(ix, 5);
  EXPECT_EQ(iy, 4);
  EXPECT_EQ(nnode, 20);
  EXPECT_EQ(table[6], 7.0f);                              // row 7: node 7 ...
  EXPECT_EQ(table[ORN_MESH_TABLE_ROWS + 6], 0.3f);        // ... on x-line 0.3
  EXPECT_EQ(table[2 * ORN_MESH_TABLE_ROWS + 6], 0.4f);    // ... and y-line 0.4
}

TEST(HostLookup, EigsolveByName) {
  const SharedLibrary lib(NORVA_EIGSOL_PATH);
  ASSERT_TRUE(lib.loaded()) << lib.error();
  auto* eigsolve = reinterpret_cast<decltype(&EIGSOLVE)>(lib.symbol(kWin32 ? "_EIGSOLVE@80" : "EIGSOLVE"));
  ASSERT_NE(eigsolve, nullptr);
  // The arrays are sized from n = 2: work holds 8 * n = 16, iwork 5 * n = 10 and ifail n, so they
  // must grow with it.
  const std::int32_t job = 1, range = 0, n = 2, il = 1, iu = 1, lwork = 16, dialog = 0, control = 0;
  // With B the identity, the eigenvalues are the diagonal of A. They are given as 2, 1 and
  // expected as 1, 2, so the ascending order is tested too.
  double a[4] = {2.0, 0.0, 0.0, 1.0}, b[4] = {1.0, 0.0, 0.0, 1.0};
  const double vl = 0.0, vu = 0.0, abstol = 0.0;
  std::int32_t m = -1, info = -999, iwork[10] = {}, ifail[2] = {};
  double w[2] = {}, z[4] = {}, work[16] = {};
  eigsolve(&job, &range, &n, a, b, &vl, &vu, &il, &iu, &abstol, &m, w, z, work, &lwork, iwork, ifail, &info,
           &dialog, &control);
  EXPECT_EQ(info, 0);
  // Both eigenvalues are expected although il and iu are 1: range 0 does not select by index.
  EXPECT_EQ(m, 2);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], 2.0);
}

}  // namespace
