// Files: open modes, the cut at the first write, close, the console, the
// run-time error report and the end of an exported call.
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "test_support.h"

namespace {

using textrec::FileTable;
using textrec::Format;
using textrec::OpenMode;
using textrec::Role;
using textrec_test::records;
using textrec_test::slurp;
using textrec_test::spit;

using Files = textrec_test::ScratchFolder;

// Reading and writing share one position. The two reads consume 5 + 8 = 13 bytes with their line
// ends, so the first write drops "third" and "fourth" and puts NEW at byte 13. The second write
// only continues from there.
TEST_F(Files, WritingAfterAReadCutsTheFileAtTheReadPosition) {
  const std::string p = path("cut.dat");
  spit(p, "1 2\r\nsecond\r\nthird\r\nfourth\r\n");
  FileTable files;
  files.open(Role::Input, p);
  std::int32_t a = 0;
  files.read(Role::Input, a);  // consumes the first record
  char text[6];
  files.read_text(Role::Input, text, 6);  // and the second
  files.write_free(Role::Input, "NEW");
  files.write_free(Role::Input, "MORE");
  files.close(Role::Input);
  EXPECT_EQ(slurp(p), "1 2\r\nsecond\r\n NEW\r\n MORE\r\n");
}

// Nothing was read, so the position is still 0 and the first write discards all 5002 old bytes.
// The old text is much longer than the new record, so any remainder would show.
TEST_F(Files, WritingAfterTheOpenRewritesTheFile) {
  const std::string p = path("flamma.res");
  spit(p, std::string(5000, 'x') + "\r\n");
  FileTable files;
  files.open(Role::Report, p);
  files.write_free(Role::Report, "PROG2 OK");
  files.close(Role::Report);
  EXPECT_EQ(slurp(p), records({" PROG2 OK"}));
}

// A read that fails at the end must leave the role open and its position unchanged. TWO then
// follows ONE without a gap or a cut.
TEST_F(Files, ReadAfterWritesAndWriteAfterThatRead) {
  const std::string p = path("mixed.dat");
  FileTable files;
  files.open(Role::Listing, p);
  files.write_free(Role::Listing, "ONE");
  // The position is at the end of what was written: nothing to read.
  std::int32_t a = 0;
  EXPECT_EQ(error_of([&] { files.read(Role::Listing, a); }), textrec::kErrEndOfFile);
  files.write_free(Role::Listing, "TWO");
  files.close(Role::Listing);
  EXPECT_EQ(slurp(p), records({" ONE", " TWO"}));
}

// Opening creates a missing file even for the input role, so a wrong name is noticed at the first
// read and not at the open.
TEST_F(Files, MissingInputIsCreatedEmptyAndItsFirstReadFails) {
  const std::string p = path("flamma.dat");
  FileTable files;
  files.open(Role::Input, p);
  EXPECT_TRUE(std::filesystem::exists(p));
  EXPECT_EQ(std::filesystem::file_size(p), 0u);
  std::int32_t iaxi = 0;
  std::string message;
  EXPECT_EQ(error_of([&] { files.read(Role::Input, iaxi); }, &message), textrec::kErrEndOfFile);
  // The message starts with a line break and has two lines: the number, then the operation, the
  // file and the reason. An empty file gets its own ending after "end of file".
  EXPECT_EQ(message, "\nrun-time error F6201\nread '" + p + "': end of file: the file is empty\n");
}

TEST_F(Files, AppendAddsRecords) {
  const std::string p = path("mixta.res");
  spit(p, " FIRST\r\n");
  FileTable files;
  // Unlike the default mode, the first write after this open keeps the old record. The second open
  // below must find the new end of the file, after SECOND.
  files.open(Role::Report, p, OpenMode::Append);
  files.write_free(Role::Report, "SECOND");
  files.close(Role::Report);
  files.open(Role::Report, p, OpenMode::Append);
  files.write_free(Role::Report, "THIRD");
  files.close(Role::Report);
  EXPECT_EQ(slurp(p), records({" FIRST", " SECOND", " THIRD"}));
  // Append on a missing file creates it.
  const std::string q = path("new.res");
  files.open(Role::Report, q, OpenMode::Append);
  files.write_free(Role::Report, "X");
  files.close(Role::Report);
  EXPECT_EQ(slurp(q), records({" X"}));
}

// Blanks around the name are dropped before the file is opened, and name() returns the name that
// was really used.
TEST_F(Files, NameIsTrimmedAndCutTo259Characters) {
  FileTable files;
  files.open(Role::Report, "   " + path("trim.res") + "   ");
  EXPECT_EQ(files.name(Role::Report), path("trim.res"));
  files.write_free(Role::Report, "T");
  files.close(Role::Report);
  EXPECT_EQ(slurp(path("trim.res")), records({" T"}));

  const std::string prefix = dir_ + "/";
  // The filler brings the name to exactly 259 characters whatever the length of the scratch
  // folder, so the seven letters of IGNORED are characters 260 to 266 and must vanish.
  const std::string kept = prefix + std::string(259 - prefix.size(), 'n');
  files.open(Role::Listing, kept + "IGNORED");
  EXPECT_EQ(files.name(Role::Listing), kept);
  files.close(Role::Listing);
  EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(Files, CloseKeepsTheFileAndClosingTwiceDoesNothing) {
  FileTable files;
  files.open(Role::Transfer, path("mixta.RES"));
  EXPECT_TRUE(files.is_open(Role::Transfer));
  files.write_free(Role::Transfer, 1, 2);
  files.close(Role::Transfer);
  files.close(Role::Transfer);
  // Listing was never opened, and closing it must be as harmless as the second close of Transfer.
  files.close(Role::Listing);
  EXPECT_FALSE(files.is_open(Role::Transfer));
  EXPECT_EQ(slurp(path("mixta.RES")), records({"           1           2"}));
}

// A role holds one file at a time. The second open has to finish a.res first, so that A is kept
// there and B goes only to b.res.
TEST_F(Files, OpeningAnOpenRoleClosesTheFirstFile) {
  FileTable files;
  files.open(Role::Report, path("a.res"));
  files.write_free(Role::Report, "A");
  files.open(Role::Report, path("b.res"));
  files.write_free(Role::Report, "B");
  files.close(Role::Report);
  EXPECT_EQ(slurp(path("a.res")), records({" A"}));
  EXPECT_EQ(slurp(path("b.res")), records({" B"}));
}

TEST_F(Files, OpenFailureAndWritesToARoleNotOpen) {
  FileTable files;
  const std::string bad = path("no/such/folder/flamma.res");
  std::string message;
  EXPECT_EQ(error_of([&] { files.open(Role::Report, bad); }, &message), textrec::kErrOpen);
  // rfind with position 0 tests for a prefix. The text after it comes from the system and differs
  // between platforms, so it is not compared.
  EXPECT_EQ(message.rfind("\nrun-time error F6001\nopen '" + bad + "': ", 0), 0u) << message;
  EXPECT_FALSE(files.is_open(Role::Report));
  // The failed open left the role closed, so the free form and the formatted write must both
  // report this and not write anywhere.
  EXPECT_EQ(error_of([&] { files.write_free(Role::Report, "X"); }), textrec::kErrNotOpen);
  Format f("(I3)");
  EXPECT_EQ(error_of([&] { files.write(Role::Report, f, 1); }), textrec::kErrNotOpen);
}

// The open that reports a status instead of ending the call.
TEST_F(Files, OpenWithStatus) {
  FileTable files;
  std::string why, message;
  const std::string bad = path("no/such/folder/cpth.res");
  // The outer 0 shows that no run-time error was raised, and the inner check shows that the
  // failure came back as the return value. The reason goes to why, which the later call leaves
  // out.
  EXPECT_EQ(error_of([&] { EXPECT_EQ(files.open_status(Role::Listing, bad, &why), textrec::kErrOpen); }, &message), 0);
  EXPECT_EQ(message, "");  // nothing on stderr
  EXPECT_EQ(why.rfind("cannot open or create the file: ", 0), 0u) << why;
  EXPECT_FALSE(files.is_open(Role::Listing));
  EXPECT_EQ(files.open_status(Role::Listing, path("cpth.res")), 0);
  files.write_free(Role::Listing, 0);
  files.close(Role::Listing);
  EXPECT_EQ(slurp(path("cpth.res")), records({"           0"}));
}

// No file table takes part here: the number, operation, name and reason are passed directly, which
// pins the layout that the other tests build on.
TEST_F(Files, RunTimeErrorMessageOutline) {
  std::string message;
  EXPECT_EQ(error_of([] { textrec::run_time_error(6201, "read", "dir/flamma.dat", "end of file"); }, &message), 6201);
  EXPECT_EQ(message, "\nrun-time error F6201\nread 'dir/flamma.dat': end of file\n");
}

TEST_F(Files, GuardedCallClosesEveryFileAndKeepsWhatWasWritten) {
  FileTable files;
  const Format kLine("(' LINE',I3)");
  // Stays false only if the failing read leaves the body at once. The code after guarded_call runs
  // all the same, so the error ends the call and not the process.
  bool after = false;
  ::testing::internal::CaptureStderr();
  textrec::guarded_call(files, [&] {
    files.open(Role::Report, path("flamma.res"));
    files.open(Role::Listing, path("cpth.res"));
    files.open(Role::Input, path("flamma.dat"));
    for (int i = 1; i <= 3; ++i) files.write(Role::Report, kLine, i);
    files.write_free(Role::Listing, "LISTED");
    std::int32_t v = 0;
    files.read(Role::Input, v);  // empty input: end of file
    after = true;
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(after);
  const std::string line = "read '" + path("flamma.dat") + "': end of file: the file is empty";
  EXPECT_EQ(err, "\nrun-time error F6201\n" + line + "\n");
  // Transfer was never opened and is checked with the others, so the loop covers open and unopened
  // roles alike.
  for (Role r : {Role::Input, Role::Report, Role::Transfer, Role::Listing}) EXPECT_FALSE(files.is_open(r));
  // The message ends the report too, for a host without a console.
  std::vector<std::string> report = {" LINE  1", " LINE  2", " LINE  3", " run-time error F6201"};
  // The line contains the scratch path and may be too long for one record. free_text splits it as
  // the free form would, so the test does not depend on the length of that path.
  for (const std::string& r : textrec_test::free_text(line)) report.push_back(r);
  EXPECT_EQ(slurp(path("flamma.res")), records(report));
  EXPECT_EQ(slurp(path("cpth.res")), records({" LISTED"}));
}

// An exception that is not a run-time error gets the number 6999 and the prefix "internal:". The
// record written before it survives, and the role is closed as for any other failure.
TEST_F(Files, GuardedCallStopsOtherExceptionsToo) {
  FileTable files;
  ::testing::internal::CaptureStderr();
  textrec::guarded_call(files, [&] {
    files.open(Role::Report, path("flamma.res"));
    files.write_free(Role::Report, "KEPT");
    throw std::runtime_error("boom");
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("boom"), std::string::npos);
  EXPECT_FALSE(files.is_open(Role::Report));
  EXPECT_EQ(slurp(path("flamma.res")), records({" KEPT", " run-time error F6999", " internal: boom"}));
}

// A refusal puts only its own line in the report, without the number line that other failures add.
// The number and the name of the input go to stderr.
TEST_F(Files, RefuseWritesItsLineToTheReportAndToStderr) {
  FileTable files;
  ::testing::internal::CaptureStderr();
  textrec::guarded_call(files, [&] {
    files.open(Role::Input, path("flamma.dat"));
    files.open(Role::Report, path("flamma.res"));
    files.write_free(Role::Report, "BEFORE");
    textrec::refuse(files, "GEOMETRY REFUSED: 120 X-LINES, AT MOST 90");
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(slurp(path("flamma.res")), records({" BEFORE", " GEOMETRY REFUSED: 120 X-LINES, AT MOST 90"}));
  // Nothing was read from the input, so the message names the file but no record.
  EXPECT_EQ(err, "\nrun-time error F6301\nread '" + path("flamma.dat") +
                     "': GEOMETRY REFUSED: 120 X-LINES, AT MOST 90\n");
  EXPECT_FALSE(files.is_open(Role::Report));
}

// Each read consumes a whole record, even though the second one takes only the 2 of "2 3". Two
// reads therefore make it record 2, with record 3 still unread.
TEST_F(Files, RefusalNamesTheInputRecord) {
  FileTable files;
  spit(path("flamma.dat"), "1\r\n2 3\r\n4\r\n");
  files.open(Role::Input, path("flamma.dat"));
  std::int32_t a = 0;
  files.read(Role::Input, a);
  files.read(Role::Input, a);
  std::string message;
  EXPECT_EQ(error_of([&] { textrec::refuse(files, "NODE GROUPS REFUSED: 21 GROUPS, AT MOST 20"); }, &message),
            textrec::kErrRefused);
  EXPECT_EQ(message, "\nrun-time error F6301\nread '" + path("flamma.dat") +
                         "', record 2: NODE GROUPS REFUSED: 21 GROUPS, AT MOST 20\n");
}

// A failure ends the report with its message, unless it is the report that
// failed; the message on stderr is the same either way.
TEST_F(Files, FailureEndsTheReportUnlessTheReportFailed) {
  // Ninety letters make the second line of the message too long for one record, so its
  // continuation in the report is tested as well.
  const std::string long_name = path(std::string(90, 'n') + ".dat");
  // The body is a plain function pointer, so the lambdas cannot capture and get the table and the
  // input name as arguments. noted tells whether the report must end with the message.
  struct Case {
    const char* name;
    void (*body)(FileTable&, const std::string&);
    int number;
    bool noted;
  } cases[] = {
      {"ReadOfTheInput",
       [](FileTable& f, const std::string& input) {
         f.open(Role::Input, input);
         float x;
         f.read(Role::Input, textrec::named("XMAX", x));
       },
       textrec::kErrValue, true},
      {"WriteOfAnotherRole", [](FileTable& f, const std::string&) { f.write_free(Role::Transfer, 1); },
       textrec::kErrNotOpen, true},
      {"ValueOfTheWrongKindForTheReport",
       [](FileTable& f, const std::string&) {
         static const Format kI5("(I5)");
         // A real under an integer edit fails on the report itself. Noting that failure in the
         // same report is what must not happen, so only BEFORE remains.
         f.write(Role::Report, kI5, 1.5f);
       },
       textrec::kErrKind, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spit(long_name, "X\r\n");
    FileTable files;
    files.open(Role::Report, path("flamma.res"));
    files.write_free(Role::Report, "BEFORE");
    std::string message;
    EXPECT_EQ(error_of([&] { c.body(files, long_name); }, &message), c.number);
    // The table is still alive here, so its files are closed before the report is read back.
    files.close_all();
    const std::string report = slurp(path("flamma.res"));
    if (!c.noted) {
      EXPECT_EQ(report, records({" BEFORE"}));
      continue;
    }
    // The report holds the two lines of the message in the free form: the
    // long second line continues on further records.
    ASSERT_EQ(message.substr(0, 1), "\n");
    std::vector<std::string> expected = {" BEFORE"};
    // Starts at 1 to skip the leading line break and takes one line per pass. For "\nA\nB\n" it
    // takes A at 1 and B at 3, then stops at 5, the size. The loop relies on the message ending
    // with a line break, as find would otherwise return npos.
    for (std::size_t at = 1; at < message.size();) {
      const std::size_t end = message.find('\n', at);
      for (const std::string& r : textrec_test::free_text(message.substr(at, end - at))) expected.push_back(r);
      at = end + 1;
    }
    EXPECT_EQ(report, records(expected));
    // Only the first case reads a named value, so only its message can carry the record number and
    // XMAX.
    if (c.number == textrec::kErrValue) {
      EXPECT_NE(message.find("record 1 (XMAX): 'X' cannot be read as a real"), std::string::npos) << message;
    }
  }
}

TEST_F(Files, NameHoldingANulIsRefusedAtTheOpen) {
  FileTable files;
  // The NUL is added as a string of length 1, because a literal would end at it when converted.
  const std::string name = path("a") + std::string(1, '\0') + "flamma.res";
  std::string message;
  EXPECT_EQ(error_of([&] { files.open(Role::Report, name); }, &message), textrec::kErrOpen);
  EXPECT_EQ(message, "\nrun-time error F6001\nopen '" + path("a") + "\\x00flamma.res': the name holds a NUL byte\n");
  EXPECT_FALSE(files.is_open(Role::Report));
  // A system call that takes a C string would stop at the NUL and create "a". Its absence shows
  // that the name was refused before it got that far.
  EXPECT_FALSE(std::filesystem::exists(path("a")));
}

// Runs body where a read-only file cannot be written: in a child process
// that gives up root's right to write every file (on Windows in the process
// itself). Returns body's result, or -1 when the child did not finish.
int where_read_only_holds(const std::function<int()>& body) {
#if defined(_WIN32)
  return body();
#else
  // Empties the stdio buffers before the fork. The child would otherwise inherit pending output
  // and could write it a second time.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The group is changed first, because after setuid the process no longer has the right to
    // change it. Status 200 matches neither result the caller accepts, so a failure here fails the
    // test.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(200);
    // _exit leaves without running the exit handlers inherited from the parent, so the child does
    // not go on as a second test program.
    _exit(body());
  }
  int status = 0;
  // A child ended by a signal has no exit status and counts as not finished.
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
#endif
}

TEST_F(Files, ReadOnlyFileIsReportedAsNotWritable) {
  const std::string p = path("flamma.res");
  spit(p, " OLD REPORT\r\n");
  std::filesystem::permissions(p, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                      std::filesystem::perms::others_read);
  // The child may run as another user, who needs write access to the folder to create stderr.txt.
  std::filesystem::permissions(dir_, std::filesystem::perms::all);
  const std::string err_file = path("stderr.txt");
  const int rc = where_read_only_holds([&] {
    ::testing::internal::CaptureStderr();
    int number = 0;
    FileTable files;
    try {
      files.open(Role::Report, p);
      // The expected message names "write", so the error must come from this line: opening a
      // read-only file succeeds, and the lack of permission shows only at the first write.
      files.write_free(Role::Report, "NEW");
    } catch (const textrec::RunTimeError& e) {
      number = e.number;
    }
    files.close_all();
    // The child's memory is not shared with the parent, so the captured text is handed over in a
    // file.
    spit(err_file, ::testing::internal::GetCapturedStderr());
    // An exit status keeps only 8 bits, so 6000 is taken off: 6101 comes back as 101. Zero means
    // that the write succeeded.
    return number == 0 ? 0 : number - 6000;
  });
  // Write permission is restored before the checks, since the skip and the ASSERT below can both
  // leave the test early.
  std::filesystem::permissions(p, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  if (rc == 0) GTEST_SKIP() << "this system lets the test write a read-only file";
  ASSERT_EQ(rc, textrec::kErrWrite - 6000);
  EXPECT_EQ(slurp(err_file),
            "\nrun-time error F6101\nwrite '" + p + "': the file is not writable: Permission denied\n");
  // The old report must be whole: the failed write may not have cut the file first.
  EXPECT_EQ(slurp(p), " OLD REPORT\r\n");
}

// With no role open there is neither a report to write to nor an input to name, yet the refusal
// keeps its number and its text.
TEST_F(Files, RefuseWithoutAReportStillReportsOnStderr) {
  FileTable files;
  std::string message;
  EXPECT_EQ(error_of([&] { textrec::refuse(files, "TOO MANY"); }, &message), textrec::kErrRefused);
  EXPECT_NE(message.find("TOO MANY"), std::string::npos);
}

TEST_F(Files, ConsoleWritesGoToStandardOutput) {
  FileTable files;
  const Format f("(/,/,/,' CONVERGENCE NOT ACHIEVED FOR THE AIR TEMPERATURE',' IN ENCLOSURE NUMBER',I3)");
  ::testing::internal::CaptureStdout();
  files.write(Role::Console, f, 1);
  files.write_free(Role::Console, "DONE", 2);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Each of the three slashes ends an empty record, which gives the three leading line breaks.
  // Console records end with a line feed alone, unlike those in files.
  EXPECT_EQ(out,
            "\n\n\n CONVERGENCE NOT ACHIEVED FOR THE AIR TEMPERATURE IN ENCLOSURE NUMBER  1\n DONE          2\n");
}

TEST_F(Files, ConsoleReadAtEndOfInputIsAnEndOfFileError) {
  // With the null device as standard input the read ends at once and does not wait for a terminal.
  ASSERT_NE(std::freopen(test_support::null_device(), "r", stdin), nullptr);
  FileTable files;
  float t = 0;
  std::string message;
  EXPECT_EQ(error_of([&] { files.read(Role::Console, t); }, &message), textrec::kErrEndOfFile);
  // The word console takes the place of a file name, and the addition about an empty file is
  // absent.
  EXPECT_EQ(message, "\nrun-time error F6201\nread 'console': end of file\n");
}

TEST_F(Files, ConsoleReadTakesStandardInput) {
  spit(path("stdin.txt"), "1.5 2.5\n");
  // Reopening stdin also clears an end-of-file state left by an earlier read. The redirection
  // outlasts this test, so a test that reads the console has to set its own input.
  ASSERT_NE(std::freopen(path("stdin.txt").c_str(), "r", stdin), nullptr);
  FileTable files;
  float v[2] = {};
  files.read(Role::Console, std::span<float>(v, 2));
  EXPECT_EQ(v[0], 1.5f);
  EXPECT_EQ(v[1], 2.5f);
}

// The slash inside the format ends a record just as the end of the write does, so one write gives
// two records, both with CR and LF. The expected bytes are spelled out here and not built with
// records().
TEST_F(Files, RecordsEndWithCarriageReturnAndLineFeed) {
  const std::string p = path("crlf.res");
  FileTable files;
  files.open(Role::Report, p);
  const Format f("(I2,/,I2)");
  files.write(Role::Report, f, 1, 2);
  files.close(Role::Report);
  EXPECT_EQ(slurp(p), std::string(" 1\r\n 2\r\n"));
}

}  // namespace
