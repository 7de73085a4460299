// Formatted write: field renderings and the walk of the format.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using textrec::FileTable;
using textrec::Format;
using textrec::Role;
using textrec_test::records;

class FormattedWrite : public textrec_test::ScratchFolder {
 protected:
  // The file written by one statement under format with the given values.
  template <class... V>
  std::string write(const char* format, const V&... values) {
    Format f(format);
    return report_of([&](FileTable& files) { files.write(Role::Report, f, values...); });
  }
};

// ---- fields ------------------------------------------------------------

struct RealCase {
  const char* format;
  float value;
  const char* expected;
};

// Hand-derived: 17 digits of the exact 32-bit value, rounded half up to the
// digits shown, at most 7, the rest zeros.
const RealCase kRealCases[] = {
    // Fw.d
    {"(F4.2)", 0.5f, " .50"},
    {"(F4.0)", 0.3f, "  0."},
    {"(F12.4)", 123456.7f, " 123456.7000"},  // 7-digit cap: 123456.703125
    {"(F5.2)", 0.05f, "  .05"},              // 0.0500000007...
    {"(F5.1)", 0.0f, "   .0"},
    {"(F4.0)", 0.5f, "  1."},                // half up, carry into a new digit
    {"(F6.1)", 9.96f, "  10.0"},             // carry
    {"(F7.2)", -1.5f, "  -1.50"},
    {"(F4.0)", -0.3f, "  0."},               // no minus on a value showing no nonzero digit
    {"(F5.2)", -0.001f, "  .00"},
    {"(F5.1)", -0.04f, "   .0"},
    {"(F5.1)", -0.06f, "  -.1"},             // rounds up into the shown digit
    {"(F10.2)", 1234567.875f, "1234568.00"}, // cap 7 with rounding up
    {"(F4.0)", 999.4f, "999."},
    {"(F4.0)", 999.5f, "****"},              // rounds to 1000.
    {"(F6.2)", 999.995f, "999.99"},          // the 32-bit value is 999.99499...
    {"(F5.0)", 20.00001f, "  20."},
    {"(F8.3)", 2.675f, "   2.675"},
    {"(F5.2)", 2.675f, " 2.67"},             // 2.67499995...: below the half
    {"(F5.2)", 0.125f, "  .13"},             // exact half: up
    {"(F3.1)", 12.0f, "***"},
    // Ew.d
    {"(E9.3)", 20.0f, " .200E+02"},
    {"(E9.3)", 20.00001f, " .200E+02"},
    {"(E9.3)", 5.67e-8f, " .567E-07"},
    {"(E9.3)", 273.0f, " .273E+03"},
    {"(E10.3)", -0.0f, "  .000E+00"},
    {"(E10.3)", 9999.7f, "  .100E+05"},      // carry raises the exponent
    {"(E10.3)", -20.0f, " -.200E+02"},
    {"(E8.3)", -20.0f, "********"},
    {"(E15.4)", 1.0e-5f, "      .1000E-04"}, // 9.99999974...E-06 rounds up
    {"(E12.3)", 0.01f, "    .100E-01"},
    // Gw.d
    {"(G7.2)", 30.0f, "30.    "},
    {"(G7.2)", 0.0f, ".00    "},
    {"(G7.2)", 0.05f, ".50E-01"},
    {"(G12.6)", 123.456f, " 123.456    "},
    {"(G8.3)", -5.0f, "********"},
    {"(G7.2)", 0.1f, ".10    "},
    {"(G7.2)", 0.15f, ".15    "},
    {"(G8.3)", 0.001f, ".100E-02"},
    {"(G10.4)", 1.0f, " 1.000    "},
    {"(G12.4)", 1234.5f, "   1235.    "},   // half up
    {"(G12.4)", 12345.0f, "   .1235E+05"},  // e = 5 > d
    {"(G10.4)", 0.3f, " .3000    "},
    // The form is chosen after rounding to d digits:
    {"(G10.4)", 9999.7f, " .1000E+05"},     // rounds to 10000: e = 5 > 4
    {"(G10.4)", 0.099996f, " .1000    "},   // rounds to 0.1000: e = 0
    {"(G10.4)", -0.0f, " .0000    "},
    // d = 0: no digit is shown; the exponent changes only on a carry, and
    // Gw.0 of a nonzero value is Ew.0.
    {"(E8.0)", 20.0f, "   .E+02"},
    {"(E8.0)", 50.0f, "   .E+03"},   // rounds up into a new digit
    {"(E8.0)", -20.0f, "   .E+02"},  // shows no nonzero digit: no minus
    {"(E8.0)", 0.04f, "   .E-01"},
    {"(E6.0)", 1.0e-5f, " .E-04"},   // 9.99999974...E-06 carries
    {"(E8.0)", 0.0f, "   .E+00"},
    {"(G8.0)", 20.0f, "   .E+02"},
    {"(G8.0)", 0.3f, "   .E+00"},
    {"(G8.0)", 0.6f, "   .E+01"},
    {"(G8.0)", -20.0f, "   .E+02"},
    {"(G8.0)", 0.0f, "  0.    "},   // zero keeps the F form
};

