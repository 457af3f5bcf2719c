/*
 * Walks a bigWig or bigBed file before libBigWig opens it. It checks each offset, count and size
 * that libBigWig would follow or allocate by, and throws UserError naming the damage. BigWigBytes
 * reads byte ranges with pread, within the size the file had when opened. BigWigChecker checks the
 * header and zoom headers, then the chromosome tree, then the data index down to every data block.
 * That order is needed because later steps use the key size, chromosome count and unpacked size
 * the earlier ones store. Packed blocks are inflated piece by piece through a fixed scratch
 * buffer.
 */
#include "import/BigWigCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "import/InputError.h"

namespace strandelia {
namespace {

// Each magic number is compared with four bytes read in the machine's byte order, just as the
// other fields are.
constexpr uint32_t kBigWigMagic = 0x888FFC26;
constexpr uint32_t kBigBedMagic = 0x8789F2EB;
constexpr uint32_t kChromosomeTreeMagic = 0x78CA8C91;
constexpr uint32_t kDataIndexMagic = 0x2468ACE0;
constexpr uint16_t kNewestVersion = 4;

// Byte sizes of the file's fixed structures; the offsets read below fall within these.
constexpr uint64_t kHeaderSize = 64;
constexpr uint64_t kZoomHeaderSize = 24;
constexpr uint64_t kSummarySize = 40;
constexpr uint64_t kChromosomeTreeHeaderSize = 32;
constexpr uint64_t kChromosomeValueSize = 8;  // the chromosome's number and size
constexpr uint64_t kDataIndexHeaderSize = 48;
constexpr uint64_t kNodeHeaderSize = 4;
constexpr uint64_t kIndexLeafItemSize = 32;
constexpr uint64_t kIndexBranchItemSize = 24;
constexpr uint64_t kSectionHeaderSize = 24;
// libBigWig walks both trees by recursion; only damage makes them this deep.
constexpr int kDeepestTree = 64;
// A single pread asks for at most this much, so a large range is read in several calls.
constexpr size_t kLargestRead = size_t{1} << 30;
// libBigWig allocates the header's unpacked block size for every block it reads. A writer sets it
// to its largest block, which at 1,024 items a slot is some tens of kilobytes.
constexpr uint32_t kLargestUnpackedBlock = uint32_t{64} << 20;

// A field of bytes read from the file, in the machine's byte order, as libBigWig reads it.
template <typename T>
T FieldAt(std::string_view bytes, uint64_t at) {
  // Copied rather than cast because the offset need not be aligned; the caller makes sure that at
  // + sizeof(T) lies within bytes.
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

std::string Number(uint64_t value) {
  return std::to_string(value);
}

// The file, read at offsets up to the size it had when opened.
class BigWigBytes {
 public:
  BigWigBytes(const std::string& file, const std::string& nativePath) : fFile(file) {
    // Read-only; with O_CLOEXEC the descriptor is not inherited by programs this process starts.
    fDescriptor = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fDescriptor < 0 || ::fstat(fDescriptor, &info) != 0) {
      // errno is kept before close, which may change it, so the message gives the open or fstat
      // failure.
      const int error = errno;
      if (fDescriptor >= 0) ::close(fDescriptor);
      throw UserError("Cannot open file \"" + file + "\". " + std::strerror(error));
    }
    // A negative size from fstat counts as an empty file.
    fSize = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
  }
  ~BigWigBytes() { ::close(fDescriptor); }
  BigWigBytes(const BigWigBytes&) = delete;
  BigWigBytes& operator=(const BigWigBytes&) = delete;

  uint64_t Size() const { return fSize; }
  bool Holds(uint64_t offset, uint64_t count) const {
    // Written as a subtraction so that no offset + count can wrap: on a 100-byte file, offset 10
    // with count UINT64_MAX gives false.
    return offset <= fSize && count <= fSize - offset;
  }
  // The bytes [offset, offset + count), which Holds.
  std::string Read(uint64_t offset, uint64_t count) const {
    std::string bytes(count, '\0');
    uint64_t filled = 0;
    while (filled < count) {
      ThrowIfInterrupted();
      const ssize_t got = ::pread(fDescriptor, bytes.data() + filled,
                                  std::min<uint64_t>(count - filled, kLargestRead),
                                  static_cast<off_t>(offset + filled));
      // A read interrupted by a signal is simply retried.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw UserError("Cannot read \"" + fFile + "\". " + std::strerror(errno));
      // A read that returns nothing before count bytes are filled means the file shrank after it
      // was measured.
      if (got == 0) ThrowDamagedBigWig(fFile, "it was cut short while it was read");
      filled += static_cast<uint64_t>(got);
    }
    return bytes;
  }

 private:
  // A reference: the caller's name must outlive this object.
  const std::string& fFile;
  int fDescriptor = -1;
  uint64_t fSize = 0;
};

// A tree node's items, each itemSize bytes.
struct Node {
  bool leaf = false;
  uint64_t count = 0;
  uint64_t itemSize = 0;
  std::string items;

