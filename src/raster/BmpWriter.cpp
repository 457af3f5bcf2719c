/*
 * Writes 24-bit bottom-up BMP files: a 14-byte file header and a 40-byte info header, then rows of
 * blue-green-red bytes padded to four bytes. EncodeBmp builds a whole file in memory from one
 * Bitmap. The strip SaveBmp renders the picture bottom strip first through a callback into one
 * reused Bitmap and streams each strip to an AtomicFileWriter, committing after the last. Its
 * sizes are checked before anything is written.
 */
#include "raster/BmpWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/Format.h"
#include "base/UserError.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

constexpr uint64_t kHeaderBytes = 14 + 40;
// BMP size fields are 32 bits, so a file can be at most this many bytes.
constexpr uint64_t kMaxFileBytes = 0xFFFFFFFFull;
// Strips of about this many bytes of pixels are rendered at a time.
constexpr int64_t kStripBytes = int64_t{8} << 20;

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t RowBytes(int width) {
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
  return (uint64_t(width) * 3 + 3) & ~uint64_t{3};
}

std::string Header(int width, int height) {
  const auto imageBytes = static_cast<uint32_t>(RowBytes(width) * uint64_t(height));
  std::string out;
  out += "BM";
  PutLittleEndian(out, static_cast<uint32_t>(kHeaderBytes) + imageBytes, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, static_cast<uint32_t>(kHeaderBytes), 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  // A positive height marks rows stored bottom up.
  PutLittleEndian(out, static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 1, 2);
  // 24 bits per pixel with no compression, given by the 0 that follows.
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, imageBytes, 4);
  PutLittleEndian(out, 3780, 4);  // 96 dpi
  PutLittleEndian(out, 3780, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  return out;
}

// Appends the rows of strip from its bottom up, as a BMP stores them.
void AppendRowsBottomUp(const Bitmap& strip, std::string& out) {
  const size_t width = static_cast<size_t>(strip.Width());
  // The padding is 0 to 3 bytes for each row.
  const size_t padding = RowBytes(strip.Width()) - width * 3;
  for (int y = strip.Height() - 1; y >= 0; --y) {
    const Pixel* row = strip.Row(y);
    const size_t at = out.size();
    // Resized once per row, then filled through a pointer rather than byte by byte.
    out.resize(at + width * 3 + padding);
    char* to = out.data() + at;
    for (size_t x = 0; x < width; ++x) {
      // A 0xFFRRGGBB pixel is written as blue, green, red; the top byte is dropped.
      const Pixel p = row[x];
      *to++ = static_cast<char>(p & 0xFF);
      *to++ = static_cast<char>((p >> 8) & 0xFF);
      *to++ = static_cast<char>((p >> 16) & 0xFF);
    }
    std::memset(to, 0, padding);
  }
}

void CheckFits(int width, int height) {
  const uint64_t bytes =
      kHeaderBytes + RowBytes(std::max(width, 0)) * uint64_t(std::max(height, 0));
  if (bytes > kMaxFileBytes) {
    throw UserError(Format(
        "The picture is too large for a BMP file: %d x %d pixels would take %llu bytes, and a BMP "
        "file holds at most 4294967295. Display fewer tracks or make the window narrower.",
        width, height, static_cast<unsigned long long>(bytes)));
  }
}

}  // namespace

std::string EncodeBmp(const Bitmap& bitmap) {
  std::string out = Header(bitmap.Width(), bitmap.Height());
  out.reserve(out.size() + RowBytes(bitmap.Width()) * static_cast<size_t>(bitmap.Height()));
  AppendRowsBottomUp(bitmap, out);
  return out;
}

void SaveBmp(const Bitmap& bitmap, const std::string& path) {
  WriteWholeFile(path, EncodeBmp(bitmap));
}

void SaveBmp(int width, int height, const StripRenderer& render, const std::string& path) {
  // Negative sizes become an empty picture.
  width = std::max(width, 0);
  height = std::max(height, 0);
  CheckFits(width, height);
  AtomicFileWriter file(path);
  file.Write(Header(width, height));
  // An empty picture still gets a one-row strip: clamp's bounds must not cross.
  const int stripRows = static_cast<int>(std::clamp<int64_t>(
      kStripBytes / std::max<int64_t>(int64_t{width} * 4, 1), 1, std::max(height, 1)));
  Bitmap strip;
  std::string bytes;
  // Grown a row at a time, the buffer would be copied and faulted in afresh at every doubling.
  bytes.reserve(RowBytes(width) * static_cast<size_t>(stripRows));
  // Strips go from the bottom up, in file order. With height 10 and 4 rows per strip, they cover
  // rows 6–9, 2–5 and 0–1. With width 1000, a strip holds 8 MiB / 4000 = 2097 rows.
  for (int bottom = height; bottom > 0; bottom -= stripRows) {
    const int top = std::max(bottom - stripRows, 0);
    // Only the last strip can be shorter; top tells render which picture row the strip starts at.
    strip.SetSize(width, bottom - top);
    render(top, strip);
    bytes.clear();
    AppendRowsBottomUp(strip, bytes);
    file.Write(bytes);
  }
  // Reached only after every strip is written; a throw from render or a write leaves it uncalled.
  file.Commit();
}

}  // namespace strandelia