TEST_F(FormattedWrite, RealFieldsRenderAsHandDerived) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
    EXPECT_EQ(write(c.format, c.value), records({c.expected}));
  }
}

TEST_F(FormattedWrite, ValueJustAboveTheLimitOfF62FillsAsterisks) {
  // The first 32-bit value at or above 999.995 rounds to 1000.00.
  const float above = std::nextafter(999.995f, 2000.0f);
  EXPECT_EQ(write("(F6.2)", above), records({"******"}));
  EXPECT_EQ(write("(1X,42(F6.2,1X))", above, 20.0f), records({" ******  20.00"}));
}

struct DoubleCase {
  const char* format;
  double value;
  const char* expected;
};

const DoubleCase kDoubleCases[] = {
    {"(F20.17)", 1.0 / 3.0, "  .33333333333333330"},  // 16 digits, then 0
    {"(F20.10)", 0.1, "         .1000000000"},
    {"(E10.3)", 1.5e100, "  .150+101"},  // three-digit exponent, no E
    {"(E10.3)", 2.5e-120, "  .250-119"},
    {"(E10.3)", -1.0e-100, " -.100E-99"},
    {"(E10.3)", -1.0e-101, " -.100-100"},
    {"(E10.3)", 1.0e99, "  .100+100"},
    {"(E10.3)", 1.0e98, "  .100E+99"},
};

TEST_F(FormattedWrite, DoubleFieldsKeepSixteenDigits) {
  for (const DoubleCase& c : kDoubleCases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(write(c.format, c.value), records({c.expected}));
  }
  // The same value as a 32-bit real shows 7 digits.
  EXPECT_EQ(write("(F20.17)", 1.0f / 3.0f), records({"  .33333330000000000"}));
}

TEST_F(FormattedWrite, NonFiniteRealsShowInfAndNaN) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(write("(F8.2,E9.2,G9.3)", inf, -inf, nan), records({"     Inf     -Inf      NaN"}));
  EXPECT_EQ(write("(F2.0)", inf), records({"**"}));
}

struct IntCase {
  const char* format;
  std::int32_t value;
  const char* expected;
};

const IntCase kIntCases[] = {
    {"(I5)", 42, "   42"},     {"(I5)", -42, "  -42"},   {"(I5)", 0, "    0"},
    {"(I5)", 99999, "99999"},  {"(I5)", 1000000, "*****"}, {"(I5)", -9999, "-9999"},
    {"(I5)", -10000, "*****"}, {"(I1)", 10, "*"},         {"(I11)", -2147483647 - 1, "-2147483648"},
};

TEST_F(FormattedWrite, IntegerFields) {
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
    EXPECT_EQ(write(c.format, c.value), records({c.expected}));
  }
  const std::int16_t v[3] = {-7, 300, 12};
  EXPECT_EQ(write("(3I4)", textrec::span(v, 3)), records({"  -7 300  12"}));
}

