// Files: open modes, the cut at the first write, close, the console, the
// run-time error report and the end of an exported call.
#include <cstdio>
#include <filesystem>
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

TEST_F(Files, WritingAfterTheOpenRewritesTheFile) {
  const std::string p = path("flamma.res");
  spit(p, std::string(5000, 'x') + "\r\n");
  FileTable files;
  files.open(Role::Report, p);
  files.write_free(Role::Report, "PROG2 OK");
  files.close(Role::Report);
  EXPECT_EQ(slurp(p), records({" PROG2 OK"}));
}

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

TEST_F(Files, MissingInputIsCreatedEmptyAndItsFirstReadFails) {
  const std::string p = path("flamma.dat");
  FileTable files;
  files.open(Role::Input, p);
  EXPECT_TRUE(std::filesystem::exists(p));
  EXPECT_EQ(std::filesystem::file_size(p), 0u);
  std::int32_t iaxi = 0;
  std::string message;
  EXPECT_EQ(error_of([&] { files.read(Role::Input, iaxi); }, &message), textrec::kErrEndOfFile);
  EXPECT_EQ(message, "\nrun-time error F6201\nread '" + p + "': end of file\n");
}

TEST_F(Files, AppendAddsRecords) {
  const std::string p = path("mixta.res");
  spit(p, " FIRST\r\n");
  FileTable files;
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

TEST_F(Files, NameIsTrimmedAndCutTo259Characters) {
  FileTable files;
  files.open(Role::Report, "   " + path("trim.res") + "   ");
  EXPECT_EQ(files.name(Role::Report), path("trim.res"));
  files.write_free(Role::Report, "T");
  files.close(Role::Report);
  EXPECT_EQ(slurp(path("trim.res")), records({" T"}));

  const std::string prefix = dir_ + "/";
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
  files.close(Role::Listing);
  EXPECT_FALSE(files.is_open(Role::Transfer));
  EXPECT_EQ(slurp(path("mixta.RES")), records({"           1           2"}));
}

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
  EXPECT_EQ(message.rfind("\nrun-time error F6001\nopen '" + bad + "': ", 0), 0u) << message;
  EXPECT_FALSE(files.is_open(Role::Report));
  EXPECT_EQ(error_of([&] { files.write_free(Role::Report, "X"); }), textrec::kErrNotOpen);
  Format f("(I3)");
  EXPECT_EQ(error_of([&] { files.write(Role::Report, f, 1); }), textrec::kErrNotOpen);
}

// The open that reports a status instead of ending the call.
TEST_F(Files, OpenWithStatus) {
  FileTable files;
  std::string why, message;
  const std::string bad = path("no/such/folder/cpth.res");
  EXPECT_EQ(error_of([&] { EXPECT_EQ(files.open_status(Role::Listing, bad, &why), textrec::kErrOpen); }, &message), 0);
  EXPECT_EQ(message, "");  // nothing on stderr
  EXPECT_EQ(why.rfind("cannot open or create the file: ", 0), 0u) << why;
  EXPECT_FALSE(files.is_open(Role::Listing));
  EXPECT_EQ(files.open_status(Role::Listing, path("cpth.res")), 0);
  files.write_free(Role::Listing, 0);
  files.close(Role::Listing);
  EXPECT_EQ(slurp(path("cpth.res")), records({"           0"}));
}

TEST_F(Files, RunTimeErrorMessageOutline) {
  std::string message;
  EXPECT_EQ(error_of([] { textrec::run_time_error(6201, "read", "dir/flamma.dat", "end of file"); }, &message), 6201);
  EXPECT_EQ(message, "\nrun-time error F6201\nread 'dir/flamma.dat': end of file\n");
}

TEST_F(Files, GuardedCallClosesEveryFileAndKeepsWhatWasWritten) {
  FileTable files;
  const Format kLine("(' LINE',I3)");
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
  EXPECT_EQ(err, "\nrun-time error F6201\nread '" + path("flamma.dat") + "': end of file\n");
  for (Role r : {Role::Input, Role::Report, Role::Transfer, Role::Listing}) EXPECT_FALSE(files.is_open(r));
  EXPECT_EQ(slurp(path("flamma.res")), records({" LINE  1", " LINE  2", " LINE  3"}));
  EXPECT_EQ(slurp(path("cpth.res")), records({" LISTED"}));
}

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
  EXPECT_EQ(slurp(path("flamma.res")), records({" KEPT"}));
}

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
  EXPECT_EQ(err, "\nrun-time error F6301\nread '" + path("flamma.dat") +
                     "': GEOMETRY REFUSED: 120 X-LINES, AT MOST 90\n");
  EXPECT_FALSE(files.is_open(Role::Report));
}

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
  EXPECT_EQ(out,
            "\n\n\n CONVERGENCE NOT ACHIEVED FOR THE AIR TEMPERATURE IN ENCLOSURE NUMBER  1\n DONE          2\n");
}

TEST_F(Files, ConsoleReadAtEndOfInputIsAnEndOfFileError) {
  ASSERT_NE(std::freopen(test_support::null_device(), "r", stdin), nullptr);
  FileTable files;
  float t = 0;
  std::string message;
  EXPECT_EQ(error_of([&] { files.read(Role::Console, t); }, &message), textrec::kErrEndOfFile);
  EXPECT_EQ(message, "\nrun-time error F6201\nread 'console': end of file\n");
}

TEST_F(Files, ConsoleReadTakesStandardInput) {
  spit(path("stdin.txt"), "1.5 2.5\n");
  ASSERT_NE(std::freopen(path("stdin.txt").c_str(), "r", stdin), nullptr);
  FileTable files;
  float v[2] = {};
  files.read(Role::Console, std::span<float>(v, 2));
  EXPECT_EQ(v[0], 1.5f);
  EXPECT_EQ(v[1], 2.5f);
}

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
