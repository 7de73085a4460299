// Free-form read and the formatted text read.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using textrec::FileTable;
using textrec::Role;
using textrec_test::spit;

// One FileTable serves a whole test, so a statement starts at the record where the previous one
// stopped. input() writes the file before opening it, and the reference it returns is to that same
// member. A test that calls it again closes the role first.
class FreeRead : public textrec_test::ScratchFolder {
 protected:
  // Opens the input on a file holding content.
  FileTable& input(const std::string& content) {
    spit(path("flamma.dat"), content);
    files_.open(Role::Input, path("flamma.dat"));
    return files_;
  }
  FileTable files_;
};

// The first statement takes 1 and 2.5 from record 1 and runs on to record 2 for the 3. The second
// starts on record 3, takes the 4 and drops the rest, so the third finds 7 and not 5.
TEST_F(FreeRead, NumbersAcrossRecordsAndTheRestOfARecordSkipped) {
  FileTable& f = input("1 2.5\r\n3\r\n4 5 6\r\n7\r\n");
  std::int32_t a = 0, c = 0, d = 0;
  float b = 0;
  f.read(Role::Input, a, b, c);  // three values on two records
  f.read(Role::Input, d);        // 5 and 6 are skipped
  std::int32_t e = 0;
  f.read(Role::Input, e);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(e, 7);
}

// Blank and tab-only records are passed over while a value is still wanted. Blanks or tabs around
// a comma belong to that one separator, so "2 ,3,\t4" gives 2, 3, 4 with no null value between
// them.
TEST_F(FreeRead, SeparatorsTabsCommasAndEmptyRecords) {
  FileTable& f = input("\r\n   \r\n1\t2 ,3,\t4\r\n\r\n\t\r\n5\r\n-6 +7\r\n");
  std::int32_t v[5] = {};
  f.read(Role::Input, std::span<std::int32_t>(v, 5));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], i + 1);
  std::int16_t w[2] = {};
  f.read(Role::Input, std::span<std::int16_t>(w, 2));
  EXPECT_EQ(w[0], -6);
  EXPECT_EQ(w[1], 7);
}

// Both D and E, in either case, introduce an exponent: 1.5D2 is 150 and 2d0 is 2. The final -0 is
// compared with ==, which holds for either sign of zero.
TEST_F(FreeRead, RealForms) {
  FileTable& f = input("3 -2.5e-1 .5 1.5D2 +7. 2d0 1E+3 -0\r\n");
  float v[8];
  // 99 is none of the expected values, so an element the read left alone would show.
  for (float& x : v) x = 99.0f;
  f.read(Role::Input, std::span<float>(v, 8));
  const float expected[8] = {3.0f, -0.25f, 0.5f, 150.0f, 7.0f, 2.0f, 1000.0f, 0.0f};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  EXPECT_EQ(v[1], static_cast<float>(-0.25));
}

// "3*2.5 2* 7" stands for six values: 2.5 three times, two nulls from the count with nothing after
// its star, then 7. A null uses up its variable without storing, so the variables meant to meet
// one start with a value that can be recognised afterwards.
TEST_F(FreeRead, RepeatCountsAndNullValues) {
  FileTable& f = input("3*2.5 2* 7\r\n1,,3\r\n,4\r\n2*T\r\n");
  float r[6] = {0, 0, 0, -1, -1, 0};
  f.read(Role::Input, std::span<float>(r, 6));
  EXPECT_EQ(r[0], 2.5f);
  EXPECT_EQ(r[1], 2.5f);
  EXPECT_EQ(r[2], 2.5f);
  EXPECT_EQ(r[3], -1.0f);  // null: unchanged
  EXPECT_EQ(r[4], -1.0f);
  EXPECT_EQ(r[5], 7.0f);
  std::int32_t a = 0, b = 42, c = 0;
  f.read(Role::Input, a, b, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 42);
  EXPECT_EQ(c, 3);
  std::int32_t d = 9, e = 0;
  f.read(Role::Input, d, e);  // a leading comma is a null value
  EXPECT_EQ(d, 9);
  EXPECT_EQ(e, 4);
  bool l1 = false, l2 = false;
  f.read(Role::Input, l1, l2);
  EXPECT_TRUE(l1);
  EXPECT_TRUE(l2);
}

