// A damaged bigWig ends add-track with "FILE: damaged bigWig (what)" before libBigWig reads any
// of it, and the map stays as it was: a cut file, a changed byte or a tree that loops never
// crashes the program or lets libBigWig read or write outside its buffers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "import/BigWigWriter.h"
#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

// One section, and so one data block, per chromosome; few values, so that most of the file is
// the parts that lead to them.
std::vector<Interval> SmallDepth() {
  std::vector<Interval> steps;
  for (uint32_t start = 0; start < 200; start += 10) {
    steps.push_back({"chr1", start, start + 10, static_cast<float>(start % 70)});
  }
  for (uint32_t start = 0; start < 100; start += 10) {
    steps.push_back({"chr2", start, start + 10, static_cast<float>(start % 30)});
  }
  for (uint32_t start = 0; start < 30; start += 10) steps.push_back({"chrM", start, start + 10, 1});
  return steps;
}

template <typename T>
T FieldOf(const std::string& bytes, uint64_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

template <typename T>
void SetField(std::string& bytes, uint64_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <typename T>
std::string BytesOf(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string NodeHeader(bool leaf, uint16_t count) {
  return BytesOf(static_cast<uint8_t>(leaf)) + BytesOf<uint8_t>(0) + BytesOf(count);
}

// A data index branch with one child, which spans every chromosome.
std::string IndexBranch(uint64_t child) {
  return NodeHeader(false, 1) + BytesOf<uint32_t>(0) + BytesOf<uint32_t>(0) + BytesOf<uint32_t>(2) +
         BytesOf<uint32_t>(100000) + BytesOf(child);
}

// Where the parts of a bigWig written by libBigWig lie: the root of each tree is a leaf.
struct Layout {
  explicit Layout(const std::string& bytes)
      : chromosomeTree(FieldOf<uint64_t>(bytes, 8)),
        dataIndex(FieldOf<uint64_t>(bytes, 24)),
        keySize(FieldOf<uint32_t>(bytes, chromosomeTree + 8)) {}

  uint64_t ChromosomeItem(uint64_t i) const { return chromosomeTree + 32 + 4 + i * (keySize + 8); }
  uint64_t IndexRoot() const { return dataIndex + 48; }
  // A block's offset is 16 bytes into its entry, its size 24.
  uint64_t BlockEntry(uint64_t i) const { return IndexRoot() + 4 + i * 32; }
  uint64_t BlockAt(const std::string& bytes, uint64_t i) const {
    return FieldOf<uint64_t>(bytes, BlockEntry(i) + 16);
  }

  uint64_t chromosomeTree;
  uint64_t dataIndex;
  uint32_t keySize;
};

// Appends part to bytes; where it starts.
uint64_t Append(std::string& bytes, const std::string& part) {
  const uint64_t at = bytes.size();
  bytes += part;
  return at;
}

std::string UnpackedBlock(const std::string& bytes, const Layout& at, uint64_t i) {
  std::string section(1 << 16, '\0');
  uLongf size = section.size();
  const uint64_t packedSize = FieldOf<uint64_t>(bytes, at.BlockEntry(i) + 24);
  EXPECT_EQ(
      uncompress(reinterpret_cast<Bytef*>(section.data()), &size,
                 reinterpret_cast<const Bytef*>(bytes.data() + at.BlockAt(bytes, i)), packedSize),
      Z_OK);
  section.resize(size);
  return section;
}

// Block i becomes section, packed and put at the end of the file; where it starts.
uint64_t ReplaceBlock(std::string& bytes, const Layout& at, uint64_t i,
                      const std::string& section) {
  std::string packed(compressBound(section.size()), '\0');
  uLongf size = packed.size();
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(section.data()), section.size()),
            Z_OK);
  packed.resize(size);
  const uint64_t block = Append(bytes, packed);
  SetField<uint64_t>(bytes, at.BlockEntry(i) + 16, block);
  SetField<uint64_t>(bytes, at.BlockEntry(i) + 24, packed.size());
  return block;
}

// Damages a good file and gives what the error says of it.
struct Damage {
  const char* name;
  std::function<std::string(std::string& bytes, const Layout& at)> apply;
};

std::string Block(uint64_t offset) {
  return "the data block at byte " + std::to_string(offset);
}

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"cut_after_77_bytes",
       [](std::string& bytes, const Layout&) {
         bytes.resize(77);  // inside the zoom level headers
         return "the header is cut short";
       }},
      {"cut_inside_the_header",
       [](std::string& bytes, const Layout&) {
         bytes.resize(40);
         return "the header is cut short";
       }},
      {"unknown_version",
       [](std::string& bytes, const Layout&) {
         SetField<uint16_t>(bytes, 4, 9);
         return "the header gives version 9, where bigWig versions run from 1 to 4";
       }},
      {"zoom_level_past_the_end",
       [](std::string& bytes, const Layout&) {
         SetField<uint64_t>(bytes, 64 + 16, bytes.size());
         return "zoom level 1 points past the end of the file";
       }},
      {"chromosome_tree_past_the_end",
       [](std::string& bytes, const Layout&) {
         SetField<uint64_t>(bytes, 8, bytes.size() - 16);
         return "the chromosome tree points past the end of the file";
       }},
      {"chromosome_tree_magic",
       [](std::string& bytes, const Layout& at) {
         SetField<uint32_t>(bytes, at.chromosomeTree, 0);
         return "the chromosome tree does not start with its magic number";
       }},
      // Byte 396 of this file: libBigWig would write the size of chr2 into slot 221 of three.
      {"chromosome_number_beyond_the_count",
       [](std::string& bytes, const Layout& at) {
         SetField<uint8_t>(bytes, at.ChromosomeItem(1) + at.keySize, 221);
         return "the chromosome \"chr2\" has the number 221, beyond the 3 chromosomes the tree "
                "counts";
       }},
      {"chromosome_count_beyond_the_leaves",
       [](std::string& bytes, const Layout& at) {
         SetField<uint64_t>(bytes, at.chromosomeTree + 16, 4);
         return "the chromosome tree holds 3 chromosomes, not the 4 it counts";
       }},
      {"chromosome_named_twice",
       [](std::string& bytes, const Layout& at) {
         bytes.replace(at.ChromosomeItem(1), 4, "chr1");
         return "two chromosomes are named \"chr1\"";
       }},
      {"chromosome_tree_loop",
       [](std::string& bytes, const Layout& at) {
         const uint64_t tree = Append(bytes, bytes.substr(at.chromosomeTree, 32));
         const uint64_t root = bytes.size();
         bytes += NodeHeader(false, 1) + std::string(at.keySize, 'c') + BytesOf(root);
         SetField<uint64_t>(bytes, 8, tree);
         return "the chromosome tree reaches one node twice";
       }},
      {"data_index_past_the_end",
       [](std::string& bytes, const Layout&) {
         SetField<uint64_t>(bytes, 24, bytes.size() - 40);
         return "the data index points past the end of the file";
       }},
      {"data_index_loop",
       [](std::string& bytes, const Layout& at) {
         const uint64_t index = Append(bytes, bytes.substr(at.dataIndex, 48));
         bytes += IndexBranch(bytes.size());
         SetField<uint64_t>(bytes, 24, index);
         return "the data index reaches one node twice";
       }},
      {"data_index_too_deep",
       [](std::string& bytes, const Layout& at) {
         const uint64_t index = Append(bytes, bytes.substr(at.dataIndex, 48));
         for (int level = 1; level <= 64; ++level) {
           const bool last = level == 64;
           bytes += IndexBranch(last ? at.IndexRoot() : bytes.size() + IndexBranch(0).size());
         }
         SetField<uint64_t>(bytes, 24, index);
         return "the data index is more than 64 levels deep";
       }},
      {"data_block_past_the_end",
       [](std::string& bytes, const Layout& at) {
         SetField<uint64_t>(bytes, at.BlockEntry(1) + 24, bytes.size());
         return Block(at.BlockAt(bytes, 1)) + " runs past the end of the file";
       }},
      {"data_block_corrupt",
       [](std::string& bytes, const Layout& at) {
         SetField<uint16_t>(bytes, at.BlockAt(bytes, 0), 0);  // no zlib header
         return Block(at.BlockAt(bytes, 0)) + " is corrupt";
       }},
      {"data_block_cut_short",
       [](std::string& bytes, const Layout& at) {
         const auto size = FieldOf<uint64_t>(bytes, at.BlockEntry(0) + 24);
         SetField<uint64_t>(bytes, at.BlockEntry(0) + 24, size / 2);
         return Block(at.BlockAt(bytes, 0)) + " is corrupt";
       }},
      {"data_block_larger_than_the_header_allows",
       [](std::string& bytes, const Layout& at) {
         SetField<uint32_t>(bytes, 52, 100);
         return Block(at.BlockAt(bytes, 0)) +
                " unpacks to more than the 100 bytes the header allows";
       }},
      {"unpacked_block_size_beyond_any_writer",
       [](std::string& bytes, const Layout&) {
         SetField<uint32_t>(bytes, 52, 0xFFFFFFF0);
         return "the header gives blocks that unpack to 4294967280 bytes, more than the 67108864 "
                "any writer uses";
       }},
      {"section_with_more_values_than_bytes",
       [](std::string& bytes, const Layout& at) {
         std::string section = UnpackedBlock(bytes, at, 0);  // 20 values of 12 bytes
         SetField<uint16_t>(section, 22, 21);
         return Block(ReplaceBlock(bytes, at, 0, section)) +
                " counts 21 values, more than its 264 bytes hold";
       }},
      {"section_of_an_unknown_type",
       [](std::string& bytes, const Layout& at) {
         std::string section = UnpackedBlock(bytes, at, 1);
         SetField<uint8_t>(section, 20, 7);
         return Block(ReplaceBlock(bytes, at, 1, section)) +
                " holds a section of type 7, not 1, 2 or 3";
       }},
      {"section_shorter_than_its_header",
       [](std::string& bytes, const Layout& at) {
         return Block(ReplaceBlock(bytes, at, 2, "chrM")) + " is shorter than a section header";
       }},
  };
  return damages;
}

