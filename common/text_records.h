// Text records: the one layer through which the libraries write and read
// their files ("flamma.res", "mixta.RES", "cpth.res", "mixta.res",
// "flamma.dat") and the console.
//
// A write statement starts a new record and writes one or more records,
// either under a format string or in the free form. A read statement starts
// at the next record. Records end with CR LF. Every failure is a run-time
// error: a message on the standard error stream, then a RunTimeError thrown
// up to the library's exported routine, which closes every file it holds
// (guarded_call below) and returns.
//
// Typical use:
//   static const textrec::Format kNodes("(/,' NUMBER OF NODES=',I4,10X,'NUMBER OF ELEMENTS=',I4)");
//   files.write(Role::Report, kNodes, nn, ne);
//   files.write_free(Role::Report, "IX,IY", ix, iy);
//   files.write(Role::Report, kLines, ix, textrec::span(xline, ix));
//   files.read(Role::Input, iaxi, xbox, ybox, xmax, ymax, nsub, nxl, nyl, ntri);
//   files.read(Role::Input, textrec::text(name, 24));   // a text value: 'STEEL_WEB'
//
// Messages. A failure names the operation and the file; a read names the
// record too, and the value's text with every byte outside printable ASCII
// written as \xHH (a byte-order mark, a CR or NUL inside a value):
//   run-time error F6202
//   read 'dir/flamma.dat', record 3 (geometry record 1: XBOX): 'O.5' cannot be read as a real
// When the report is open and it is not the report that failed, the same
// two lines also end the report, so a host without a console still shows
// the reason. A refusal (refuse below) ends the report with its own line.
//
// Saying what is being read is optional and cheap (no allocation): a
// Reading scope names the section or record for every read inside it, and
// named() names one variable, or each element of a span as NAME(i):
//   {
//     const textrec::Reading reading(files, "geometry record 1");
//     files.read(Role::Input, textrec::named("IAXI", iaxi), textrec::named("XBOX", xbox), ...);
//   }
//   files.read(Role::Input, textrec::named("XL", std::span<float>(xl, nxl)));  // "XL(7)"
//   reader.get(textrec::named("XMIN", srdiac[k][0], k));                       // "XMIN(3)"
// Scopes nest ("MATERIAL DATA, region 3"); the text is copied, so a
// temporary std::string may be passed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace textrec {

// The files a library holds open, by role; Console is the process's standard
// output (writes) and standard input (reads).
enum class Role : int { Input = 0, Report = 1, Transfer = 2, Listing = 3, Console = 4 };
constexpr int kFileRoles = 4;  // Input .. Listing

enum class OpenMode { Unknown, Append };

constexpr int kMaxRecord = 1024;  // characters of one record, CR LF excluded

// Thrown after the run-time error message has been written to stderr.
struct RunTimeError {
  int number;
};

// Error numbers of the run-time error report ("run-time error F<number>").
enum ErrorNumber : int {
  kErrOpen = 6001,        // a file cannot be opened or created
  kErrClose = 6002,       // a close fails
  kErrWrite = 6101,       // a write to the file fails
  kErrKind = 6102,        // a value whose kind does not suit its descriptor
  kErrFormat = 6103,      // a format string that cannot be used
  kErrRecordLength = 6104,// a record longer than kMaxRecord
  kErrEndOfFile = 6201,   // end of file before the last variable
  kErrValue = 6202,       // a value that cannot be read as its kind
  kErrConsole = 6203,     // no console to read from
  kErrNotOpen = 6204,     // a role used that has no open file
  kErrRead = 6205,        // a read from the file fails
  kErrRefused = 6301,     // input beyond the limits of the library's tables
  kErrInternal = 6999,    // a failure of the call itself (guarded_call)
};

// Writes the run-time error message to stderr and throws RunTimeError:
//   "\nrun-time error F<number>\n<operation> '<file>': <text>\n"
// The statements of a FileTable report through FileTable::fail instead,
// which names the record and ends the report too.
[[noreturn]] void run_time_error(int number, std::string_view operation, std::string_view file,
                                 std::string_view text);

// text as a message shows it: printable ASCII as it is, a backslash as
// "\\", every other byte as \xHH; cut after limit characters with "...".
std::string shown(std::string_view text, std::size_t limit = 80);

// A text variable of fixed length for the free-form read: the value
// between apostrophes, cut or filled with blanks to length.
struct TextVar {
  char* data;
  int length;
};
inline TextVar text(char* data, int length) { return {data, length}; }

