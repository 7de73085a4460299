// Shared helpers of the text-record tests: a scratch folder and whole-file
// reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_records.h"
#include "tests/support/temp_folder.h"

namespace textrec_test {

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void spit(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// Joins records with CR LF after each.
inline std::string records(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// The records of a text written in the free form: 79 characters a record,
// each after a blank.
inline std::vector<std::string> free_text(const std::string& text) {
  std::vector<std::string> r;
  for (std::size_t k = 0; k < text.size() || k == 0; k += 79) r.push_back(" " + text.substr(k, 79));
  return r;
}

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<test_support::TempFolder>("textrec_test");
    dir_ = folder_->dir();
  }
  void TearDown() override { folder_.reset(); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Runs body with the report open on a fresh file and returns the file.
  template <class Body>
  std::string report_of(Body&& body) {
    const std::string p = path("report.res");
    std::filesystem::remove(p);
    textrec::FileTable files;
    files.open(textrec::Role::Report, p);
    body(files);
    files.close(textrec::Role::Report);
    return slurp(p);
  }

  // The error number of the run-time error that body ends with, 0 if none;
  // the message on stderr goes to *message.
  template <class Body>
  int error_of(Body&& body, std::string* message = nullptr) {
    int number = 0;
    ::testing::internal::CaptureStderr();
    try {
      body();
    } catch (const textrec::RunTimeError& e) {
      number = e.number;
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    if (message) *message = err;
    return number;
  }

  std::unique_ptr<test_support::TempFolder> folder_;
  std::string dir_;
};

}  // namespace textrec_test
