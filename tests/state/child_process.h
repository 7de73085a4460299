// A program started as a child process and waited for, on POSIX
// (posix_spawn) and on Windows (_spawnv); and the path of the running
// program, to start another instance of it.
#pragma once

#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

extern char** environ;
#endif

namespace state_test {

// The running program's file.
inline std::string own_program() {
#if defined(_WIN32)
  char path[MAX_PATH * 4];
  const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, n);
#else
  return std::filesystem::read_symlink("/proc/self/exe").string();
#endif
}

// Runs program with args (args[0] is the program's name for itself) and
// waits for it: its exit status, or -1 when it could not be started or did
// not exit normally.
inline int run_child(const std::string& program, const std::vector<std::string>& args) {
#if defined(_WIN32)
  // _spawnv joins the arguments with blanks: quote those that hold one.
  std::vector<std::string> quoted;
  for (const std::string& a : args)
    quoted.push_back(a.empty() || a.find_first_of(" \t") != std::string::npos ? "\"" + a + "\"" : a);
  std::vector<const char*> argv;
  for (const std::string& a : quoted) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const intptr_t status = ::_spawnv(_P_WAIT, program.c_str(), argv.data());
  return status < 0 ? -1 : static_cast<int>(status);
#else
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace state_test
