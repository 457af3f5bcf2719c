#include "genome/FastaFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

// A one-sequence file as the map keeps it, lines of width residues, and its index line.
struct IndexedFasta {
  size_t width = 0;
  size_t breakBytes = 0;
  size_t offset = 0;  // where the first residue stands
  std::string bytes;
  std::string index;
  std::string sequence;
  std::string header;
};

IndexedFasta RegularFasta(std::mt19937& random) {
  IndexedFasta made;
  const std::string header = random() % 3 == 0 ? ">s caf\xC3\xA9 " : ">s";
  const std::string lineBreak = random() % 2 ? "\r\n" : "\n";
  const size_t width = 1 + random() % 90;
  const size_t length = random() % 400;
  for (size_t i = 0; i < length; ++i) made.sequence += "ACGTNacgt*-."[random() % 12];
  made.width = width;
  made.breakBytes = lineBreak.size();
  made.offset = header.size() + lineBreak.size();
  made.bytes = header + lineBreak;
  for (size_t at = 0; at < length; at += width) {
    made.bytes += made.sequence.substr(at, width) + lineBreak;
  }
  if (length > 0 && random() % 4 == 0) made.bytes.resize(made.bytes.size() - lineBreak.size());
  made.index = "s\t" + std::to_string(length) + "\t" +
               std::to_string(header.size() + lineBreak.size()) + "\t" + std::to_string(width) +
               "\t" + std::to_string(width + lineBreak.size()) + "\n";
  made.header = std::string(Trim(header));
  return made;
}

// With an index no older than the file, a region is read where the index puts it, exactly as the
// whole file reads; a region whose lines are not as the index says, an older index or one whose
// layout does not give the file's size makes the whole file read.
TEST(FastaFile, AnIndexedRegionReadsAsTheWholeFileDoes) {
  std::mt19937 random(11);
  TempFolder folder;
  const std::string path = folder.Path() + "s.fasta";
  enum class Damage { None, InRegion, OlderIndex, WrongLength };
  for (int trial = 0; trial < 400; ++trial) {
    IndexedFasta fasta = RegularFasta(random);
    const int64_t length = static_cast<int64_t>(fasta.sequence.size());
    const int64_t from = random() % (length + 2);
    const int64_t count = static_cast<int64_t>(random() % (length + 3)) - 1;
    auto damage = static_cast<Damage>(trial % 4);
    if (damage == Damage::InRegion) {
      // One residue of the region.
      if (count <= 0 || from >= length) {
        damage = Damage::None;
      } else {
        const int64_t end = std::min(from + count, length);
        const size_t residue =
            static_cast<size_t>(from + static_cast<int64_t>(random()) % (end - from));
        const size_t at = fasta.offset + residue + residue / fasta.width * fasta.breakBytes;
        fasta.bytes[at] = "> \0\xFF\r"[random() % 5];
        // A ">" that starts no line is a residue like any other.
        if (fasta.bytes[at] == '>' && residue % fasta.width != 0) damage = Damage::None;
      }
    }
    if (damage == Damage::WrongLength) fasta.index.replace(2, 1, std::to_string(length + 1));
    folder.Write("s.fasta", fasta.bytes);
    folder.Write("sequences.fai", fasta.index);
    if (damage == Damage::OlderIndex) {
      const std::string index = folder.Path() + "sequences.fai";
      std::filesystem::last_write_time(
          index, std::filesystem::last_write_time(path) - std::chrono::seconds(1));
    }
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ", from " << from << ", count "
                                      << count << ", damage " << static_cast<int>(damage));
    const Reading expected = ReadAsLineList(fasta.bytes);
    FastaFile file(path);
    file.Scan(from, count);
    EXPECT_EQ(file.ScannedByIndex(), damage == Damage::None);
    ASSERT_EQ(file.Header(), expected.header);
    ASSERT_EQ(file.Length(), static_cast<int64_t>(expected.sequence.size()));
    std::string copied;
    file.Copy([&](std::string_view piece) { copied += piece; });
    const int64_t readLength = static_cast<int64_t>(expected.sequence.size());
    const std::string wanted =
        count <= 0 || from >= readLength
            ? ""
            : expected.sequence.substr(static_cast<size_t>(from), static_cast<size_t>(count));
    ASSERT_EQ(copied, wanted);
  }
}

}  // namespace
}  // namespace strandelia
