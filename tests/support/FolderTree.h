#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "system/FileIo.h"

namespace strandelia::testing {

// What a folder holds: each file with its bytes and each folder (its path ending in "/"), relative
// to it. Temporary files and folders are listed apart, with those a process still locks.
struct Tree {
  std::map<std::string, std::string> entries;
  std::vector<std::string> strays;
  std::vector<std::string> lockedStrays;
};

// Whether a process holds the lock of the file or folder at path.
inline bool IsLocked(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
  ::close(descriptor);
  return locked;
}

inline void ReadTreeInto(const std::filesystem::path& folder, const std::string& prefix,
                         Tree& tree) {
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::string relative = prefix + name;
    if (IsTemporaryFileName(name)) {
      tree.strays.push_back(relative);
      if (IsLocked(entry.path().string())) tree.lockedStrays.push_back(relative);
    } else if (entry.is_directory()) {
      tree.entries[relative + "/"];
      ReadTreeInto(entry.path(), relative + "/", tree);
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      tree.entries[relative] = bytes.str();
    }
  }
}

// An empty tree for a folder that does not exist.
inline Tree ReadTree(const std::string& folder) {
  Tree tree;
  if (std::filesystem::is_directory(folder)) ReadTreeInto(folder, "", tree);
  return tree;
}

inline void WriteTree(const std::string& folder,
                      const std::map<std::string, std::string>& entries) {
  for (const auto& [relative, bytes] : entries) {
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    if (relative.ends_with('/')) {
      std::filesystem::create_directories(path);
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

inline std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The first few paths where a tree differs from the expected one, for a failure message.
inline std::string Difference(const std::map<std::string, std::string>& now,
                              const std::map<std::string, std::string>& expected) {
  std::vector<std::string> differences;
  for (const auto& [path, bytes] : expected) {
    const auto found = now.find(path);
    if (found == now.end()) {
      differences.push_back(path + " missing");
    } else if (found->second != bytes) {
      differences.push_back(path + " has " + std::to_string(found->second.size()) +
                            " bytes instead of " + std::to_string(bytes.size()));
    }
  }
  for (const auto& [path, bytes] : now) {
    if (expected.count(path) == 0) differences.push_back(path + " extra");
  }
  if (differences.size() > 8) differences.resize(8);
  return Joined(differences);
}

}  // namespace strandelia::testing