class DamagedBigWig : public ImportMap {
 protected:
  void SetUp() override {
    ImportMap::SetUp();
    folder.MakeFolder("in");
    WriteBigWig(folder.Path() + "in/good.bw", SmallDepth());
    good = folder.Read("in/good.bw");
    const Layout at(good);
    // The cases take the shapes libBigWig writes for granted.
    ASSERT_GE(FieldOf<uint16_t>(good, 6), 1);  // zoom levels
    ASSERT_EQ(at.keySize, 4u);
    ASSERT_EQ(at.ChromosomeItem(1) + at.keySize, 396u);
    for (const uint64_t root : {at.chromosomeTree + 32, at.IndexRoot()}) {
      ASSERT_EQ(FieldOf<uint8_t>(good, root), 1);       // a leaf
      ASSERT_EQ(FieldOf<uint16_t>(good, root + 2), 3);  // of 3 chromosomes, or of 3 blocks
    }
  }

  // Adds bytes as the track "bigwig/cut". libBigWig, which prints its errors on standard error,
  // meets none.
  CommandResult AddBytes(const std::string& bytes, std::vector<std::string> options = {}) {
    ::testing::internal::CaptureStderr();
    CommandResult result = Add(Input("cut.bw", bytes), std::move(options));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    return result;
  }
  std::string Cut() const { return folder.Path() + "in/cut.bw"; }
  std::string DamagedStart() const {
    return "strandelia add-track: " + Cut() + ": damaged bigWig (";
  }
  std::string Damaged(const std::string& what) const { return DamagedStart() + what + ")\n"; }
  // Converted, or ended as damaged; either way nothing else is left in the menu folder.
  void ExpectConvertedOrDamaged(const CommandResult& result) const {
    if (result.status != 0) {
      EXPECT_EQ(result.status, 1);
      EXPECT_TRUE(result.err.starts_with(DamagedStart())) << result.err;
    }
    if (!folder.Exists("map/bigwig")) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "map/bigwig")) {
      EXPECT_EQ(entry.path().filename(), "cut.graph");
    }
  }

  std::string good;
};

