// The table of open files, records on disk, and the run-time error report.
//
// Files are opened in binary mode: records end with CR LF whatever the
// platform. The first write after an open or after a read cuts the file at
// the current position (after a read: the end of the last record consumed).
// The console is the process's standard output (records end with a line
// feed, which a text-mode stream turns into the platform's line end) and
// standard input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/text_records.h"

#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

// Each table is used by one call at a time: the stream locks are not needed.
#if defined(_MSC_VER)
#define TEXTREC_GETC _getc_nolock
#define TEXTREC_FWRITE _fwrite_nolock
#elif defined(__GLIBC__)
#define TEXTREC_GETC getc_unlocked
#define TEXTREC_FWRITE fwrite_unlocked
#elif defined(_WIN32)
#define TEXTREC_GETC std::getc
#define TEXTREC_FWRITE std::fwrite
#else
#define TEXTREC_GETC getc_unlocked
#define TEXTREC_FWRITE std::fwrite
#endif

namespace textrec {

namespace {

constexpr std::size_t kStreamBuffer = 1 << 16;
constexpr std::size_t kMaxNameLength = 259;
// A record read is never cut; this bound only keeps a file without line
// ends from filling memory.
constexpr std::size_t kMaxReadRecord = 1 << 20;

const std::string kConsoleName = "console";
const std::string kNoName;

const char* role_text(Role role) {
  switch (role) {
    case Role::Input: return "input";
    case Role::Report: return "report";
    case Role::Transfer: return "transfer file";
    case Role::Listing: return "listing";
    case Role::Console: return "console";
  }
  return "unknown role";
}

int role_index(Role role) {
  const int i = static_cast<int>(role);
  return i >= 0 && i < kFileRoles ? i : -1;
}

std::string system_error_text(int err) {
  const char* s = std::strerror(err);
  return s ? s : "system error";
}

long long tell(std::FILE* f) {
#if defined(_WIN32)
  return _ftelli64(f);
#else
  return static_cast<long long>(ftello(f));
#endif
}

bool seek(std::FILE* f, long long pos, int whence) {
#if defined(_WIN32)
  return _fseeki64(f, pos, whence) == 0;
#else
  return fseeko(f, static_cast<off_t>(pos), whence) == 0;
#endif
}

// Cuts a regular file at pos; other files (devices, pipes) have nothing to cut.
bool cut_at(std::FILE* f, long long pos) {
#if defined(_WIN32)
  int fd = _fileno(f);
  struct _stat64 st;
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFREG) == 0) return true;
  return _chsize_s(fd, pos) == 0;
#else
  int fd = fileno(f);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
  return ftruncate(fd, static_cast<off_t>(pos)) == 0;
#endif
}

std::string trim_name(std::string_view name) {
  std::size_t a = 0, b = name.size();
  while (a < b && name[a] == ' ') ++a;
  while (b > a && name[b - 1] == ' ') --b;
  std::string s(name.substr(a, b - a));
  if (s.size() > kMaxNameLength) s.resize(kMaxNameLength);
  return s;
}

// Reads one record into out (without CR LF or LF); false at end of file.
// Returns -1 on a read error.
int read_line(std::FILE* f, std::string& out) {
  out.clear();
  int c = 0;
  bool any = false;
  bool line_end = false;
  while ((c = TEXTREC_GETC(f)) != EOF) {
    any = true;
    if (c == '\n') {
      line_end = true;
      break;
    }
    out.push_back(static_cast<char>(c));
    if (out.size() > kMaxReadRecord) return -2;
  }
  if (!line_end && std::ferror(f)) return -1;
  if (!any) return 0;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return 1;
}

}  // namespace

