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

namespace strandelia::testing {

// A 24-bit BMP read back for pixel checks.
struct BmpImage {
  int width = 0;
  int height = 0;
  std::string bytes;
  // 0xRRGGBB of the pixel at (x, y), y counted from the top.
  unsigned Pixel(int x, int y) const;
};

BmpImage ReadBmp(const std::string& path);

}  // namespace strandelia::testing
