// A scratch folder for a fuzz target, made once per process in memory when
// the system has /dev/shm, and files written into it whole.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// The folder, ending with '/'; removed when the process exits normally.
inline const std::string& folder() {
  // Never destroyed, so that the removal at exit can still name it.
  static const std::string& dir = *new std::string([] {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string templ = base + "/flamma_fuzz_XXXXXX";
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return templ + "/";
  }());
  return dir;
}

inline void write_file(const std::string& path, const unsigned char* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// The lowest file descriptor not in use: a call that leaves a file open
// raises it.
inline int lowest_free_fd() {
  std::FILE* f = std::fopen("/dev/null", "rb");
  if (f == nullptr) std::abort();
  const int fd = fileno(f);
  std::fclose(f);
  return fd;
}

}  // namespace fuzz
