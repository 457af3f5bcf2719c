#pragma once

#include <string>

namespace strandelia::testing {

// A fresh empty folder under the system's temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending in "/".
  const std::string& Path() const { return fPath; }
  // Writes a file (bytes as given) under the folder, creating its parent folders.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;

 private:
  std::string fPath;
};

// Joins lines with CR LF after each, as the program saves them.
std::string CrLf(std::initializer_list<const char*> lines);

}  // namespace strandelia::testing