TEST_F(DamagedBigWig, EndsWithWhatIsDamagedAndWritesNothing) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    std::string bytes = good;
    const std::string what = damage.apply(bytes, Layout(good));
    const CommandResult result = AddBytes(bytes);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, Damaged(what));
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(folder.Exists("map/bigwig"));
  }
}

TEST_F(DamagedBigWig, ABigBedIsNoBigWig) {
  std::string bytes = good;
  SetField<uint32_t>(bytes, 0, 0x8789F2EB);
  const CommandResult result = AddBytes(bytes);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: Cannot read \"" + Cut() +
                            "\" as a bigWig file: it is a bigBed file\n");
  EXPECT_FALSE(folder.Exists("map/bigwig"));
}

// Branch nodes, which libBigWig never writes for so few chromosomes and blocks, lead to the same
// values; an index as deep as the check allows is read through.
TEST_F(DamagedBigWig, TreesWithBranchesGiveTheSameTrack) {
  ASSERT_EQ(AddBytes(good, {"--full"}).status, 0);
  const std::string expected = Track("bigwig/cut.graph");
  std::string bytes = good;
  const Layout at(good);
  const uint64_t tree = Append(bytes, bytes.substr(at.chromosomeTree, 32));
  bytes += NodeHeader(false, 1) + std::string(at.keySize, 'c') + BytesOf(at.chromosomeTree + 32);
  SetField<uint64_t>(bytes, 8, tree);
  const uint64_t index = Append(bytes, bytes.substr(at.dataIndex, 48));
  for (int level = 1; level <= 63; ++level) {
    const bool last = level == 63;
    bytes += IndexBranch(last ? at.IndexRoot() : bytes.size() + IndexBranch(0).size());
  }
  SetField<uint64_t>(bytes, 24, index);
  const CommandResult result = AddBytes(bytes, {"--full"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Track("bigwig/cut.graph"), expected);
}

TEST_F(DamagedBigWig, CutAnywhereConvertsOrIsDamaged) {
  for (size_t size = 16; size < good.size(); size += 16) {
    SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
    ExpectConvertedOrDamaged(AddBytes(good.substr(0, size)));
  }
}

// Bytes past the magic number change: a changed magic number makes a file no bigWig at all.
TEST_F(DamagedBigWig, ChangedBytesConvertOrAreDamaged) {
  std::mt19937 random(20240613);
  std::uniform_int_distribution<size_t> offset(4, good.size() - 1);
  std::uniform_int_distribution<int> count(1, 4);
  std::uniform_int_distribution<int> byte(0, 255);
  int damaged = 0;
  for (int copy = 0; copy < 300; ++copy) {
    std::string bytes = good;
    std::string changes = "copy " + std::to_string(copy) + ":";
    for (int i = count(random); i > 0; --i) {
      const size_t at = offset(random);
      bytes[at] = static_cast<char>(byte(random));
      changes += " byte " + std::to_string(at) + " = " + std::to_string(bytes[at] & 0xFF);
    }
    SCOPED_TRACE(changes);
    const CommandResult result = AddBytes(bytes);
    ExpectConvertedOrDamaged(result);
    if (result.status != 0) ++damaged;
  }
  // Both outcomes are met: the changes reach the checked parts and the parts libBigWig ignores.
  EXPECT_GT(damaged, 0);
  EXPECT_LT(damaged, 300);
}

}  // namespace
}  // namespace strandelia::testing