// A variable with its name for the messages; number > 0 shows as NAME(number),
// and the elements of a named span show as NAME(1), NAME(2), ...
template <class V>
struct Named {
  std::string_view name;
  V variable;
  int number = 0;
};
template <class T>
Named<T&> named(std::string_view name, T& variable, int number = 0) {
  return {name, variable, number};
}
template <class T>
Named<std::span<T>> named(std::string_view name, std::span<T> variable) {
  return {name, variable, 0};
}
inline Named<TextVar> named(std::string_view name, TextVar variable, int number = 0) {
  return {name, variable, number};
}

// A format string, parsed once. Build it as a static const next to its use.
// A format string that cannot be parsed keeps its error text; the first
// statement written under it is then a run-time error (nothing is thrown
// while statics are built).
class Format {
 public:
  explicit Format(std::string_view text);
  const std::string& text() const { return text_; }

  // Parsed item, public only for the writer. Repeat counts are unrolled:
  // "3(I2,1X)" is held as six items, "50I5" as fifty.
  struct Item {
    enum Kind : std::uint8_t { Literal, Slash, Skip, TabTo, Int, Fixed, Exp, General, Logical, Text, GroupOpen, GroupClose, TabLeft } kind;
    int width = 0;     // w; Skip: n; TabTo: n; TabLeft: n; Text: 0 when A has no width
    int digits = 0;    // d
    int count = 1;     // not used by the unrolled list
    int partner = 0;   // not used by the unrolled list
    std::string literal;
    bool is_data() const { return kind >= Int && kind <= Text; }
  };
  const std::vector<Item>& items() const { return items_; }
  int reversion() const { return reversion_; }      // item index where a reversion resumes
  bool has_data() const { return has_data_; }
  bool reversion_has_data() const { return reversion_has_data_; }
  const std::string& error() const { return error_; }  // empty when the format is usable

 private:
  std::string text_;
  std::vector<Item> items_;
  int reversion_ = 0;
  bool has_data_ = false;
  bool reversion_has_data_ = false;
  std::string error_;
};

class FileTable;
[[noreturn]] void refuse(FileTable& files, std::string_view text);  // below
[[noreturn]] void refuse_call(FileTable& files, std::string_view routine, std::string_view text);

// Span helpers for array arguments: textrec::span(xline, ix).
inline std::span<const float> span(const float* p, int n) { return {p, static_cast<std::size_t>(n > 0 ? n : 0)}; }
inline std::span<const std::int32_t> span(const std::int32_t* p, int n) { return {p, static_cast<std::size_t>(n > 0 ? n : 0)}; }
inline std::span<const std::int16_t> span(const std::int16_t* p, int n) { return {p, static_cast<std::size_t>(n > 0 ? n : 0)}; }

// One formatted write statement. Values are taken in order; finish() ends
// the statement (walks on to the next data descriptor or the final ")" and
// ends the record). The variadic FileTable::write does all of this at once.
// A statement that is destroyed unfinished ends itself, so that
// files.write(role, format) without values writes the format's literals; it
// does not when it is destroyed by an exception passing through.
class FormattedStatement {
 public:
  FormattedStatement(FileTable& files, Role role, const Format& format);
  ~FormattedStatement() noexcept(false);
  FormattedStatement(const FormattedStatement&) = delete;
  FormattedStatement& operator=(const FormattedStatement&) = delete;

  FormattedStatement& put(std::int32_t v);
  FormattedStatement& put(std::int16_t v) { return put(static_cast<std::int32_t>(v)); }
  FormattedStatement& put(float v);
  FormattedStatement& put(double v);  // 64-bit real: up to 16 significant digits
  FormattedStatement& put(bool v);    // logical
  FormattedStatement& put(std::string_view v);
  FormattedStatement& put(const char* v) { return put(std::string_view(v)); }
  FormattedStatement& put(std::span<const float> v);
  FormattedStatement& put(std::span<const std::int32_t> v);
  FormattedStatement& put(std::span<const std::int16_t> v);
  void finish();

 private:
  const Format::Item& next_data();           // walks to the next data descriptor
  void walk_item(const Format::Item& item);  // literal, move or "/"
  char* field(int width);                    // room for a field at the column
  void end_record();
  [[noreturn]] void kind_error(const char* kind, const Format::Item& item);
  void put_real(double v, int digits_cap);

  FileTable& files_;
  Role role_;
  const Format& format_;
  int pos_ = 0;      // next item of the walk
  int column_ = 0;   // next column, 0-based
  int length_ = 0;   // characters of the record written so far
  bool finished_ = false;
  int uncaught_ = 0;  // exceptions in flight when the statement began
  char record_[kMaxRecord + 2];  // room for CR LF
};

// One free-form write statement; like FormattedStatement, it ends itself
// when destroyed unfinished (files.write_free(role) writes an empty record).
class FreeStatement {
 public:
  FreeStatement(FileTable& files, Role role);
  ~FreeStatement() noexcept(false);
  FreeStatement(const FreeStatement&) = delete;
  FreeStatement& operator=(const FreeStatement&) = delete;