// Unlike a number, a logical that meets a null value does not keep what it had: a goes from false
// to true. b starts as true so that storing the F is visible.
TEST_F(FreeRead, NullLogicalBecomesTrue) {
  FileTable& f = input(",F\r\n");
  bool a = false, b = true;
  f.read(Role::Input, a, b);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
}

// The slash leaves c and x as they were, but l turns true, as it would for a null value. The 9
// behind the slash is dropped with its record, so the next statement reads 5.
TEST_F(FreeRead, SlashEndsTheStatement) {
  FileTable& f = input("1 2 / 9\r\n5\r\n");
  std::int32_t a = 0, b = 0, c = -3;
  bool l = false;
  float x = 8.5f;
  f.read(Role::Input, a, b, c, x, l);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(x, 8.5f);
  EXPECT_TRUE(l);  // logicals not reached become true
  std::int32_t d = 0;
  f.read(Role::Input, d);  // the next statement starts on the next record
  EXPECT_EQ(d, 5);
}

// get_if_on_record reports false, without an error, when the next thing on the record is no
// integer: "1 5 2.5" yields 5 and then stops at 2.5. A plain get would go on to the next record or
// fail instead.
TEST_F(FreeRead, IntegerIfOnTheRecordTakesOnlyWhatTheRecordHolds) {
  // Per record: what the record holds after one integer, and the integers
  // taken from it one after another until there is none.
  const struct {
    const char* record;
    std::vector<std::int32_t> taken;
  } cases[] = {
      {"1 5 -6", {5, -6}},
      {"1", {}},          // the value on the next record is not this record's
      {"1   \t, ", {}},   // separators only
      {"1,5", {5}},
      {"1 2*7", {7, 7}},  // a repeat count's values
      {"1 / 5", {}},      // a "/" ends the statement
      {"1 ,,5", {}},      // a null value first
      {"1 x 5", {}},      // text after the values, as before, is not read
      {"1 5 2.5", {5}},
  };
  for (const auto& c : cases) {
    // The record holding 9 is the probe: if a refused get_if_on_record had moved on to it, the
    // read after the statement would no longer find it.
    FileTable& f = input(std::string(c.record) + "\r\n9\r\n");
    std::vector<std::int32_t> taken;
    {
      auto r = f.read_free(Role::Input);
      std::int32_t first = 0, v = -1;
      // The leading 1 is taken by an ordinary get, which puts the statement on the record that
      // get_if_on_record then looks at.
      r.get(first);
      while (r.get_if_on_record(v)) taken.push_back(v);
      // Ending the statement drops what is left of the record, such as the "x 5" of "1 x 5", so
      // that the next read does not trip over it.
      r.finish();
    }
    EXPECT_EQ(taken, c.taken) << c.record;
    std::int32_t next = 0;
    f.read(Role::Input, next);  // the statement still ends with its record
    EXPECT_EQ(next, 9) << c.record;
    // The role has to be free again before input() opens it on the next case's content.
    f.close(Role::Input);
  }
}

TEST_F(FreeRead, Logicals) {
  FileTable& f = input("T .F. .TRUE. f FALSE t\r\n");
  // The starting values are the exact opposite of the expected ones, so an element that was not
  // stored fails the comparison.
  bool v[6] = {false, true, false, true, true, false};
  auto r = f.read_free(Role::Input);
  for (bool& x : v) r.get(x);
  r.finish();
  const bool expected[6] = {true, false, true, false, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], expected[i]) << i;
}

