// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes. Works the same on Linux and
// Windows; the path ends with '/', which both accept as the separator, so
// that it can be put directly in front of a file name (as the folder text of
// the libraries is).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "flamma_test") {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) throw std::runtime_error("no temporary folder: " + ec.message());
    std::random_device device;
    std::mt19937_64 random(static_cast<std::uint64_t>(device()) ^
                           static_cast<std::uint64_t>(
                               std::chrono::steady_clock::now().time_since_epoch().count()));
    const char* const digits = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = prefix + "_";
      for (int i = 0; i < 8; ++i) name += digits[random() % 36];
      const std::filesystem::path candidate = base / name;
      if (std::filesystem::create_directory(candidate, ec)) {
        path_ = candidate;
        text_ = candidate.generic_string() + "/";
        return;
      }
    }
    throw std::runtime_error("cannot create a folder in " + base.string());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, ending with '/'.
  const std::string& str() const { return text_; }
  // The folder without the closing '/'.
  std::string dir() const { return text_.substr(0, text_.size() - 1); }
  // A file (or folder) name in it.
  std::string path(const std::string& name) const { return text_ + name; }

 private:
  std::filesystem::path path_;
  std::string text_;
};

// The file that reads as empty and swallows what is written to it.
inline const char* null_device() {
#if defined(_WIN32)
  return "NUL";
#else
  return "/dev/null";
#endif
}

}  // namespace test_support
