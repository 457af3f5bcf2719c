#include "genome/FastaFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/Encoding.h"
#include "base/TextCase.h"
#include "support/TestSupport.h"
#include "system/LineList.h"

namespace strandelia {
namespace {

using testing::TempFolder;

// The sequence as the dialog read it when it held the whole file as a line list.
struct Reading {
  std::string header;
  std::string sequence;
};

Reading ReadAsLineList(const std::string& bytes) {
  TextEncoding encoding;
  LineList lines;
  lines.SetText(DecodeText(bytes, encoding));
  Reading reading;
  for (const std::string& raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (line[0] == '>') {
      reading.header = std::string(line);
    } else {
      reading.sequence += line;
    }
  }
  return reading;
}

// Random FASTA-like text: bases in runs, blanks and control codes, every kind of line break,
// headers, a character that needs two bytes, bytes that are no UTF-8 and now and then a NUL.
std::string RandomFasta(std::mt19937& random, size_t pieces) {
  static const char* const kPieces[] = {
      "ACGT",      "ACGTACGTACGTACGTACGTACGTACGT",
      "N",         " ",
      "\t",        "\x01",
      "\r",        "\n",
      "\r\n",      "\n\n",
      ">seq one ", ">x\t",
      "  >y",      "\xC3\xA9",
      "\xC3",      "\x81",
      "\xFF",
  };
  std::string text;
  for (size_t i = 0; i < pieces; ++i) {
    const size_t which = random() % (std::size(kPieces) + 1);
    text += which == std::size(kPieces) ? (random() % 50 == 0 ? std::string(1, '\0') : "G")
                                        : kPieces[which];
  }
  return text;
}

std::string Utf16(const std::string& text, TextEncoding encoding) {
  TextEncoding read;
  return EncodeText(DecodeText(text, read), encoding);
}

TEST(FastaFile, ReadsWhatTheLineListReadInEveryEncodingAndPiece) {
  std::mt19937 random(7);
  TempFolder folder;
  const std::string path = folder.Path() + "s.fasta";
  for (int trial = 0; trial < 250; ++trial) {
    std::string bytes = RandomFasta(random, 1 + random() % 300);
    switch (trial % 5) {
      case 1:
        bytes = "\xEF\xBB\xBF" + bytes;
        break;
      case 2:
        bytes = Utf16(bytes, TextEncoding::Utf16LeBom);
        break;
      case 3:
        bytes = Utf16(bytes, TextEncoding::Utf16BeBom) + (random() % 2 ? "\xD8" : "");
        break;
      default:
        break;
    }
    folder.Write("s.fasta", bytes);
    const Reading expected = ReadAsLineList(bytes);
    const int64_t length = static_cast<int64_t>(expected.sequence.size());
    const int64_t from = random() % (length + 2);
    const int64_t count = static_cast<int64_t>(random() % (length + 3)) - 1;
    // Small pieces cross every kind of boundary; a small keeping limit makes Copy read again.
    const FastaLimits limits{1 + random() % 16, static_cast<int64_t>(random() % 40)};
    SCOPED_TRACE(::testing::Message()
                 << "trial " << trial << ", from " << from << ", count " << count << ", piece "
                 << limits.chunkBytes << ", kept " << limits.keptBytes);
    FastaFile fasta(path, limits);
    fasta.Scan(from, count);
    ASSERT_EQ(fasta.Header(), expected.header);
    ASSERT_EQ(fasta.Length(), length);
    std::string copied;
    fasta.Copy([&](std::string_view piece) { copied += piece; });
    const std::string wanted =
        count <= 0 || from >= length
            ? ""
            : expected.sequence.substr(static_cast<size_t>(from), static_cast<size_t>(count));
    ASSERT_EQ(copied, wanted);
  }
}

}  // namespace
}  // namespace strandelia