  FreeStatement& put(std::int32_t v);
  FreeStatement& put(std::int16_t v) { return put(static_cast<std::int32_t>(v)); }
  FreeStatement& put(float v);
  FreeStatement& put(bool v);
  FreeStatement& put(std::string_view v);
  FreeStatement& put(const char* v) { return put(std::string_view(v)); }
  FreeStatement& put(std::span<const float> v);
  FreeStatement& put(std::span<const std::int32_t> v);
  FreeStatement& put(std::span<const std::int16_t> v);
  void finish();

 private:
  void put_field(const char* text, int width);  // a number or logical
  void end_record();

  FileTable& files_;
  Role role_;
  int length_ = 0;  // characters of the current record, leading blank included
  bool any_number_ = false;
  bool finished_ = false;
  int uncaught_ = 0;
  char record_[kMaxRecord + 2];  // room for CR LF
};

// One free-form read statement.
class FreeReader {
 public:
  FreeReader(FileTable& files, Role role);
  FreeReader(const FreeReader&) = delete;
  FreeReader& operator=(const FreeReader&) = delete;

  FreeReader& get(std::int32_t& v);
  FreeReader& get(std::int16_t& v);
  FreeReader& get(float& v);
  FreeReader& get(bool& v);
  FreeReader& get(TextVar v);  // a text between apostrophes
  FreeReader& get(std::span<float> v);
  FreeReader& get(std::span<std::int32_t> v);
  FreeReader& get(std::span<std::int16_t> v);
  template <class V>
  FreeReader& get(const Named<V>& v) {
    const std::string_view name = name_;
    const int number = number_;
    name_ = v.name;
    number_ = v.number;
    get(v.variable);
    name_ = name;
    number_ = number;
    return *this;
  }
  // One more integer, only when the current record still holds one: true
  // and v set when its next value reads as an integer; false, with nothing
  // consumed, when the record ends (or a "/" ends the statement) first, or
  // the next value is a null value or not an integer. For records whose
  // values after the expected ones would otherwise be skipped unseen.
  bool get_if_on_record(std::int32_t& v);
  void finish();  // skips the rest of the current record

 private:
  enum class Next { Value, Null, Slash };
  Next next(std::string_view& value);
  bool fetch_record();
  template <class T>
  FreeReader& get_each(std::span<T> v);
  [[noreturn]] void value_error(std::string_view value, const char* kind, std::string_view why = {});
  [[noreturn]] void end_of_file();
  std::string variable() const;  // the named variable being read, or ""

  FileTable& files_;
  Role role_;
  std::string record_;
  std::size_t at_ = 0;
  bool have_record_ = false;
  bool ended_by_slash_ = false;
  bool expect_value_ = true;  // a comma met now stands for a null value
  int repeat_left_ = 0;
  bool repeat_null_ = false;
  std::string repeat_value_;
  bool finished_ = false;
  std::string_view name_;  // of the variable being read (named), or empty
  int number_ = 0;         // its number, or that of the span element
};