  // The caller keeps i below count; items holds count * itemSize bytes.
  std::string_view Item(uint64_t i) const {
    return std::string_view(items).substr(i * itemSize, itemSize);
  }
};

// Each node of a tree is met once: a node met again closes a loop (no writer shares nodes), which
// libBigWig would follow until its stack ran out.
struct TreeWalk {
  std::string name;
  // Offsets of the nodes already read in this walk.
  std::unordered_set<uint64_t> nodes;
};

// The start of a data block's section and the size of all of it, as libBigWig has them in memory.
struct Section {
  // Up to the first 24 unpacked bytes, and the full unpacked length, which may be longer than the
  // header.
  std::array<char, kSectionHeaderSize> header{};
  uint64_t size = 0;
};

// One checker per file, used once through Check; its fields carry results from each step to the
// next.
class BigWigChecker {
 public:
  // bed: the file is a bigBed, whose data blocks hold BED records.
  BigWigChecker(const std::string& file, const std::string& nativePath, bool bed)
      : fFile(file), fBytes(file, nativePath), fBed(bed) {}

  void Check() {
    CheckHeader();
    CheckChromosomeTree();
    CheckDataIndex();
  }

 private:
  // bigBed damage is worded here; bigWig damage goes through ThrowDamagedBigWig so that its
  // wording stays the same as elsewhere.
  [[noreturn]] void Damaged(const std::string& what) const {
    if (fBed) throw UserError(fFile + ": damaged bigBed (" + what + ")");
    ThrowDamagedBigWig(fFile, what);
  }

  void CheckHeader();
  void CheckZoomLevels(uint16_t count);
  void CheckChromosomeTree();
  void CheckChromosomeNode(uint64_t offset, int depth, TreeWalk& walk);
  void CheckChromosome(std::string_view item);
  void CheckDataIndex();
  void CheckIndexNode(uint64_t offset, int depth, TreeWalk& walk);
  void CheckDataBlock(uint64_t offset, uint64_t size);
  // With whole, all the block unpacks to is kept there.
  Section Unpack(const std::string& block, const std::string& where, std::string* whole = nullptr);
  void CheckRecords(std::string_view records, const std::string& where) const;
  void CheckSection(const Section& section, const std::string& where) const;
  Node ReadNode(uint64_t offset, int depth, TreeWalk& walk, uint64_t leafItemSize,
                uint64_t branchItemSize);