TEST_F(FormattedWrite, LogicalAndTextFields) {
  EXPECT_EQ(write("(L1,L3)", true, false), records({"T  F"}));
  EXPECT_EQ(write("(A,'|',A2,'|',A5,'|')", "abc", "abc", "abc"), records({"abc|ab|  abc|"}));
  EXPECT_EQ(write("(' TITLE OF RUN :/',A6)", "ORN_ThinDeck"), records({" TITLE OF RUN :/ORN_Th"}));
  EXPECT_EQ(write("('it''s',A)", ""), records({"it's"}));
}

TEST_F(FormattedWrite, ValueOfTheWrongKindIsARunTimeError) {
  struct Case {
    const char* format;
    int which;  // 0 integer, 1 real, 2 logical, 3 text
  };
  const Case cases[] = {{"(F5.1)", 0}, {"(A)", 0}, {"(L1)", 0}, {"(I5)", 1}, {"(L1)", 1}, {"(A)", 1},
                        {"(I5)", 2},   {"(F5.1)", 2}, {"(A)", 2}, {"(I5)", 3}, {"(G9.3)", 3}, {"(L1)", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " kind " + std::to_string(c.which));
    Format f(c.format);
    FileTable files;
    files.open(Role::Report, path("kind.res"));
    int n = error_of([&] {
      switch (c.which) {
        case 0: files.write(Role::Report, f, 1); break;
        case 1: files.write(Role::Report, f, 1.0f); break;
        case 2: files.write(Role::Report, f, true); break;
        default: files.write(Role::Report, f, "x"); break;
      }
    });
    EXPECT_EQ(n, textrec::kErrKind);
  }
}

// ---- the walk of the format --------------------------------------------

std::string ints(const char* each, int from, int to) {
  std::string s;
  char buf[32];
  for (int i = from; i <= to; ++i) {
    std::snprintf(buf, sizeof buf, each, i);
    s += buf;
  }
  return s;
}

