#include "base/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace strandelia {
namespace {

// The plain reading the word-at-a-time one must equal: digits until the first other byte.
int DigitsByLoop(const std::string& text, uint32_t& value) {
  int count = 0;
  value = 0;
  for (; count < 8 && text[count] >= '0' && text[count] <= '9'; ++count) {
    value = value * 10 + static_cast<uint32_t>(text[count] - '0');
  }
  return count;
}

// Every byte value stops the digits at every place, after random digits, and bytes beyond
// the stop (high ones carry when added to) never change the result.
TEST(ByteScan, EightDigitsAtOnceReadAsTheLoopReadsThem) {
  if constexpr (bytescan::kWordDigits) {
    std::mt19937 random(3);
    for (int stop = 0; stop <= 8; ++stop) {
      for (int byte = 0; byte < 256; ++byte) {
        if (stop < 8 && byte >= '0' && byte <= '9') continue;
        std::string text(8, '\xFF');
        for (int i = 0; i < stop; ++i) text[i] = static_cast<char>('0' + random() % 10);
        if (stop < 8) text[stop] = static_cast<char>(byte);
        for (int i = stop + 1; i < 8; ++i) text[i] = static_cast<char>(random() % 256);
        SCOPED_TRACE(testing::PrintToString(text));
        uint32_t expected;
        const int count = DigitsByLoop(text, expected);
        ASSERT_EQ(bytescan::LeadingDigitCount(text.data()), count);
        if (count > 0) {
          EXPECT_EQ(bytescan::DigitsValue(text.data(), count), expected);
        }
      }
    }
    EXPECT_EQ(bytescan::DigitsValue("99999999", 8), 99999999u);
    EXPECT_EQ(bytescan::DigitsValue("00000001", 8), 1u);
  }
}

// Texts of every length around the block size, with a NUL and a high byte anywhere or nowhere.
TEST(ByteScan, OnePassFindsTheFirstNulAndAnyHighBit) {
  std::mt19937 random(5);
  for (size_t size = 0; size < 200; ++size) {
    for (int round = 0; round < 20; ++round) {
      std::string text(size, 'a');
      for (char& c : text) c = static_cast<char>(1 + random() % 127);
      if (size > 0 && random() % 2 == 0) text[random() % size] = '\0';
      if (size > 0 && random() % 2 == 0) text[random() % size] = '\0';
      if (size > 0 && random() % 2 == 0)
        text[random() % size] = static_cast<char>(0x80 + random() % 128);
      SCOPED_TRACE(testing::PrintToString(text));
      bool high;
      const size_t nul = bytescan::FindNulNotingHighBits(text.data(), text.size(), high);
      EXPECT_EQ(nul, std::min(text.find('\0'), text.size()));
      EXPECT_EQ(high, std::any_of(text.begin(), text.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    }
  }
}

// Breaks anywhere or nowhere, searched backwards from every end to every start near the blocks.
TEST(ByteScan, LastLineBreakIsTheOneAPlainSearchFinds) {
  std::mt19937 random(9);
  for (int round = 0; round < 400; ++round) {
    std::string text(random() % 100, 'x');
    for (int breaks = random() % 4; breaks > 0 && !text.empty(); --breaks)
      text[random() % text.size()] = random() % 2 == 0 ? '\r' : '\n';
    for (size_t from = 0; from <= text.size(); from += 1 + random() % 7) {
      SCOPED_TRACE(testing::PrintToString(text) + " from " + std::to_string(from));
      const size_t plain = text.find_last_of("\r\n");
      const size_t expected = plain == std::string::npos || plain < from ? text.size() : plain;
      EXPECT_EQ(bytescan::FindLastLineBreak(text.data(), from, text.size()), expected);
    }
  }
}

// Breaks and NULs anywhere or nowhere, searched from every start, in the sixteen-byte steps, the
// words and the bytes after them.
TEST(ByteScan, FirstLineBreakIsTheOneAPlainSearchFinds) {
  std::mt19937 random(13);
  for (int round = 0; round < 600; ++round) {
    std::string text(random() % 70, 'x');
    for (int ends = random() % 4; ends > 0 && !text.empty(); --ends) {
      text[random() % text.size()] = "\r\n"[random() % 3];
    }
    for (size_t from = 0; from <= text.size(); from += 1 + random() % 5) {
      SCOPED_TRACE(testing::PrintToString(text) + " from " + std::to_string(from));
      const auto plain = [&](std::string_view ends) {
        return std::min(text.find_first_of(ends, from), text.size());
      };
      EXPECT_EQ(bytescan::FindLineBreak(text.data(), from, text.size()), plain("\r\n"));
      EXPECT_EQ(bytescan::FindLineBreak<true>(text.data(), from, text.size()),
                plain(std::string_view("\r\n\0", 3)));
    }
  }
}

}  // namespace
}  // namespace strandelia
