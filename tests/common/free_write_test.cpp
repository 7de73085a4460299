// Free-form write: field widths, separating blanks, record splitting.
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using textrec::FileTable;
using textrec::Role;
using textrec_test::records;

class FreeWrite : public textrec_test::ScratchFolder {
 protected:
  template <class... V>
  std::string write(const V&... values) {
    return report_of([&](FileTable& files) { files.write_free(Role::Report, values...); });
  }
};

TEST_F(FreeWrite, TextsAndIntegers) {
  EXPECT_EQ(write("PROG2 OK"), records({" PROG2 OK"}));
  EXPECT_EQ(write("MSS", 3), records({" MSS          3"}));
  EXPECT_EQ(write("IX,IY", 10, 12), records({" IX,IY         10          12"}));
  EXPECT_EQ(write(-2147483647 - 1), records({" -2147483648"}));
  EXPECT_EQ(write(static_cast<std::int16_t>(-5)), records({"          -5"}));
  EXPECT_EQ(write(), records({" "}));
}

struct FreeRealCase {
  float value;
  const char* expected;  // the record, leading blank included
};

const FreeRealCase kFreeReals[] = {
    {20.0f, "       20.000000"},
    {0.5f, "    5.000000E-01"},
    {0.0f, "    0.000000E+00"},
    {-0.0f, "    0.000000E+00"},
    {1234567.0f, "  1234567.000000"},
    {1.0f, "        1.000000"},
    {-1.5f, "       -1.500000"},
    {9999999.0f, "  9999999.000000"},     // e = 7: still the F form
    {10000000.0f, "    1.000000E+07"},    // e = 8
    {123.456f, "      123.456000"},       // 7 digits, then zeros
    {999999.94f, "   999999.900000"},     // 999999.9375: 7 digits
    {-0.5f, "   -5.000000E-01"},
    {0.01f, "    1.000000E-02"},          // 9.99999977...E-03 rounds up into E-02
    {5.67e-8f, "    5.670000E-08"},
    {1.0e12f, "    1.000000E+12"},        // 999999995904 rounds up
    {3.0e38f, "    3.000000E+38"},
};

TEST_F(FreeWrite, RealsTakeFifteenCharacters) {
  for (const FreeRealCase& c : kFreeReals) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(write(c.value), records({c.expected}));
  }
}

TEST_F(FreeWrite, LogicalsAndSeparatingBlanks) {
  EXPECT_EQ(write(true, false), records({" T F"}));
  EXPECT_EQ(write("X", true), records({" XT"}));
  // A text follows the value directly; the next number still gets its blank.
  EXPECT_EQ(write("A", 1, "B", 2), records({" A          1B           2"}));
  EXPECT_EQ(write(1, "|"), records({"           1|"}));
}

TEST_F(FreeWrite, SixIntegersOrFourRealsPerRecord) {
  const std::int32_t v[7] = {1, 2, 3, 4, 5, 6, 7};
  const std::string eleven = "          ";  // ten blanks in front of a digit
  std::string first = " " + eleven + "1";
  for (int i = 2; i <= 6; ++i) first += " " + eleven + std::to_string(i);
  EXPECT_EQ(write(textrec::span(v, 7)), records({first, " " + eleven + "7"}));

  const float r[5] = {1, 2, 3, 4, 5};
  std::string reals = "        1.000000";
  for (int i = 2; i <= 4; ++i) reals += "        " + std::to_string(i) + ".000000";
  EXPECT_EQ(write(textrec::span(r, 5)), records({reals, "        5.000000"}));
}

TEST_F(FreeWrite, LongTextsAreSplitAt79Characters) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  EXPECT_EQ(write(text), records({" " + text.substr(0, 79), " " + text.substr(79, 79), " " + text.substr(158)}));

  // Exactly filling the room: no empty record after it.
  const std::string full(79, 'x');
  EXPECT_EQ(write(full), records({" " + full}));
  EXPECT_EQ(write(full + full), records({" " + full, " " + full}));
  // What follows a full record starts the next one.
  EXPECT_EQ(write(full, 5), records({" " + full, "           5"}));
  EXPECT_EQ(write(full, "y"), records({" " + full, " y"}));
  // A text after a number fills the rest of the record and goes on.
  EXPECT_EQ(write(1, std::string(70, 'z')),
            records({"           1" + std::string(68, 'z'), " zz"}));
}

TEST_F(FreeWrite, FolderEchoOfTwoHundredCharacters) {
  std::string folder = "C:\\work\\";
  folder += std::string(200 - folder.size(), ' ');
  EXPECT_EQ(write(folder), records({" " + folder.substr(0, 79), " " + folder.substr(79, 79), " " + folder.substr(158)}));
}

}  // namespace