std::vector<std::int32_t> seq(int from, int to) {
  std::vector<std::int32_t> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST_F(FormattedWrite, ReversionToTheLastGroupStartsARecordWithItsFirstValue) {
  const auto v = seq(1, 85);
  EXPECT_EQ(write("(1X,40(I3))", std::span<const std::int32_t>(v)),
            records({" " + ints("%3d", 1, 40), ints("%3d", 41, 80), ints("%3d", 81, 85)}));
}

TEST_F(FormattedWrite, ReversionToAFirstSlashPutsAnEmptyRecordBetweenChunks) {
  const auto v = seq(1, 60);
  const std::string first = ints("%2d", 1, 50);
  const std::string second = ints("%2d", 51, 60);
  EXPECT_EQ(write("(/,5X,50I2)", std::span<const std::int32_t>(v)), records({"", "     " + first, "", "     " + second}));
}

TEST_F(FormattedWrite, ReversionWithoutAGroupStartsAgainAtTheFirstItem) {
  const auto v = seq(1, 25);
  EXPECT_EQ(write("(' NODES',10I5,/,6X,10I5)", std::span<const std::int32_t>(v)),
            records({" NODES" + ints("%5d", 1, 10), "      " + ints("%5d", 11, 20), " NODES" + ints("%5d", 21, 25)}));
  // Exactly ten values: the walk goes on through "/" and 6X to the next I5;
  // the move leaves no blanks, so the second record is empty.
  const auto ten = seq(1, 10);
  EXPECT_EQ(write("(' NODES',10I5,/,6X,10I5)", std::span<const std::int32_t>(ten)),
            records({" NODES" + ints("%5d", 1, 10), ""}));
}

TEST_F(FormattedWrite, FortyFiveDigitsThenFiveWithoutTheLeadingBlank) {
  std::vector<std::int32_t> v;
  for (int i = 0; i < 50; ++i) v.push_back(i % 10);
  v[3] = 12;  // does not fit I1
  std::string first = " ";
  for (int i = 0; i < 45; ++i) first += (i == 3 ? std::string("*") : std::to_string(i % 10)) + (i < 44 ? " " : "");
  EXPECT_EQ(write("(1X,45(I1,1X))", std::span<const std::int32_t>(v)), records({first, "5 6 7 8 9"}));
}

TEST_F(FormattedWrite, ReversionTakesTheGroupWithItsRepeatCount) {
  const auto v = seq(1, 9);
  EXPECT_EQ(write("(I2,2(I3,I4))", std::span<const std::int32_t>(v)), records({" 1  2   3  4   5", "  6   7  8   9"}));
  const auto four = seq(1, 4);
  EXPECT_EQ(write("(1X,I2,(I3))", std::span<const std::int32_t>(four)), records({"  1  2", "  3", "  4"}));
  // Literals on both sides of the reversion point stay apart.
  EXPECT_EQ(write("('A',('B',I1))", 1, 2), records({"AB1", "B2"}));
  // A group in the middle of the top level is still the last one closed.
  EXPECT_EQ(write("(I2,(I3),'!')", std::span<const std::int32_t>(four)), records({" 1  2!", "  3!", "  4!"}));
}

TEST_F(FormattedWrite, RevertedPartWithFormGroupsAndValuesAcrossRecords) {
  // "(/,6G12.4)" resumes at "/": an empty record between the chunks of six.
  const float v[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // G12.4 of n: three blanks, "n.000", four blanks.
  const std::string six = ints("   %d.000    ", 1, 6);
  EXPECT_EQ(write("(/,6G12.4)", textrec::span(v, 8)), records({"", six, "", ints("   %d.000    ", 7, 8)}));
}

TEST_F(FormattedWrite, TrailingSlashWritesAnEmptyRecordAfterTheValue) {
  EXPECT_EQ(write("(I5,/)", 7), records({"    7", ""}));
  EXPECT_EQ(write("(I3,3(/))", 1), records({"  1", "", "", ""}));
}

TEST_F(FormattedWrite, TabToTheLeftOverwrites) {
  EXPECT_EQ(write("(A,T2,A)", "abcde", "XY"), records({"aXYde"}));
  EXPECT_EQ(write("(T10,A,T1,A)", "end", "start"), records({"start    end"}));
  EXPECT_EQ(write("(' ',A,T6,A,T80,A)", "*", "text", "*"), records({" *   text" + std::string(70, ' ') + "*"}));
  EXPECT_EQ(write("('0',T20,A)", "X"), records({"0" + std::string(18, ' ') + "X"}));
}

TEST_F(FormattedWrite, MovesNeverLeaveTrailingBlanks) {
  EXPECT_EQ(write("(A,10X)", "ab"), records({"ab"}));
  EXPECT_EQ(write("(I3,T20)", 5), records({"  5"}));
  EXPECT_EQ(write("(1X)"), records({""}));
  EXPECT_EQ(write("(' ',50(F5.0,TR2))", 1.0f, 2.0f), records({"    1.     2."}));
  const float row[3] = {1.5f, 2.5f, 3.5f};
  EXPECT_EQ(write("(1X,20(F8.2,1X))", textrec::span(row, 3)), records({"     1.50     2.50     3.50"}));
}

TEST_F(FormattedWrite, StatementsWithoutValues) {
  EXPECT_EQ(write("(/,/,' INTERFACE NODES',/,16('*'))"), records({"", "", " INTERFACE NODES", "****************"}));
  EXPECT_EQ(write("(' NUMBER OF NODES=',I4,10X,'NUMBER OF ELEMENTS=',I4)"), records({" NUMBER OF NODES="}));
  EXPECT_EQ(write("()"), records({""}));
  EXPECT_EQ(write("(I5)"), records({""}));
}

TEST_F(FormattedWrite, PrintTimeBlock) {
  const char* fmt =
      "(/,/,/,/,1X,6('*'),' TIME :',2X,F5.1,' minutes',2X,6('*'),' INCREMENT',' NUMBER',I6,2X,17('*'),/,/,"
      "'   FIRE TEMPERATURE',F7.0,2X,6('*'),2X,'  TIME INCREMENT LIMITING NODE',I5,/)";
  EXPECT_EQ(write(fmt, 0.0f, 1, 20.0f, 17),
            records({"", "", "", "",
                     " ****** TIME :     .0 minutes  ****** INCREMENT NUMBER     1  *****************", "",
                     "   FIRE TEMPERATURE    20.  ******    TIME INCREMENT LIMITING NODE   17", ""}));
}

TEST_F(FormattedWrite, StreamedStatementMatchesTheVariadicOne) {
  Format f("(' F',13(I5,F5.0))");
  std::string streamed = report_of([&](FileTable& files) {
    auto s = files.write(Role::Report, f);
    for (int n = 1; n <= 14; ++n) s.put(n).put(static_cast<float>(n) * 10.0f);
    s.finish();
  });
  std::string first = " F";
  for (int n = 1; n <= 13; ++n) first += ints("%5d", n, n) + ints("%4d.", n * 10, n * 10);
  EXPECT_EQ(streamed, records({first, "   14 140."}));  // resumes at the group
}

TEST_F(FormattedWrite, UnfinishedStatementEndsItselfUnlessAnErrorPassesThrough) {
  Format f("(3I3)");
  std::string out = report_of([&](FileTable& files) {
    { files.write(Role::Report, f).put(1).put(2); }  // not finished: ended at its end
    error_of([&] {
      auto s = files.write(Role::Report, f);
      s.put(7);
      s.put(1.5f);  // wrong kind: the statement is abandoned, its record lost
    });
    files.write(Role::Report, f, 3);
  });
  EXPECT_EQ(out, records({"  1  2", "  3"}));
}

TEST_F(FormattedWrite, FormatWithoutDataGivenAValueIsAnError) {
  Format f("(' X',/)");
  FileTable files;
  files.open(Role::Report, path("nodata.res"));
  EXPECT_EQ(error_of([&] { files.write(Role::Report, f, 1); }), textrec::kErrFormat);
  // Data only before the reused part: the reused part can take no value.
  Format g("(I3,2(/))");
  EXPECT_EQ(error_of([&] { files.write(Role::Report, g, 1, 2); }), textrec::kErrFormat);
  Format h("(I3,'a','b',())");  // an empty last sublist
  EXPECT_EQ(error_of([&] { files.write(Role::Report, h, 1, 2); }), textrec::kErrFormat);
}

TEST_F(FormattedWrite, RecordsUpTo1024Characters) {
  EXPECT_EQ(write("(T1024,A)", "x"), records({std::string(1023, ' ') + "x"}));
  FileTable files;
  files.open(Role::Report, path("long.res"));
  Format a("(A)");
  EXPECT_EQ(error_of([&] { files.write(Role::Report, a, std::string(1025, 'x')); }), textrec::kErrRecordLength);
  Format t("(T1025,A)");
  EXPECT_EQ(error_of([&] { files.write(Role::Report, t, "x"); }), textrec::kErrRecordLength);
  Format many("(2000X,1000X,I1)");
  EXPECT_EQ(error_of([&] { files.write(Role::Report, many, 1); }), textrec::kErrRecordLength);
}

TEST_F(FormattedWrite, UnusableFormatsFailWhenUsedNotWhenBuilt) {
  const char* bad[] = {"(I5", "I5)", "(Q5)", "(F5)", "(I5,)", "(I5.2)", "(E10.3E2)", "(0(I5))", "(I5 I5)", "('abc)", "(A)x"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Format f(text);  // never throws
    EXPECT_FALSE(f.error().empty());
    FileTable files;
    files.open(Role::Report, path("bad.res"));
    EXPECT_EQ(error_of([&] { files.write(Role::Report, f, 1); }), textrec::kErrFormat);
  }
  // Blanks, lower case and "/" without commas are accepted.
  EXPECT_EQ(write("( i3 , 2x , f5.1 // a )", 1, 2.5f, "z"), records({"  1    2.5", "", "z"}));
}

}  // namespace