// The table of open files of one library. Lives in the library's state.
class FileTable {
 public:
  FileTable() = default;
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Opens or creates the file (name trimmed of leading and trailing blanks
  // and cut to 259 characters). Unknown: positioned at the start; the first
  // write cuts the file off there. Append: positioned at the end.
  void open(Role role, std::string_view name, OpenMode mode = OpenMode::Unknown);
  // As open, but a file that cannot be opened is no error: returns 0 when
  // it is open, else the run-time error number with the reason in *why.
  int open_status(Role role, std::string_view name, std::string* why = nullptr,
                  OpenMode mode = OpenMode::Unknown);
  void close(Role role);   // closing a role that is not open does nothing
  void close_all() noexcept;
  bool is_open(Role role) const;
  const std::string& name(Role role) const;

  FormattedStatement write(Role role, const Format& format) { return FormattedStatement(*this, role, format); }
  FreeStatement write_free(Role role) { return FreeStatement(*this, role); }
  FreeReader read_free(Role role) { return FreeReader(*this, role); }

  template <class... V>
  void write(Role role, const Format& format, const V&... values) {
    FormattedStatement s(*this, role, format);
    (s.put(values), ...);
    s.finish();
  }
  template <class... V>
  void write_free(Role role, const V&... values) {
    FreeStatement s(*this, role);
    (s.put(values), ...);
    s.finish();
  }
  template <class... V>
  void read(Role role, V&&... variables) {
    FreeReader r(*this, role);
    (r.get(variables), ...);
    r.finish();
  }

  // Formatted text read "(Aw)": the next record's first w characters into
  // dest[0..w), blank-filled when the record is shorter; the rest skipped.
  void read_text(Role role, char* dest, int width);

  // Records read or written on role's file since it was opened (the record
  // the reader stands on), 0 for the console and a role not open.
  long records(Role role) const;

  // Ends the call with a run-time error about an operation on role's file
  // (the message of the header comment): on stderr, and as the last two
  // records of the report when it is open and role is not the report.
  // For a read it names the record and what is being read; variable adds
  // the variable's name to the Reading context.
  [[noreturn]] void fail(int number, std::string_view operation, Role role, std::string_view text,
                         std::string_view variable = {});
  // A failure of the call itself rather than of a file (guarded_call).
  void internal_failure(std::string_view text) noexcept;

  // Layer internals used by the statements.
  void put_record(Role role, const char* text, int length);  // writes text + CR LF
  bool next_record(Role role, std::string& out);             // false at end of file

 private:
  friend class FormattedStatement;
  friend class FreeStatement;
  friend class FreeReader;
  friend class Reading;
  friend void refuse(FileTable& files, std::string_view text);
  friend void refuse_call(FileTable& files, std::string_view routine, std::string_view text);
  // The refusal line in the report (when it is open), then the message on
  // stderr with the place given, and the end of the call.
  [[noreturn]] void refusal(std::string_view operation, std::string_view place, long record, std::string_view text);
  enum class LastOp { None, Read, Write };
  struct OpenFile {
    std::FILE* file = nullptr;
    std::string name;
    bool cut_pending = true;  // the first write after open or after a read cuts here
    LastOp last_op = LastOp::None;
    bool writable = true;     // false: opened for reading only, writes fail with write_error
    int write_error = 0;      // the system's reason the file could not be opened for writing
    long records = 0;         // records read or written since the open
    std::unique_ptr<char[]> buffer;  // the stream's buffer, released after the close
  };
  OpenFile& require(Role role, const char* operation);
  void check_role(Role role, const char* operation);  // Console, or an open file
  // Writes a record whose text is already followed by CR LF (length counts them).
  void put_line(Role role, const char* line, int length);
  // The message's second line: "<operation> '<file>', record <n> (<context>: <variable>): <text>".
  std::string message_line(std::string_view operation, std::string_view file, long record,
                           std::string_view variable, std::string_view text) const;
  // Writes the message to stderr, ends the report with it unless note_report
  // is false, and throws.
  [[noreturn]] void report_failure(int number, const std::string& line, bool note_report);
  void note_in_report(std::string_view first, std::string_view second) noexcept;
  [[noreturn]] void end_of_file(Role role, std::string_view variable);
  OpenFile files_[kFileRoles];
  // What is being read (Reading scopes, joined by ", "); no allocation.
  static constexpr int kContext = 160;
  char context_[kContext] = {};
  int context_length_ = 0;
  bool failing_ = false;  // a failure's message is being written: a second one only throws
};

// Names what the reads inside its scope are for, in the messages of the
// table's failures ("geometry record 1"). Scopes nest; the text is copied
// (cut at the table's room for it).
class Reading {
 public:
  Reading(FileTable& files, std::string_view what) noexcept;
  ~Reading();
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

 private:
  FileTable& files_;
  int restore_;
};

// Writes text as a record of the report (when the report is open) and, with
// the input file and record, on stderr, then ends the call as a run-time
// error does.
[[noreturn]] void refuse(FileTable& files, std::string_view text);

// The same for an argument of the exported routine: the place named on
// stderr is the call of the routine ("call 'SECTRES': ..."), not the input.
[[noreturn]] void refuse_call(FileTable& files, std::string_view routine, std::string_view text);

// The exported routine's boundary: runs body; a RunTimeError or any other
// exception ends the call with every file of the table closed (what was
// written is kept). Nothing escapes.
template <class Body>
void guarded_call(FileTable& files, Body&& body) noexcept {
  try {
    body();
  } catch (const RunTimeError&) {
  } catch (const std::exception& e) {
    files.internal_failure(e.what());
  } catch (...) {
    files.internal_failure("unknown failure");
  }
  files.close_all();
}

// Folder text: 200 16-bit integers, one character each (the low byte); only
// trailing blanks are cut, and trailing NULs with them (the padding of a C
// host), which full() then shows as blanks. full() keeps all 200 characters.
// A NUL before the end of the text stays in it; the open refuses the name.
struct FolderText {
  char text[200] = {};
  int length = 0;  // without trailing blanks
  void set(const std::int16_t* folder);
  std::string_view full() const { return {text, 200}; }
  std::string_view trimmed() const { return {text, static_cast<std::size_t>(length)}; }
  std::string path(std::string_view file_name) const { return std::string(trimmed()) + std::string(file_name); }
};

}  // namespace textrec