  const std::string& fFile;
  BigWigBytes fBytes;
  bool fBed;
  uint64_t fChromosomeTree = 0;
  uint64_t fDataIndex = 0;
  uint32_t fUnpackedSize = 0;  // the most a data block unpacks to; 0: blocks are not packed
  uint32_t fKeySize = 0;
  uint64_t fChromosomeCount = 0;
  uint64_t fChromosomesFound = 0;
  std::vector<bool> fNumbered;
  std::unordered_set<std::string> fNames;
  // A 64 KiB output window, reused for every inflate call on every block.
  std::vector<unsigned char> fScratch = std::vector<unsigned char>(size_t{1} << 16);
};

void BigWigChecker::CheckHeader() {
  // At most 64 bytes, fewer for a shorter file, so that the kind is checked first and a short file
  // of another kind is refused as such.
  const std::string header = fBytes.Read(0, std::min(fBytes.Size(), kHeaderSize));
  // A file under four bytes gets magic 0, which matches neither kind.
  const uint32_t magic = header.size() < sizeof(uint32_t) ? 0 : FieldAt<uint32_t>(header, 0);
  if (magic != (fBed ? kBigBedMagic : kBigWigMagic)) {
    std::string message =
        "Cannot read \"" + fFile + "\" as a " + (fBed ? "bigBed" : "bigWig") + " file";
    // When the file is of the other kind, the message says so.
    if (magic == kBigBedMagic) message += ": it is a bigBed file";
    if (magic == kBigWigMagic) message += ": it is a bigWig file";
    throw UserError(message);
  }
  if (header.size() < kHeaderSize) Damaged("the header is cut short");
  const auto version = FieldAt<uint16_t>(header, 4);
  if (version == 0 || version > kNewestVersion) {
    Damaged("the header gives version " + Number(version) +
            ", where bigWig versions run from 1 to " + Number(kNewestVersion));
  }
  // Offsets in the header: chromosome tree at 8, data at 16, data index at 24, field counts at 32
  // and 34, autoSql at 36, summary at 44, unpacked block size at 52, extension at 56.
  fChromosomeTree = FieldAt<uint64_t>(header, 8);
  const auto data = FieldAt<uint64_t>(header, 16);
  fDataIndex = FieldAt<uint64_t>(header, 24);
  const auto fields = FieldAt<uint16_t>(header, 32);
  const auto definedFields = FieldAt<uint16_t>(header, 34);
  const auto autoSql = FieldAt<uint64_t>(header, 36);
  const auto summary = FieldAt<uint64_t>(header, 44);
  fUnpackedSize = FieldAt<uint32_t>(header, 52);
  // The limit applies only to what the header claims; Unpack holds each block to it.
  if (fUnpackedSize > kLargestUnpackedBlock) {
    Damaged("the header gives blocks that unpack to " + Number(fUnpackedSize) +
            " bytes, more than the " + Number(kLargestUnpackedBlock) + " any writer uses");
  }
  const auto extension = FieldAt<uint64_t>(header, 56);
  if (!fBed && (fields != 0 || definedFields != 0)) {
    Damaged("the header counts " + Number(fields) + " fields, " + Number(definedFields) +
            " of them defined, where a bigWig has none");
  }
  if (fBed && (fields < 3 || definedFields > fields)) {
    Damaged("the header counts " + Number(fields) + " fields, " + Number(definedFields) +
            " of them defined, where a BED record has 3 or more");
  }
  CheckZoomLevels(FieldAt<uint16_t>(header, 6));
  // Data, autoSql and extension need only start inside the file; a file at least 64 bytes long
  // lets an autoSql or extension offset of 0 pass, and a summary offset of 0 means there is none.
  if (data >= fBytes.Size()) Damaged("the data points past the end of the file");
  if (summary != 0 && !fBytes.Holds(summary, kSummarySize)) {
    Damaged("the summary points past the end of the file");
  }
  if (autoSql >= fBytes.Size()) Damaged("the autoSql text points past the end of the file");
  if (extension >= fBytes.Size()) Damaged("the extension points past the end of the file");
}

void BigWigChecker::CheckZoomLevels(uint16_t count) {
  // The zoom level headers follow the header; libBigWig reads them with it.
  if (!fBytes.Holds(kHeaderSize, count * kZoomHeaderSize)) Damaged("the header is cut short");
  const std::string headers = fBytes.Read(kHeaderSize, count * kZoomHeaderSize);
  for (uint64_t level = 0; level < count; ++level) {
    const auto data = FieldAt<uint64_t>(headers, level * kZoomHeaderSize + 8);
    const auto index = FieldAt<uint64_t>(headers, level * kZoomHeaderSize + 16);
    // Each level's index must have room for a whole data index header.
    if (data >= fBytes.Size() || !fBytes.Holds(index, kDataIndexHeaderSize)) {
      Damaged("zoom level " + Number(level + 1) + " points past the end of the file");
    }
  }
}

Node BigWigChecker::ReadNode(uint64_t offset, int depth, TreeWalk& walk, uint64_t leafItemSize,
                             uint64_t branchItemSize) {
  // Walks start at depth 1, so a tree may have at most 64 levels.
  if (depth > kDeepestTree) {
    Damaged("the " + walk.name + " is more than " + Number(kDeepestTree) + " levels deep");
  }
  // The offset is recorded before the node is read, so a child that points back at any node
  // already seen stops the walk.
  if (!walk.nodes.insert(offset).second) Damaged("the " + walk.name + " reaches one node twice");
  if (!fBytes.Holds(offset, kNodeHeaderSize)) {
    Damaged("a node of the " + walk.name + " lies past the end of the file");
  }
  const std::string header = fBytes.Read(offset, kNodeHeaderSize);
  Node node;
  // Any nonzero first byte marks a leaf; the item count is the 16-bit field at byte 2.
  node.leaf = header[0] != 0;
  node.count = FieldAt<uint16_t>(header, 2);
  node.itemSize = node.leaf ? leafItemSize : branchItemSize;
  // The item size is bounded by the file size and the count by 65535, so the product fits in 64
  // bits.
  if (!fBytes.Holds(offset + kNodeHeaderSize, node.count * node.itemSize)) {
    Damaged("a node of the " + walk.name + " is cut short");
  }
  node.items = fBytes.Read(offset + kNodeHeaderSize, node.count * node.itemSize);
  return node;
}

void BigWigChecker::CheckChromosomeTree() {
  if (!fBytes.Holds(fChromosomeTree, kChromosomeTreeHeaderSize)) {
    Damaged("the chromosome tree points past the end of the file");
  }
  const std::string header = fBytes.Read(fChromosomeTree, kChromosomeTreeHeaderSize);
  if (FieldAt<uint32_t>(header, 0) != kChromosomeTreeMagic) {
    Damaged("the chromosome tree does not start with its magic number");
  }
  // Key size at byte 8, value size at 12, chromosome count at 16 of the tree header.
  fKeySize = FieldAt<uint32_t>(header, 8);
  const auto valueSize = FieldAt<uint32_t>(header, 12);
  fChromosomeCount = FieldAt<uint64_t>(header, 16);
  if (valueSize != kChromosomeValueSize) {
    Damaged("the chromosome tree holds values of " + Number(valueSize) + " bytes, not " +
            Number(kChromosomeValueSize));
  }
  // Bounds for what libBigWig allocates by them: a name buffer of keySize + 1 bytes, counted in
  // 32 bits, and a slot per chromosome.
  if (fKeySize > fBytes.Size() || fKeySize == UINT32_MAX) {
    Damaged("the chromosome names are " + Number(fKeySize) + " bytes long, longer than the file");
  }
  // Each chromosome needs at least keySize + 8 bytes. A 1,000-byte file with 12-byte keys
  // therefore holds at most 50 chromosomes. Dividing instead of multiplying keeps the test from
  // overflowing, and the divisor is never 0.
  if (fChromosomeCount > fBytes.Size() / (fKeySize + kChromosomeValueSize)) {
    Damaged("the chromosome tree counts " + Number(fChromosomeCount) +
            " chromosomes, more than the file can hold");
  }
  // One flag per chromosome number, used to catch a number given twice.
  fNumbered.assign(fChromosomeCount, false);
  TreeWalk walk{"chromosome tree", {}};
  // The root node follows the tree's header directly.
  CheckChromosomeNode(fChromosomeTree + kChromosomeTreeHeaderSize, 1, walk);
  // Both too few and too many leaf items are refused.
  if (fChromosomesFound != fChromosomeCount) {
    Damaged("the chromosome tree holds " + Number(fChromosomesFound) + " chromosomes, not the " +
            Number(fChromosomeCount) + " it counts");
  }
}

void BigWigChecker::CheckChromosomeNode(uint64_t offset, int depth, TreeWalk& walk) {
  // Leaf and branch items have the same size: a key, then 8 bytes, which a branch uses for its
  // child's offset at fKeySize.
  const uint64_t itemSize = fKeySize + kChromosomeValueSize;
  const Node node = ReadNode(offset, depth, walk, itemSize, itemSize);
  for (uint64_t i = 0; i < node.count; ++i) {
    if (node.leaf) {
      CheckChromosome(node.Item(i));
    } else {
      CheckChromosomeNode(FieldAt<uint64_t>(node.Item(i), fKeySize), depth + 1, walk);
    }
  }
}

// libBigWig files each chromosome under the number the tree gives it, unchecked.
void BigWigChecker::CheckChromosome(std::string_view item) {
  // The name ends at its first NUL, or at the full key size when there is none.
  const std::string_view key = item.substr(0, fKeySize);
  const std::string name(key.substr(0, key.find('\0')));
  const auto number = FieldAt<uint32_t>(item, fKeySize);
  // A number past the count would index past fNumbered and past libBigWig's slots.
  if (number >= fChromosomeCount) {
    Damaged("the chromosome " + Quoted(name) + " has the number " + Number(number) +
            ", beyond the " + Number(fChromosomeCount) + " chromosomes the tree counts");
  }
  if (fNumbered[number]) Damaged("two chromosomes have the number " + Number(number));
  if (!fNames.insert(name).second) Damaged("two chromosomes are named " + Quoted(name));
  fNumbered[number] = true;
  ++fChromosomesFound;
}

void BigWigChecker::CheckDataIndex() {
  if (!fBytes.Holds(fDataIndex, kDataIndexHeaderSize)) {
    Damaged("the data index points past the end of the file");
  }
  // Only the magic number of the index header is checked; its root node follows the header.
  if (FieldAt<uint32_t>(fBytes.Read(fDataIndex, kDataIndexHeaderSize), 0) != kDataIndexMagic) {
    Damaged("the data index does not start with its magic number");
  }
  TreeWalk walk{"data index", {}};
  CheckIndexNode(fDataIndex + kDataIndexHeaderSize, 1, walk);
}

void BigWigChecker::CheckIndexNode(uint64_t offset, int depth, TreeWalk& walk) {
  const Node node = ReadNode(offset, depth, walk, kIndexLeafItemSize, kIndexBranchItemSize);
  for (uint64_t i = 0; i < node.count; ++i) {
    const std::string_view item = node.Item(i);
    if (node.leaf) {
      // A leaf item gives its data block's offset at byte 16 and size at byte 24; a branch item
      // gives its child's offset at byte 16.
      CheckDataBlock(FieldAt<uint64_t>(item, 16), FieldAt<uint64_t>(item, 24));
    } else {
      CheckIndexNode(FieldAt<uint64_t>(item, 16), depth + 1, walk);
    }
  }
}

void BigWigChecker::CheckDataBlock(uint64_t offset, uint64_t size) {
  const std::string where = "the data block at byte " + Number(offset);
  if (size == 0) Damaged(where + " is empty");
  if (!fBytes.Holds(offset, size)) Damaged(where + " runs past the end of the file");
  const std::string block = fBytes.Read(offset, size);
  if (fBed) {
    std::string records;
    // For a packed bigBed every unpacked byte is kept, because records may lie anywhere in the
    // block.
    if (fUnpackedSize != 0) Unpack(block, where, &records);
    CheckRecords(fUnpackedSize != 0 ? records : block, where);
    return;
  }
  if (fUnpackedSize != 0) {
    CheckSection(Unpack(block, where), where);
    return;
  }
  // An unpacked bigWig block is its own section; a block under 24 bytes leaves a short size that
  // CheckSection refuses.
  Section section;
  section.size = block.size();
  std::copy_n(block.begin(), std::min<uint64_t>(block.size(), kSectionHeaderSize),
              section.header.begin());
  CheckSection(section, where);
}

// What zlib's uncompress makes of the block as libBigWig calls it: the stream must end within
// the header's unpacked size. Only the section header is kept.
Section BigWigChecker::Unpack(const std::string& block, const std::string& where,
                              std::string* whole) {
  z_stream stream{};
  // An init failure is treated as running out of memory.
  if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
  // inflateEnd runs on every way out, including the throws from Damaged.
  struct StreamEnd {
    z_stream& stream;
    ~StreamEnd() { inflateEnd(&stream); }
  } streamEnd{stream};
  // zlib declares next_in non-const, but inflate only reads the input.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
  uint64_t inputLeft = block.size();
  Section section;
  for (int result = Z_OK; result != Z_STREAM_END;) {
    // avail_in is an unsigned int, so the input is handed over in pieces of at most UINT_MAX
    // bytes.
    if (stream.avail_in == 0 && inputLeft > 0) {
      stream.avail_in = static_cast<uInt>(std::min<uint64_t>(inputLeft, UINT_MAX));
      inputLeft -= stream.avail_in;
    }
    // Each round writes from the start of the scratch buffer; the previous round's output has
    // already been appended or counted.
    stream.next_out = fScratch.data();
    stream.avail_out = static_cast<uInt>(fScratch.size());
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    // With room for output, Z_BUF_ERROR means the block ended before its stream did.
    if (result != Z_OK && result != Z_STREAM_END) Damaged(where + " is corrupt");
    const uint64_t produced = fScratch.size() - stream.avail_out;
    if (whole != nullptr) whole->append(reinterpret_cast<const char*>(fScratch.data()), produced);
    // The section header may arrive over several rounds: 10 bytes in one and 14 in the next fill
    // its 24.
    if (section.size < kSectionHeaderSize) {
      const uint64_t kept = std::min(produced, kSectionHeaderSize - section.size);
      std::copy_n(fScratch.begin(), kept, section.header.begin() + section.size);
    }
    section.size += produced;
    // Checked every round, so a small block that claims a huge expansion stops once it passes the
    // limit instead of being unpacked whole.
    if (section.size > fUnpackedSize) {
      Damaged(where + " unpacks to more than the " + Number(fUnpackedSize) +
              " bytes the header allows");
    }
  }
  return section;
}

// libBigWig reads a block's records as long as 12 bytes are left, each a chromosome number,
// start and end, then its text up to a NUL, which it looks for without a bound.
void BigWigChecker::CheckRecords(std::string_view records, const std::string& where) const {
  constexpr size_t kRecordHead = 12;
  for (size_t at = 0; at < records.size();) {
    // Fewer than 12 bytes left after a record means the block ends inside the next one.
    if (records.size() - at < kRecordHead) Damaged(where + " ends inside a record");
    const auto chromosome = FieldAt<uint32_t>(records, at);
    if (chromosome >= fChromosomeCount) {
      Damaged(where + " holds a record of chromosome number " + Number(chromosome) +
              ", beyond the " + Number(fChromosomeCount) + " the tree counts");
    }
    // The text is searched from just after the 12-byte head; it must end with a NUL inside the
    // block, and the next record starts after that NUL.
    const size_t end = records.find('\0', at + kRecordHead);
    if (end == std::string_view::npos) Damaged(where + " ends inside a record's text");
    at = end + 1;
  }
}

// libBigWig reads a section's values by its header alone.
void BigWigChecker::CheckSection(const Section& section, const std::string& where) const {
  // Past this point size is at least 24, so the subtraction below cannot wrap.
  if (section.size < kSectionHeaderSize) Damaged(where + " is shorter than a section header");
  const std::string_view header(section.header.data(), section.header.size());
  // The value type is at byte 20 of the section header and the value count at byte 22.
  const auto type = FieldAt<uint8_t>(header, 20);
  const auto count = FieldAt<uint16_t>(header, 22);
  uint64_t valueSize = 0;
  switch (type) {
    case 1:  // bedGraph: start, end, value
      valueSize = 12;
      break;
    case 2:  // variableStep: start, value
      valueSize = 8;
      break;
    case 3:  // fixedStep: value
      valueSize = 4;
      break;
    default:
      Damaged(where + " holds a section of type " + Number(type) + ", not 1, 2 or 3");
  }
  // A type 1 section counting 10 values needs 120 bytes after its header, so a 100-byte section
  // fails. The product is at most 65535 * 12 and cannot overflow.
  if (count * valueSize > section.size - kSectionHeaderSize) {
    Damaged(where + " counts " + Number(count) + " values, more than its " + Number(section.size) +
            " bytes hold");
  }
}

}  // namespace

// Gives the same wording as the checker's own bigWig messages.
void ThrowDamagedBigWig(const std::string& file, std::string_view what) {
  throw UserError(file + ": damaged bigWig (" + std::string(what) + ")");
}

// Each check opens the file anew and closes it when the checker goes out of scope.
void CheckBigWig(const std::string& file, const std::string& nativePath) {
  BigWigChecker(file, nativePath, false).Check();
}

void CheckBigBed(const std::string& file, const std::string& nativePath) {
  BigWigChecker(file, nativePath, true).Check();
}

}  // namespace strandelia