// Records may end in a line feed alone or in carriage return and line feed, and the closing 3
// counts as a record without either. No empty record follows it: the fourth read meets the end of
// the file.
TEST_F(FreeRead, LastRecordWithoutLineEndAndLineFeedOnly) {
  FileTable& f = input("1\n2\r\n3");
  std::int32_t a = 0, b = 0, c = 0;
  f.read(Role::Input, a);
  f.read(Role::Input, b);
  f.read(Role::Input, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(error_of([&] { f.read(Role::Input, a); }), textrec::kErrEndOfFile);
}

// The empty record is enough for a statement that wants no value. If it were passed over in search
// of one, the 7 would be used up here and the next read would hit the end of the file.
TEST_F(FreeRead, StatementWithoutVariablesReadsOneRecord) {
  FileTable& f = input("\r\n7\r\n");
  f.read(Role::Input);
  std::int32_t a = 0;
  f.read(Role::Input, a);
  EXPECT_EQ(a, 7);
}

// Limits are tested one step outside: 2147483648 for 32 bits, 32768 and -32769 for 16 bits.
// Spellings that the C library's strtod accepts, such as nan, inf and 0x1p3, are refused here, and
// so is an exponent without its letter (1.0+5). A repeat count must be at least 1 and in range,
// hence 0*5 and 9999999999*1.
TEST_F(FreeRead, UnreadableValuesAreRunTimeErrors) {
  struct Case {
    const char* content;
    int kind;  // 0 integer, 1 real, 2 logical, 3 16-bit integer
  };
  const Case cases[] = {
      {"3.\r\n", 0}, {"abc\r\n", 0}, {"1e3\r\n", 0}, {"2147483648\r\n", 0}, {"+\r\n", 0},
      {"1.2.3\r\n", 1}, {"1e\r\n", 1}, {"x\r\n", 1}, {"1e50\r\n", 1}, {"'3'\r\n", 1}, {"1.0+5\r\n", 1},
      {"1e400\r\n", 1}, {"-1e400\r\n", 1}, {"1D400\r\n", 1}, {"3.4028236e38\r\n", 1}, {"2*1e39\r\n", 1},
      {"1e99999999999999999999\r\n", 1}, {"nan\r\n", 1}, {"inf\r\n", 1}, {"-Infinity\r\n", 1}, {"0x1p3\r\n", 1},
      {"99999999999999999999999\r\n", 0}, {"-2147483649\r\n", 0}, {"32768\r\n", 3}, {"-32769\r\n", 3},
      {"9999999999*1\r\n", 0},
      {"X\r\n", 2}, {".\r\n", 2}, {"1\r\n", 2},
      {"40000\r\n", 3}, {"0*5\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // A new table per case keeps the state left by a failed statement out of the next one.
    FileTable files;
    spit(path("bad.dat"), c.content);
    files.open(Role::Input, path("bad.dat"));
    std::int32_t i = 0;
    float r = 0;
    bool l = false;
    std::int16_t s = 0;
    int n = error_of([&] {
      switch (c.kind) {
        case 0: files.read(Role::Input, i); break;
        case 1: files.read(Role::Input, r); break;
        case 2: files.read(Role::Input, l); break;
        default: files.read(Role::Input, s); break;
      }
    });
    EXPECT_EQ(n, textrec::kErrValue);
  }
}

// An integer form is good enough for a real, but a decimal point rules a value out for an integer,
// even with no digits behind it.
TEST_F(FreeRead, ThreeIntoARealAndThreePointIntoAnInteger) {
  FileTable& f = input("3\r\n3.\r\n");
  float x = 0;
  f.read(Role::Input, x);
  EXPECT_EQ(x, 3.0f);
  // 11 must survive, since a value that cannot be read leaves its variable alone.
  std::int32_t i = 11;
  std::string message;
  EXPECT_EQ(error_of([&] { f.read(Role::Input, i); }, &message), textrec::kErrValue);
  // The message starts with a line feed, then has a line with the error number and a line with the
  // details. FreeReadValues::failure cuts messages apart by this layout.
  EXPECT_EQ(message,
            "\nrun-time error F6202\nread '" + path("flamma.dat") + "', record 2: '3.' cannot be read as an integer\n");
  EXPECT_EQ(i, 11);
}

// Record 2 is empty but still counts, so the message says "after record 2". Values stored before
// the failure stay: a and b are filled although the statement as a whole failed.
TEST_F(FreeRead, EndOfFileBeforeTheLastVariable) {
  FileTable& f = input("1 2\r\n\r\n");
  std::int32_t a = 0, b = 0, c = 0;
  std::string message;
  EXPECT_EQ(error_of([&] { f.read(Role::Input, a, b, c); }, &message), textrec::kErrEndOfFile);
  EXPECT_EQ(message, "\nrun-time error F6201\nread '" + path("flamma.dat") + "': end of file after record 2\n");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

// A text read takes exactly one record, cuts it to the length asked for and fills up with blanks.
// "VO" becomes "VO  ", and the 24 characters of the last name end in the middle of "text".
TEST_F(FreeRead, FormattedTextReadPadsWithBlanks) {
  FileTable& f = input("VOIDS 2\r\nVO\r\n\r\nSTEEL_WEB\r\nCONCRETE_N with more text\r\n");
  // No terminating null is written, so the comparisons build their strings with an explicit
  // length.
  char key[4];
  f.read_text(Role::Input, key, 4);
  EXPECT_EQ(std::string(key, 4), "VOID");
  f.read_text(Role::Input, key, 4);
  EXPECT_EQ(std::string(key, 4), "VO  ");
  f.read_text(Role::Input, key, 4);  // an empty record is read, not skipped
  EXPECT_EQ(std::string(key, 4), "    ");
  char name[24];
  f.read_text(Role::Input, name, 24);
  EXPECT_EQ(std::string(name, 24), "STEEL_WEB               ");
  f.read_text(Role::Input, name, 24);
  EXPECT_EQ(std::string(name, 24), "CONCRETE_N with more tex");
  EXPECT_EQ(error_of([&] { f.read_text(Role::Input, key, 4); }), textrec::kErrEndOfFile);
}

// Both kinds of read share one position in the file, so a name record and the data record behind
// it can be read in turn.
TEST_F(FreeRead, TextReadThenFreeReadContinueRecordByRecord) {
  FileTable& f = input("STEEL_BFL\r\nF 2 2 0 1.0\r\n");
  char name[24];
  f.read_text(Role::Input, name, 24);
  bool kconst = true;
  std::int32_t ntc = 0, nte = 0, nqe = 0;
  float thickness = 0;
  f.read(Role::Input, kconst, ntc, nte, nqe, thickness);
  EXPECT_FALSE(kconst);
  EXPECT_EQ(ntc, 2);
  EXPECT_EQ(nte, 2);
  EXPECT_EQ(nqe, 0);
  EXPECT_EQ(thickness, 1.0f);
}

TEST_F(FreeRead, ReadFromARoleThatIsNotOpen) {
  FileTable files;
  std::int32_t a = 0;
  EXPECT_EQ(error_of([&] { files.read(Role::Input, a); }), textrec::kErrNotOpen);
}

}  // namespace

namespace {

using textrec::named;
using textrec::Reading;

// Unlike FreeRead, a new table and a new file are used per call of failure(), so record numbers
// start at 1. An empty result means that the read succeeded, and the tests here use it as their
// check for that.
class FreeReadValues : public textrec_test::ScratchFolder {
 protected:
  // Reads with body from a fresh file holding content; the run-time error
  // message's second line (operation, file, record, what: text), or "".
  template <class Body>
  std::string failure(const std::string& content, Body&& body) {
    spit(path("in.dat"), content);
    FileTable files;
    files.open(Role::Input, path("in.dat"));
    std::string message;
    if (error_of([&] { body(files); }, &message) == 0) return "";
    // The message begins with a line feed, so the search starts at 1 to find the one that ends the
    // error number line. If there is none, npos + 1 wraps to 0 and the whole message is kept.
    const std::size_t second = message.find('\n', 1);
    std::string line = message.substr(second + 1);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const std::string file = "read '" + path("in.dat") + "'";
    // The scratch folder's path is replaced by a fixed name so that the expected texts can be
    // written out in full.
    if (line.rfind(file, 0) == 0) line = "read 'in.dat'" + line.substr(file.size());
    return line;
  }
};

// The range is judged on the finished number, not on its parts: 1 with 39 zeros is too large for a
// 32-bit real, but e-1 brings it to 1e38. The upper limit lies halfway between FLT_MAX and 2^128,
// near 3.40282357e38, so 3.40282356e38 rounds down to FLT_MAX while 3.4028236e38 is an error in
// the test of unreadable values.
TEST_F(FreeReadValues, RealsAtTheEdgesOfThe32BitRange) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"3.4028235e38", FLT_MAX},
      {"-3.4028235D+38", -FLT_MAX},
      {"3.40282356e38", FLT_MAX},  // above FLT_MAX, nearer to it than to the next power
      {"1e-40", 1e-40f},  // a denormal, rounded once (as the compiler rounds the literal)
      {"1.4e-45", 1.4e-45f},
      {"1000000000000000000000000000000000000000e-1", 1e38f},
      {".0000000000000000000000000000000000000000001e+40", 0.001f},
      {"000000000000000000000000000000000000000000000000000000012.5", 12.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float v = -1.0f;
    EXPECT_EQ(failure(std::string(c.text) + "\r\n", [&](FileTable& f) { f.read(Role::Input, v); }), "");
    EXPECT_EQ(v, c.expected);
  }
}

// Too small is not an error, while too large is. The smallest denormal is about 1.4013e-45 and
// half of it about 7.006e-46, so 7e-46 rounds to zero. With only zero digits the exponent does not
// matter: 0e400 is zero, not beyond the range.
TEST_F(FreeReadValues, UnderflowBecomesASignedZero) {
  const char* cases[] = {"1e-400", "-1e-50", "7e-46", "-1D-99999999999",
                         "0.00000000000000000000000000000000000000000000001e-1", "0e400", "-0.000D+99999"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    float v = -1.0f;
    EXPECT_EQ(failure(std::string(text) + "\r\n", [&](FileTable& f) { f.read(Role::Input, v); }), "");
    EXPECT_EQ(v, 0.0f);
    // -0.0f == 0.0f holds, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(v), text[0] == '-');
  }
}

// Leading zeros do not count towards the range: 62 characters still give 42. -32768 is the lowest
// 16-bit value and must pass.
TEST_F(FreeReadValues, IntegersOfAnyLengthWithinTheirRange) {
  std::int32_t i = 0;
  std::int16_t h = 0;
  EXPECT_EQ(failure(std::string(60, '0') + "42 -0000000000000000000032768\r\n",
                    [&](FileTable& f) { f.read(Role::Input, i, h); }),
            "");
  EXPECT_EQ(i, 42);
  EXPECT_EQ(h, -32768);
}

// The cases that use this function all expect an error, so a is left uninitialized and nothing
// looks at it.
void one_real(FileTable& f) {
  float a;
  f.read(Role::Input, a);
}

// The details read: record, then in parentheses the open Reading scopes from outer to inner and
// the variable, then the value, then a reason if there is one. Values are shown up to 80
// characters: "0." and 78 zeros, then dots. That number has 123 characters, more than the 100
// allowed, and is refused for its length although its form is correct.
TEST_F(FreeReadValues, MessagesNameRecordWhatIsReadAndTheValue) {
  struct Case {
    const char* name;
    std::string content;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*read)(FileTable&);
    std::string expected;
  } cases[] = {
      {"RecordAndNamedVariable", "1 2\r\n\r\n3 abc\r\n",
       [](FileTable& f) {
         // The scope must be a named local. A temporary would end at the semicolon, and its label
         // would be gone before the read.
         const Reading r(f, "section X");
         std::int32_t a, b, c, d;
         // A and B come from record 1, the empty record 2 is passed over but counted, and C takes
         // the 3, so D fails on record 3.
         f.read(Role::Input, named("A", a), named("B", b), named("C", c), named("D", d));
       },
       "read 'in.dat', record 3 (section X: D): 'abc' cannot be read as an integer"},
      {"ElementOfANamedSpan", "1 2 x\r\n",
       [](FileTable& f) {
         float xl[3];
         // Elements are counted from 1 in the message, so xl[2] is reported as XL(3).
         f.read(Role::Input, named("XL", std::span<float>(xl, 3)));
       },
       "read 'in.dat', record 1 (XL(3)): 'x' cannot be read as a real"},
      {"NumberedVariableInNestedScopes", "T\r\n",
       [](FileTable& f) {
         const Reading outer(f, "MATERIAL DATA");
         const Reading inner(f, std::string("region ") + "3");  // the scope keeps a copy
         float k;
         f.read(Role::Input, named("K", k, 2));
       },
       "read 'in.dat', record 1 (MATERIAL DATA, region 3: K(2)): 'T' cannot be read as a real"},
      {"ScopeEnded", "1\r\nx\r\n",
       [](FileTable& f) {
         std::int32_t a;
         {
           const Reading r(f, "first");
           f.read(Role::Input, a);
         }
         // The scope has ended by now, so the message has no parentheses at all.
         f.read(Role::Input, a);
       },
       "read 'in.dat', record 2: 'x' cannot be read as an integer"},
      {"ByteOrderMark", "\xEF\xBB\xBF" "F 0.5\r\n",
       [](FileTable& f) {
         // A byte order mark is not skipped but becomes part of the first value, which is then no
         // logical. In the content its literal is split before the F, since a hexadecimal escape
         // would otherwise take the F as one more digit. The Nul case splits for the same reason
         // and passes its length, 6, because a null would end the string early.
         bool l;
         f.read(Role::Input, l);
       },
       "read 'in.dat', record 1: '\\xEF\\xBB\\xBFF' cannot be read as a logical"},
      {"BellAndBackslash", "1\a2 C:\\x\r\n",
       one_real,
       "read 'in.dat', record 1: '1\\x072' cannot be read as a real"},
      {"Backslash", "C:\\x\r\n",
       one_real,
       "read 'in.dat', record 1: 'C:\\\\x' cannot be read as a real"},
      {"CarriageReturnInsideAValue", "1.5\r2\r\n",
       one_real,
       "read 'in.dat', record 1: '1.5\\x0D2' cannot be read as a real"},
      {"Nul", std::string("0.\0" "5\r\n", 6),
       one_real,
       "read 'in.dat', record 1: '0.\\x005' cannot be read as a real"},
      {"LongValueIsCut", std::string(200, 'x') + "\r\n",
       one_real,
       "read 'in.dat', record 1: '" + std::string(80, 'x') + "...' cannot be read as a real"},
      {"BeyondTheRange", "1e400\r\n",
       [](FileTable& f) {
         float a;
         f.read(Role::Input, named("XMAX", a));
       },
       "read 'in.dat', record 1 (XMAX): '1e400' cannot be read as a real: beyond the range of a 32-bit real"},
      {"LongButCorrectNumber", "0." + std::string(120, '0') + "1\r\n",
       one_real,
       "read 'in.dat', record 1: '0." + std::string(78, '0') +
           "...' cannot be read as a real: longer than the 100 characters a number may have"},
      {"IntegerBeyondItsRange", "1 70000\r\n",
       [](FileTable& f) {
         std::int16_t a, b;
         f.read(Role::Input, a, b);
       },
       "read 'in.dat', record 1: '70000' cannot be read as a 16-bit integer: beyond -32768 to 32767"},
      {"EndOfFileNamesTheVariable", "1\r\n",
       [](FileTable& f) {
         const Reading r(f, "geometry record 1");
         std::int32_t a, b;
         // IAXI gets the 1, so the variable named is XBOX, the one still waiting when the records
         // ran out.
         f.read(Role::Input, named("IAXI", a), named("XBOX", b));
       },
       "read 'in.dat' (geometry record 1: XBOX): end of file after record 1"},
      {"EmptyFile", "",
       [](FileTable& f) {
         const Reading r(f, "geometry record 1");
         char key[4];
         // A text read has no variable name to report, so only the scope appears. With no record
         // read, the message calls the file empty instead of naming a last record.
         f.read_text(Role::Input, key, 4);
       },
       "read 'in.dat' (geometry record 1): end of file: the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failure(c.content, c.read), c.expected);
  }
}

// Two apostrophes in a row inside a text stand for one. In "''''" the outer two enclose such a
// pair, which gives a single apostrophe and, for length 2, one blank. "''" is an empty text and
// fills the variable with blanks.
TEST_F(FreeReadValues, TextValuesBetweenApostrophes) {
  struct Case {
    const char* content;
    int length;
    const char* expected;
  } cases[] = {
      {"'ABC'", 6, "ABC   "},
      {"'it''s'", 6, "it's  "},
      {"'A B,C/D'", 8, "A B,C/D "},     // separators inside the apostrophes
      {"'TOO LONG NAME'", 4, "TOO "},   // cut to the variable
      {"''", 3, "   "},
      {"  'STEEL_WEB' 3", 24, "STEEL_WEB               "},
      {"'''' x", 2, "' "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    char v[32];
    EXPECT_EQ(failure(std::string(c.content) + "\r\n",
                      [&](FileTable& f) { f.read(Role::Input, textrec::text(v, c.length)); }),
              "");
    EXPECT_EQ(std::string(v, static_cast<std::size_t>(c.length)), c.expected);
  }
}

// "2*'X' ,, 'Y'" supplies X, X, a null and Y. c is listed second and fourth, so it holds X first
// and Y in the end, while b meets the null. The second statement then replaces the X in a by Z.
TEST_F(FreeReadValues, TextValuesRepeatedNullAndAmongNumbers) {
  char a[3], b[3], c[3];
  std::memcpy(b, "old", 3);
  std::int32_t n = 0;
  float x = 0;
  EXPECT_EQ(failure("2*'X' ,, 'Y'\r\n'Z' 3 1.5\r\n", [&](FileTable& f) {
              f.read(Role::Input, textrec::text(a, 3), textrec::text(c, 3), textrec::text(b, 3), textrec::text(c, 3));
              f.read(Role::Input, textrec::text(a, 3), n, x);
            }),
            "");
  EXPECT_EQ(std::string(b, 3), "old");  // the null value
  EXPECT_EQ(std::string(c, 3), "Y  ");
  EXPECT_EQ(std::string(a, 3), "Z  ");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 1.5f);

  // An apostrophe keeps separators inside one value of any kind.
  bool l1 = false, l2 = true;
  // The blank inside the apostrophes does not end the value, so T'x y' is one logical, true by its
  // leading T. Split at that blank, y' would be left for l2 and fail.
  EXPECT_EQ(failure("T'x y' F\r\n", [&](FileTable& f) { f.read(Role::Input, l1, l2); }), "");
  EXPECT_TRUE(l1);
  EXPECT_FALSE(l2);
}

// In "'STEEL''" the last two apostrophes are a pair standing for one character, so the text is
// still open when the record ends. In "'STEEL'S'" the second one closes it and the S is what
// follows. Quotation marks do not enclose a text.
TEST_F(FreeReadValues, UnreadableTextsLeaveTheVariable) {
  struct Case {
    const char* content;
    const char* why;
  } cases[] = {
      {"STEEL", "a text stands between apostrophes"},
      {"\"STEEL\"", "a text stands between apostrophes"},
      {"'STEEL", "the closing apostrophe is missing"},
      {"'STEEL''", "the closing apostrophe is missing"},
      {"'STEEL'S'", "something follows the closing apostrophe"},
      {"3", "a text stands between apostrophes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    char v[4] = {'k', 'e', 'p', 't'};
    const std::string line = failure(std::string(c.content) + "\r\n",
                                     [&](FileTable& f) { f.read(Role::Input, named("NAME", textrec::text(v, 4))); });
    EXPECT_EQ(line, "read 'in.dat', record 1 (NAME): '" + textrec::shown(c.content) + "' cannot be read as a text: " +
                        c.why);
    // All four characters must be untouched, so the text is checked in full before anything is
    // stored or padded.
    EXPECT_EQ(std::string(v, 4), "kept");
  }
}

}  // namespace
