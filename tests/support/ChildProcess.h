#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "support/BatchScript.h"

namespace strandelia::testing {

// A batch run in a child process, as the program runs it: signals interrupt it. Its output is
// dropped. The child ends with the run's exit status.
inline pid_t StartScriptInChild(const std::string& folder, const std::string& script) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    InterruptBatchOnSignals();
    const ScriptResult result = RunScript(folder, script);
    ::_exit(result.status);
  }
  return pid;
}

// The child's exit status once it has ended within timeout; none if it is still running then.
// A child ended by a signal gives 128 + the signal's number.
inline std::optional<int> WaitForChild(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Kills a child that is still running and reaps it.
inline void KillChild(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Whether the child holds a descriptor open on a path that passes test, read at position
// (the file offset) — from /proc.
inline bool ChildHoldsOpen(pid_t pid,
                           const std::function<bool(const std::string&, long long)>& test) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
  DIR* directory = ::opendir(fds.c_str());
  if (directory == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(directory)) {
    if (entry->d_name[0] == '.') continue;
    char target[4096];
    const ssize_t length = ::readlink((fds + entry->d_name).c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    target[length] = '\0';
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name);
    std::string key;
    long long position = -1;
    while (info >> key) {
      if (key == "pos:") {
        info >> position;
        break;
      }
    }
    if (test(target, position)) {
      found = true;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

}  // namespace strandelia::testing
