/*
 * Tests the BMP encoder: the 54 bytes of header fields, 24-bit pixel rows written bottom row first
 * and padded to four bytes, SaveBmp writing the same bytes as EncodeBmp, also when a render
 * callback fills the picture strip by strip, and refusing a size a BMP file cannot hold.
 */
#include "raster/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/UserError.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

// Reads size bytes from at, working down from the highest address so the last byte ends up most
// significant; bytes 4E 00 00 00 give 78. Reading past the end throws, through std::string::at.
uint32_t LittleEndian(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
  }
  return value;
}

// A picture with a different colour for each pixel, so any reordering of rows, pixels or channels
// changes the bytes.
Bitmap ThreeByTwo() {
  Bitmap bitmap;
  bitmap.SetSize(3, 2);
  bitmap.SetPixel(0, 0, PixelFromRgb(0x10, 0x20, 0x30));
  bitmap.SetPixel(1, 0, PixelFromRgb(0x40, 0x50, 0x60));
  bitmap.SetPixel(2, 0, PixelFromRgb(0x70, 0x80, 0x90));
  bitmap.SetPixel(0, 1, PixelFromRgb(0xA0, 0xB0, 0xC0));
  bitmap.SetPixel(1, 1, PixelFromRgb(0xD0, 0xE0, 0xF0));
  bitmap.SetPixel(2, 1, PixelFromRgb(0x01, 0x02, 0x03));
  return bitmap;
}

TEST(BmpWriter, EncodesHeaderFields) {
  const std::string bmp = EncodeBmp(ThreeByTwo());
  // 3 pixels of 3 bytes make 9 bytes per row, padded to 12; two rows after the 54-byte header make
  // 78.
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  struct Field {
    const char* name;
    size_t offset;
    int size;
    uint32_t value;
  };
  // The file size is 54 + 24 = 78, and the image size is 2 rows of 12 bytes. A positive height
  // marks the rows as stored bottom-up.
  const Field fields[] = {
      {"file size", 2, 4, 78},   {"reserved", 6, 4, 0},         {"pixel offset", 10, 4, 54},
      {"info size", 14, 4, 40},  {"width", 18, 4, 3},           {"height, bottom-up", 22, 4, 2},
      {"planes", 26, 2, 1},      {"bits per pixel", 28, 2, 24}, {"compression", 30, 4, 0},
      {"image size", 34, 4, 24}, {"palette colours", 46, 4, 0},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(LittleEndian(bmp, f.offset, f.size), f.value);
  }
}

TEST(BmpWriter, WritesBottomRowFirstInBlueGreenRedWithPadding) {
  const std::string bmp = EncodeBmp(ThreeByTwo());
  const std::string expected(
      "\xC0\xB0\xA0"
      "\xF0\xE0\xD0"
      "\x03\x02\x01"
      "\0\0\0"
      "\x30\x20\x10"
      "\x60\x50\x40"
      "\x90\x80\x70"
      "\0\0\0",
      24);
  EXPECT_EQ(bmp.substr(54), expected);
}

TEST(BmpWriter, PadsEveryRowToFourBytes) {
  struct Case {
    int width;
    uint32_t rowBytes;
  };
  // 3 bytes per pixel rounded up to a multiple of 4: width 5 takes 15 bytes, padded to 16, and
  // width 4 takes exactly 12.
  const Case cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {40, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Bitmap bitmap;
    bitmap.SetSize(c.width, 3);
    const std::string bmp = EncodeBmp(bitmap);
    EXPECT_EQ(bmp.size(), 54 + 3 * c.rowBytes);
    // The image size field counts the padding too.
    EXPECT_EQ(LittleEndian(bmp, 34, 4), 3 * c.rowBytes);
  }
}

TEST(BmpWriter, SaveBmpWritesTheEncodedBytes) {
  testing::TempFolder folder;
  const Bitmap bitmap = ThreeByTwo();
  SaveBmp(bitmap, folder.Path() + "map.bmp");
  EXPECT_EQ(folder.Read("map.bmp"), EncodeBmp(bitmap));
}

TEST(BmpWriter, APictureRenderedInStripsIsWrittenAsTheSameBytes) {
  testing::TempFolder folder;
  // Tall enough to take several strips.
  Bitmap bitmap;
  bitmap.SetSize(1001, 3001);
  for (int y = 0; y < bitmap.Height(); ++y)
    bitmap.SetPixel(y % 1001, y, PixelFromRgb(1, 2, static_cast<uint8_t>(y)));
  int strips = 0;
  // The callback gets the top row of each strip and a bitmap to fill with the rows from there; it
  // copies those rows from the full picture.
  SaveBmp(
      bitmap.Width(), bitmap.Height(),
      [&](int top, Bitmap& strip) {
        ++strips;
        for (int y = 0; y < strip.Height(); ++y) {
          std::copy_n(bitmap.Row(top + y), bitmap.Width(), strip.Row(y));
        }
      },
      folder.Path() + "map.bmp");
  // More than one strip proves that rows from separate strips are joined into the same bytes as a
  // single encoding.
  EXPECT_GT(strips, 1);
  EXPECT_EQ(folder.Read("map.bmp"), EncodeBmp(bitmap));
}

TEST(BmpWriter, APictureBeyondWhatABmpFileHoldsIsAnErrorAndNoFile) {
  testing::TempFolder folder;
  bool rendered = false;
  const auto render = [&](int, Bitmap&) { rendered = true; };
  // 40,000 x 36,000 pixels take 4,320,000,054 bytes, past the 32-bit sizes of the format.
  EXPECT_THROW(
      {
        try {
          // 120000 bytes per row times 36000 rows, plus the 54-byte header, is over 4294967295,
          // the largest 32-bit size.
          SaveBmp(40000, 36000, render, folder.Path() + "huge.bmp");
        } catch (const UserError& error) {
          EXPECT_STREQ(error.what(),
                       "The picture is too large for a BMP file: 40000 x 36000 pixels would take "
                       "4320000054 bytes, and a BMP file holds at most 4294967295. Display "
                       "fewer tracks or make the window narrower.");
          throw;
        }
      },
      UserError);
  // The size is checked before any rendering, and before any file is created.
  EXPECT_FALSE(rendered);
  EXPECT_FALSE(folder.Exists("huge.bmp"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace strandelia
