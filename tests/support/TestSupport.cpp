/*
 * Gives tests a private scratch folder and a reader for saved BMP files. TempFolder makes a unique
 * folder with mkdtemp, resolves every relative path against it and removes it with all its
 * contents when destroyed. ReadBmp loads a whole file, checks its signature and length, and reads
 * width and height from the header. BmpImage::Pixel then finds any pixel in the kept bytes.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace strandelia::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "strandelia-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so on success the buffer holds the new folder's name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // The trailing slash lets callers append names directly, as in Path() + "f".
  fPath = pattern + "/";
}

TempFolder::~TempFolder() {
  // The error_code form keeps the destructor from throwing.
  std::error_code ignored;
  fs::remove_all(fPath, ignored);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = fs::path(fPath) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string TempFolder::Read(const std::string& relative) const {
  std::ifstream in(fs::path(fPath) / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempFolder::Exists(const std::string& relative) const {
  return fs::exists(fs::path(fPath) / relative);
}

void TempFolder::MakeFolder(const std::string& relative) const {
  fs::create_directories(fs::path(fPath) / relative);
}

std::string CrLf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace strandelia::testing

namespace strandelia::testing {

namespace {
// Reads count bytes, lowest first: the bytes 0x10 0x20 0x30 give 0x302010.
unsigned LittleEndian(const std::string& bytes, size_t at, int count) {
  unsigned value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}
}  // namespace

unsigned BmpImage::Pixel(int x, int y) const {
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  // Pixel data is read from byte 54 on. Rows are stored bottom up, so y 0 is the last stored row.
  // Each pixel's three bytes, read lowest first, come out as 0xRRGGBB.
  const size_t at =
      54 + rowBytes * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
  return LittleEndian(bytes, at, 3);
}

BmpImage ReadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  BmpImage image;
  image.bytes = text.str();
  if (image.bytes.size() < 54 || image.bytes.compare(0, 2, "BM") != 0)
    throw std::runtime_error("not a BMP: " + path);
  image.width = static_cast<int>(LittleEndian(image.bytes, 18, 4));
  image.height = static_cast<int>(LittleEndian(image.bytes, 22, 4));
  return image;
}

}  // namespace strandelia::testing