namespace {

std::string error_head(int number) { return "run-time error F" + std::to_string(number); }

void to_stderr(const std::string& head, const std::string& line) {
  std::fflush(stdout);
  const std::string msg = "\n" + head + "\n" + line + "\n";
  std::fwrite(msg.data(), 1, msg.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string shown(std::string_view text, std::size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (s.size() >= limit) {
      s += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      s += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      s += "\\x";
      s += kHex[c >> 4];
      s += kHex[c & 0xF];
    }
  }
  return s;
}

void run_time_error(int number, std::string_view operation, std::string_view file, std::string_view text) {
  std::string line(operation);
  line += " '" + shown(file, kMaxNameLength + 1) + "': ";
  line.append(text);
  to_stderr(error_head(number), line);
  throw RunTimeError{number};
}

std::string FileTable::message_line(std::string_view operation, std::string_view file, long record,
                                    std::string_view variable, std::string_view text) const {
  std::string line(operation);
  line += " '" + shown(file, kMaxNameLength + 1) + "'";
  if (record > 0) line += ", record " + std::to_string(record);
  // What is being read is named for reads only.
  const std::string_view context =
      operation == "read" ? std::string_view(context_, static_cast<std::size_t>(context_length_)) : std::string_view();
  if (!context.empty() || !variable.empty()) {
    line += " (";
    line.append(context);
    if (!context.empty() && !variable.empty()) line += ": ";
    line.append(variable);
    line += ")";
  }
  line += ": ";
  line.append(text);
  return line;
}

void FileTable::note_in_report(std::string_view first, std::string_view second) noexcept {
  if (!is_open(Role::Report)) return;
  // A failure of these writes ends nothing more: the message is on stderr.
  try {
    write_free(Role::Report, first);
    write_free(Role::Report, second);
  } catch (...) {
  }
}

void FileTable::report_failure(int number, const std::string& line, bool note_report) {
  if (failing_) throw RunTimeError{number};
  failing_ = true;
  const std::string head = error_head(number);
  to_stderr(head, line);
  if (note_report) note_in_report(head, line);
  failing_ = false;
  throw RunTimeError{number};
}

void FileTable::fail(int number, std::string_view operation, Role role, std::string_view text,
                     std::string_view variable) {
  const bool reading = operation == "read";
  // The end of file says after which record it came.
  const long record = reading && number != kErrEndOfFile ? records(role) : 0;
  const std::string line = message_line(operation, name(role), record,
                                        reading ? variable : std::string_view(), text);
  report_failure(number, line, role != Role::Report);
}

void FileTable::internal_failure(std::string_view text) noexcept {
  try {
    report_failure(kErrInternal, "internal: " + std::string(text), true);
  } catch (...) {
  }
}

long FileTable::records(Role role) const {
  const int i = role_index(role);
  return i >= 0 && files_[i].file != nullptr ? files_[i].records : 0;
}

Reading::Reading(FileTable& files, std::string_view what) noexcept : files_(files), restore_(files.context_length_) {
  int& n = files_.context_length_;
  if (n > 0 && n + 2 <= FileTable::kContext) {
    files_.context_[n++] = ',';
    files_.context_[n++] = ' ';
  }
  const std::size_t room = static_cast<std::size_t>(FileTable::kContext - n);
  const std::size_t take = what.size() < room ? what.size() : room;
  if (take > 0) std::memcpy(files_.context_ + n, what.data(), take);
  n += static_cast<int>(take);
}

Reading::~Reading() { files_.context_length_ = restore_; }

FileTable::~FileTable() { close_all(); }

FileTable::OpenFile& FileTable::require(Role role, const char* operation) {
  const int i = role_index(role);
  if (i < 0 || files_[i].file == nullptr)
    report_failure(kErrNotOpen, message_line(operation, role_text(role), 0, {}, "no file is open for this role"),
                   role != Role::Report);
  return files_[i];
}

void FileTable::check_role(Role role, const char* operation) {
  if (role != Role::Console) require(role, operation);
}

void FileTable::open(Role role, std::string_view name, OpenMode mode) {
  std::string why;
  if (const int number = open_status(role, name, &why, mode))
    report_failure(number, message_line("open", trim_name(name), 0, {}, why), role != Role::Report);
}

int FileTable::open_status(Role role, std::string_view name, std::string* why, OpenMode mode) {
  const int i = role_index(role);
  const std::string path = trim_name(name);
  auto failed = [why](std::string text) {
    if (why) *why = std::move(text);
    return static_cast<int>(kErrOpen);
  };
  if (i < 0) return failed(std::string("files cannot be opened as the ") + role_text(role));
  close(role);
  // The system would take the name only up to its first NUL, which can be
  // another file than the one meant (the folder itself, or the input).
  if (path.find('\0') != std::string::npos) return failed("the name holds a NUL byte");

  // Open existing for reading and writing; create when missing; an existing
  // file that cannot be written is still opened for reading, and its first
  // write fails with the reason.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  int err = f ? 0 : errno;
  if (!f && err == ENOENT) {
    f = std::fopen(path.c_str(), "w+b");
    err = f ? 0 : errno;
  }
  bool writable = true;
  int write_error = 0;
  if (!f && (err == EACCES || err == EROFS || err == EPERM)) {
    f = std::fopen(path.c_str(), "rb");
    writable = false;
    write_error = err;
    if (!f) err = errno;
  }
  if (!f) return failed("cannot open or create the file: " + system_error_text(err));

  if (mode == OpenMode::Append && !seek(f, 0, SEEK_END)) {
    const int e = errno;
    std::fclose(f);
    return failed("cannot position at the end: " + system_error_text(e));
  }
  OpenFile& of = files_[i];
  of.buffer.reset(new char[kStreamBuffer]);
  std::setvbuf(f, of.buffer.get(), _IOFBF, kStreamBuffer);
  of.file = f;
  of.name = path;
  of.cut_pending = true;
  of.last_op = LastOp::None;
  of.writable = writable;
  of.write_error = write_error;
  of.records = 0;
  return 0;
}

void FileTable::close(Role role) {
  const int i = role_index(role);
  if (i < 0 || files_[i].file == nullptr) return;
  OpenFile& of = files_[i];
  const int rc = std::fclose(of.file);
  const int err = errno;
  of.file = nullptr;
  of.buffer.reset();
  const std::string name = std::move(of.name);
  of.name.clear();
  if (rc != 0)
    report_failure(kErrClose,
                   message_line("close", name, 0, {}, "the file could not be closed: " + system_error_text(err)),
                   role != Role::Report);
}

void FileTable::close_all() noexcept {
  failing_ = false;
  for (OpenFile& of : files_) {
    if (of.file) std::fclose(of.file);
    of.file = nullptr;
    of.buffer.reset();
    of.name.clear();
  }
}

bool FileTable::is_open(Role role) const {
  if (role == Role::Console) return true;
  const int i = role_index(role);
  return i >= 0 && files_[i].file != nullptr;
}

const std::string& FileTable::name(Role role) const {
  if (role == Role::Console) return kConsoleName;
  const int i = role_index(role);
  return i >= 0 ? files_[i].name : kNoName;
}

void FileTable::put_record(Role role, const char* text, int length) {
  if (length < 0) length = 0;
  if (length > kMaxRecord)
    fail(kErrRecordLength, "write", role, "record longer than " + std::to_string(kMaxRecord) + " characters");
  char line[kMaxRecord + 2];
  if (length > 0) std::memcpy(line, text, static_cast<std::size_t>(length));
  line[length] = '\r';
  line[length + 1] = '\n';
  put_line(role, line, length + 2);
}

void FileTable::put_line(Role role, const char* line, int length) {
  const std::size_t n = static_cast<std::size_t>(length);
  if (role == Role::Console) {
    // Without a console the output is lost; that is not an error. The
    // stream's own line end replaces CR LF.
    std::fwrite(line, 1, n - 2, stdout);
    std::fputc('\n', stdout);
    return;
  }
  OpenFile& of = require(role, "write");
  std::FILE* f = of.file;
  if (!of.writable) fail(kErrWrite, "write", role, "the file is not writable: " + system_error_text(of.write_error));
  if (of.cut_pending) {
    // The position is where the last record read or the open left it; the
    // seek also turns the stream from reading to writing.
    const long long pos = tell(f);
    if (pos < 0 || !seek(f, pos, SEEK_SET) || !cut_at(f, pos))
      fail(kErrWrite, "write", role, "the file cannot be rewritten: " + system_error_text(errno));
    of.cut_pending = false;
  } else if (of.last_op == LastOp::Read) {
    seek(f, 0, SEEK_CUR);
  }
  of.last_op = LastOp::Write;
  if (TEXTREC_FWRITE(line, 1, n, f) != n)
    fail(kErrWrite, "write", role, "the record could not be written: " + system_error_text(errno));
  ++of.records;
}

bool FileTable::next_record(Role role, std::string& out) {
  std::FILE* f = nullptr;
  OpenFile* of = nullptr;
  if (role == Role::Console) {
    f = stdin;
    if (f == nullptr) fail(kErrConsole, "read", role, "no console to read from");
  } else {
    of = &require(role, "read");
    f = of->file;
    if (of->last_op == LastOp::Write) {
      std::fflush(f);
      seek(f, 0, SEEK_CUR);  // the stream turns from writing to reading
    }
    of->last_op = LastOp::Read;
    of->cut_pending = true;
  }
  const int rc = read_line(f, out);
  if (rc == -1) {
    if (role == Role::Console) fail(kErrConsole, "read", role, "no console to read from");
    fail(kErrRead, "read", role, "the file could not be read: " + system_error_text(errno));
  }
  if (of && rc != 0) ++of->records;  // a record too long is named by its number
  if (rc == -2)
    fail(kErrRecordLength, "read", role, "record longer than " + std::to_string(kMaxReadRecord) + " characters");
  return rc == 1;
}

void FileTable::refusal(std::string_view operation, std::string_view place, long record, std::string_view text) {
  if (is_open(Role::Report)) {
    failing_ = true;  // a failure of this write only ends the call
    try {
      FreeStatement s(*this, Role::Report);
      s.put(text);
      s.finish();
    } catch (const RunTimeError&) {
      // The report could not take the line; stderr still gets it below.
    }
    failing_ = false;
  }
  report_failure(kErrRefused, message_line(operation, place, record, {}, text), false);
}

void refuse(FileTable& files, std::string_view text) {
  const bool input = files.is_open(Role::Input);
  files.refusal("read", input ? files.name(Role::Input) : std::string("input"), files.records(Role::Input), text);
}

void refuse_call(FileTable& files, std::string_view routine, std::string_view text) {
  files.refusal("call", routine, 0, text);
}

}  // namespace textrec
