/*
 * Encodes a Bitmap as a 24-bit BMP in memory: the 14-byte file header, the 40-byte info header,
 * then the pixel rows, and SaveBmp writes that whole string to a file in one call.
 */
#include "ui/BmpWriter.h"

#include <cstdint>

#include "text/FileIo.h"

namespace strandelia {
namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp(const Bitmap& bitmap) {
  const uint32_t width = static_cast<uint32_t>(bitmap.Width());
  const uint32_t height = static_cast<uint32_t>(bitmap.Height());
  // Each row is rounded up to a multiple of four bytes: a width of 5 gives 15 bytes, plus 3 is 18,
  // masked down to 16.
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * height;
  const uint32_t headerBytes = 14 + 40;
  std::string out;
  out.reserve(headerBytes + imageBytes);
  out += "BM";
  PutLittleEndian(out, headerBytes + imageBytes, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, headerBytes, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, width, 4);
  PutLittleEndian(out, height, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, imageBytes, 4);
  // Pixels per metre; the next line gives the same figure for the vertical resolution.
  PutLittleEndian(out, 3780, 4);  // 96 dpi
  PutLittleEndian(out, 3780, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  // A positive height in the header means the rows are stored bottom-up, so the last row of the
  // bitmap is written first.
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const Pixel* row = bitmap.Row(y);
    for (uint32_t x = 0; x < width; ++x) {
      const Pixel p = row[x];
      // The pixel's three low bytes go out lowest first, and any top byte is dropped.
      out.push_back(static_cast<char>(p & 0xFF));
      out.push_back(static_cast<char>((p >> 8) & 0xFF));
      out.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    // Zero bytes fill the row out to rowBytes, from 0 to 3 of them.
    out.append(rowBytes - width * 3, '\0');
  }
  return out;
}

void SaveBmp(const Bitmap& bitmap, const std::string& path) {
  WriteWholeFile(path, EncodeBmp(bitmap));
}

}  // namespace strandelia
