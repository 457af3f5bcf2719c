/*
 * Keeps a track's parsed rows in a cache file so that they can be mapped back instead of parsed
 * again. SaveRows writes each array at a page-aligned offset, then a description built by
 * MetaWriter, then a fixed 80-byte trailer holding a key over the parse context and the source
 * file's identity. LoadRows reads the trailer first and refuses any mismatch. It then replays the
 * same Describe, block and DescribeLanes steps with MetaReader, maps each array and checks lanes
 * and file order before indexing the lanes. RemoveStaleRows deletes cache files that have not been
 * written or loaded for a while.
 */
#include "tracks/RowsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <type_traits>
#include <vector>

#include "base/Format.h"
#include "base/NumberText.h"
#include "base/UserError.h"
#include "system/FileIo.h"
#include "system/LargeArray.h"
#include "system/LineList.h"
#include "tracks/TrackRowsBuilder.h"

namespace strandelia {
namespace {

// The arrays lie at page boundaries, where they can be mapped; what describes them follows,
// then the trailer that says what the file is for.
constexpr uint64_t kPage = 4096;
// At load time this is compared with the trailer's first bytes, and a file that does not match is
// not used.
constexpr char kMagic[8] = {'S', 'T', 'R', 'R', 'O', 'W', 'S', '1'};

// Sits at the very end of the file, so a reader finds it from the file size alone and from it
// locates the description. It is written and read as raw bytes, which is why its size is pinned.
struct Trailer {
  char magic[8];
  // Holds sizeof(Number), so a file written with a different Number width is refused.
  uint32_t numberBytes;
  uint32_t reserved;
  // The RowsContextKey of the parse that made the rows; a change in chromosomes, colour table, cap
  // or decimal separator makes the load miss.
  uint64_t key;
  FileIdentity source;
  // Also marks where the arrays end: ArrayMapper maps nothing past it.
  uint64_t metaOffset;
  uint64_t metaBytes;
};
static_assert(std::is_trivially_copyable_v<Trailer> && sizeof(Trailer) == 80);

// FNV-1a over what is added, each text after its length.
class Hash {
 public:
  void Add(std::string_view text) {
    // The length prefix keeps neighbouring texts apart, so "ab" then "c" hashes differently from
    // "a" then "bc".
    AddValue(text.size());
    Mix(text);
  }
  template <class T>
  void AddValue(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    // The raw object bytes are hashed, so the value depends on the platform's byte order and type
    // widths.
    Mix(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
  }
  uint64_t Value() const { return fValue; }

 private:
  void Mix(std::string_view bytes) {
    for (char c : bytes) fValue = (fValue ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }

  uint64_t fValue = 14695981039346656037ull;
};

// What describes the arrays, written as it is read: Describe and DescribeLanes below give the
// order, for writing and reading alike.
class MetaWriter {
 public:
  template <class T>
  bool Value(const T& value) {
    // bool is excluded so that every flag goes through Flag as a single byte of 0 or 1.
    static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
    fBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return true;
  }
  bool Flag(bool flag) { return Value<uint8_t>(flag ? 1 : 0); }
  bool Text(const std::string& text) {
    // A text is stored as its 64-bit length followed by its bytes, with no terminator.
    Value<uint64_t>(text.size());
    fBytes.append(text);
    return true;
  }
  bool Optional(const std::optional<std::string>& text) {
    // An absent text still writes an empty text after its flag, so MetaReader::Optional consumes
    // the same two fields either way.
    return Flag(text.has_value()) && Text(text.value_or(""));
  }
  template <class T, class Each>
  bool Items(const std::vector<T>& items, size_t, Each each) {
    // minimumBytes is only used when reading; writing ignores it.
    Value<uint64_t>(items.size());
    return std::all_of(items.begin(), items.end(), each);
  }
  const std::string& Bytes() const { return fBytes; }

 private:
  std::string fBytes;
};

class MetaReader {
 public:
  explicit MetaReader(std::string_view bytes) : fBytes(bytes) {}

  template <class T>
  bool Value(T& value) {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
    // Each read first checks the bytes left, so a truncated description fails instead of reading
    // past its end. fAt never passes the size, so the subtraction cannot wrap.
    if (fBytes.size() - fAt < sizeof value) return false;
    std::memcpy(&value, fBytes.data() + fAt, sizeof value);
    fAt += sizeof value;
    return true;
  }
  bool Flag(bool& flag) {
    uint8_t byte = 0;
    // Only 0 and 1 are accepted as flags.
    if (!Value(byte) || byte > 1) return false;
    flag = byte == 1;
    return true;
  }
  bool Text(std::string& text) {
    uint64_t size = 0;
    // A stored length longer than what remains rejects the text.
    if (!Value(size) || size > fBytes.size() - fAt) return false;
    text.assign(fBytes.substr(fAt, size));
    fAt += size;
    return true;
  }
  bool Optional(std::optional<std::string>& text) {
    bool present = false;
    std::string value;
    if (!Flag(present) || !Text(value)) return false;
    if (present) text = std::move(value);
    return true;
  }
  // As many items as the count before them gives, if the rest can hold that many of at least
  // minimumBytes each.
  template <class T, class Each>
  bool Items(std::vector<T>& items, size_t minimumBytes, Each each) {
    uint64_t count = 0;
    // The count is checked against the remaining bytes divided by the smallest encoding of one
    // item before resizing, so the vector never gets more items than the rest could encode; 24
    // bytes left with 8-byte items allow at most 3.
    if (!Value(count) || count > (fBytes.size() - fAt) / minimumBytes) return false;
    items.resize(static_cast<size_t>(count));
    return std::all_of(items.begin(), items.end(), each);
  }
  // LoadRows requires the description to be read to its last byte.
  bool AtEnd() const { return fAt == fBytes.size(); }

 private:
  std::string_view fBytes;
  size_t fAt = 0;
};

// Sizes written as size_t are read back as uint64_t counts, and this pins the two to the same
// width.
static_assert(sizeof(size_t) == sizeof(uint64_t));

// What the file holds of the rows beside their arrays, before the blocks.
template <class Io, class Rows>
bool Describe(Io& io, Rows& rows) {
  // One template serves both directions: MetaWriter appends these fields and MetaReader fills them
  // in, so this order is the file's layout for both. kind is stored as raw bytes, and LoadRows
  // checks its range after reading.
  return io.Value(rows.kind) && io.Value(rows.rowCount) && io.Value(rows.colour) &&
         io.Flag(rows.inFileOrder) && io.Flag(rows.offsetsKnown) && io.Flag(rows.windows1252) &&
         io.Flag(rows.keepsEveryRow) && io.Value(rows.unknownCount) && io.Value(rows.graphMin) &&
         io.Value(rows.graphMax) && io.Optional(rows.colourError) &&
         io.Items(rows.unknownRows, sizeof(uint64_t), [&](auto& row) { return io.Text(row); }) &&
         io.Items(rows.columns.names, sizeof(uint64_t),
                  [&](auto& name) { return io.Text(name); }) &&
         io.Items(rows.columns.thresholds, sizeof(Number),
                  [&](auto& threshold) { return io.Value(threshold); });
}

// The lanes, after the blocks; their order and pyramids are worked out again from the values.
template <class Io, class Rows>
bool DescribeLanes(Io& io, Rows& rows) {
  // The item minimum here is two 32-bit and three 64-bit values per lane, which bounds how many
  // lanes a stored count may claim.
  return io.Items(rows.lanes, 2 * sizeof(int32_t) + 3 * sizeof(uint64_t), [&](auto& lane) {
    return io.Value(lane.chromosome) && io.Value(lane.level) && io.Value(lane.block) &&
           io.Value(lane.begin) && io.Value(lane.end);
  }) && io.Items(rows.laneStart, sizeof(uint32_t), [&](auto& start) { return io.Value(start); });
}

class RowsWriter {
 public:
  explicit RowsWriter(const std::string& path) : fOut(path) {}

  template <class T>
  void PutArray(const LargeArray<T>& array, size_t count) {
    static constexpr char kZeros[kPage] = {};
    // Zeros pad to the next page boundary, that offset goes into the description, and then the
    // array follows. After 5000 bytes written, 3192 bytes of padding put the array at 8192.
    const auto padding = static_cast<size_t>((kPage - fWritten % kPage) % kPage);
    fOut.Write(std::string_view(kZeros, padding));
    fWritten += padding;
    fMeta.Value(fWritten);
    const size_t bytes = count * sizeof(T);
    fOut.Write(std::string_view(reinterpret_cast<const char*>(array.get()), bytes));
    fWritten += bytes;
  }
  MetaWriter& Meta() { return fMeta; }

  // The description and the trailer come after every array, so metaOffset is the total written so
  // far, and Commit is called only once the trailer is out.
  void Finish(uint64_t key, const FileIdentity& source) {
    Trailer trailer{};
    std::memcpy(trailer.magic, kMagic, sizeof kMagic);
    trailer.numberBytes = sizeof(Number);
    trailer.key = key;
    trailer.source = source;
    trailer.metaOffset = fWritten;
    trailer.metaBytes = fMeta.Bytes().size();
    fOut.Write(fMeta.Bytes());
    fOut.Write(std::string_view(reinterpret_cast<const char*>(&trailer), sizeof trailer));
    fOut.Commit();
  }

 private:
  AtomicFileWriter fOut;
  MetaWriter fMeta;
  uint64_t fWritten = 0;
};

// The order in the description is the count, two presence flags, then the offsets of starts, ends,
// offsets and the optional high offsets and colours. GetBlock reads exactly this order.
void PutBlock(RowsWriter& out, const RowBlock& block) {
  MetaWriter& meta = out.Meta();
  meta.Value(block.count);
  meta.Flag(bool(block.offsetHighs));
  meta.Flag(bool(block.colours));
  out.PutArray(block.starts, block.count);
  out.PutArray(block.ends, block.count);
  out.PutArray(block.offsets, block.count);
  if (block.offsetHighs) out.PutArray(block.offsetHighs, block.count);
  if (block.colours) out.PutArray(block.colours, block.count);
}

// Maps the arrays back, each where the file says, within the part before the description.
class ArrayMapper {
 public:
  ArrayMapper(const InputFile& file, uint64_t arraysEnd) : fFile(file), fEnd(arraysEnd) {}

  template <class T>
  bool Map(MetaReader& meta, size_t count, LargeArray<T>& array) {
    uint64_t offset = 0;
    // The stored offset must be page-aligned and the whole array must lie before the description;
    // the comparison divides so that count * sizeof(T) is never computed unchecked.
    if (!meta.Value(offset) || offset % kPage != 0 || offset > fEnd ||
        count > (fEnd - offset) / sizeof(T)) {
      return false;
    }
    // An empty array consumes its offset but is not mapped, and the LargeArray is left as it was.
    if (count == 0) return true;
    void* data = large_array::MapFile(fFile.Descriptor(), offset, count * sizeof(T));
    if (data == nullptr) return false;
    array = LargeArray<T>::FromMapping(static_cast<T*>(data), count);
    return true;
  }

 private:
  const InputFile& fFile;
  uint64_t fEnd;
};

bool GetBlock(MetaReader& meta, ArrayMapper& arrays, RowBlock& block) {
  bool highs = false;
  bool colours = false;
  // The flags say whether the high offsets and the colours are present, just as PutBlock wrote
  // them.
  if (!meta.Value(block.count) || !meta.Flag(highs) || !meta.Flag(colours)) return false;
  return arrays.Map(meta, block.count, block.starts) && arrays.Map(meta, block.count, block.ends) &&
         arrays.Map(meta, block.count, block.offsets) &&
         (!highs || arrays.Map(meta, block.count, block.offsetHighs)) &&
         (!colours || arrays.Map(meta, block.count, block.colours));
}

// Lanes in the order and places a parse gives them: each within its block, under its own
// chromosome's entry of the starts, graph strokes at their heights.
bool LanesHold(const TrackRows& rows, int chromosomeCount) {
  // Rows without lane starts must have no lanes either.
  if (rows.laneStart.empty()) return rows.lanes.empty();
  // There are chromosomeCount + 2 starts, from 0 up to the lane count, giving one group per
  // chromosome number 0 through chromosomeCount; 3 chromosomes need 5 entries.
  if (rows.laneStart.size() != static_cast<size_t>(chromosomeCount) + 2 ||
      rows.laneStart.front() != 0 || rows.laneStart.back() != rows.lanes.size()) {
    return false;
  }
  // Graph tracks may use kStrokeLevels levels, and every other kind only level 0.
  const int levels = rows.kind == TrackKind::Graph ? TrackRowsBuilder::kStrokeLevels : 1;
  for (size_t n = 0; n + 1 < rows.laneStart.size(); ++n) {
    if (rows.laneStart[n] > rows.laneStart[n + 1] || rows.laneStart[n + 1] > rows.lanes.size()) {
      return false;
    }
    for (size_t i = rows.laneStart[n]; i < rows.laneStart[n + 1]; ++i) {
      const Lane& lane = rows.lanes[i];
      // Each lane must carry its group's chromosome number and cover an ordered range of rows
      // within an existing block's count.
      if (lane.chromosome != static_cast<int>(n) || lane.level < 0 || lane.level >= levels ||
          lane.block >= rows.blocks.size() || lane.begin > lane.end ||
          lane.end > rows.blocks[lane.block].count) {
        return false;
      }
    }
  }
  return true;
}

bool FileOrderHolds(const TrackRows& rows, int chromosomeCount) {
  // Without file order, neither file-order array may be present.
  if (!rows.inFileOrder) return !rows.fileOrderChromosomes && !rows.fileOrderHeights;
  // File order needs one block holding every row and no lanes, and every row's chromosome number
  // must lie from 1 to chromosomeCount.
  if (rows.blocks.size() != 1 || !rows.lanes.empty() || rows.rowCount != rows.blocks[0].count) {
    return false;
  }
  for (size_t i = 0; i < rows.rowCount; ++i) {
    const int32_t n = rows.fileOrderChromosomes[i];
    if (n < 1 || n > chromosomeCount) return false;
  }
  return true;
}

}  // namespace

// Covers what a parse depends on besides the source file itself: kind, chromosome count, ids and
// lengths, the unknown cap, the decimal separator and every line of the colour table. A change in
// any of them makes LoadRows refuse the stored rows.
uint64_t RowsContextKey(TrackKind kind, const TrackParseContext& context) {
  Hash hash;
  hash.Add("rows 1");
  hash.AddValue(static_cast<int>(kind));
  hash.AddValue(context.chromosomeCount);
  hash.AddValue(context.unknownCap);
  hash.AddValue(DecimalSeparator());
  for (const std::string& id : context.chromosomes.ids) hash.Add(id);
  for (int32_t length : context.chromosomes.lengths) hash.AddValue(length);
  if (const LineList* colours = context.colours.Table()) {
    for (int i = 0; i < colours->Count(); ++i) hash.Add((*colours)[i]);
  }
  return hash.Value();
}

// The name is 16 hex digits of a hash of the path and kind, so each source and kind has its own
// file; the trailer's source identity and key are still checked at load.
std::string RowsFileName(std::string_view nativePath, TrackKind kind) {
  Hash hash;
  hash.Add(nativePath);
  hash.AddValue(static_cast<int>(kind));
  return Format("%016llx.rows", static_cast<unsigned long long>(hash.Value()));
}

// Writes in the order LoadRows reads: the description head, block count, each block, the lanes,
// then the file-order arrays when present.
void SaveRows(const TrackRows& rows, uint64_t key, const std::string& path) {
  RowsWriter out(path);
  MetaWriter& meta = out.Meta();
  Describe(meta, rows);
  meta.Value(rows.blocks.size());
  for (const RowBlock& block : rows.blocks) PutBlock(out, block);
  DescribeLanes(meta, rows);
  if (rows.inFileOrder) {
    out.PutArray(rows.fileOrderChromosomes, rows.rowCount);
    out.PutArray(rows.fileOrderHeights, rows.rowCount);
  }
  out.Finish(key, rows.source);
}

std::shared_ptr<const TrackRows> LoadRows(const std::string& path, const FileIdentity& source,
                                          uint64_t key, int chromosomeCount) {
  try {
    InputFile file(path, std::numeric_limits<uint64_t>::max());
    Trailer trailer{};
    if (file.Size() < sizeof trailer) return nullptr;
    file.SeekTo(file.Size() - sizeof trailer);
    // The trailer is checked before anything else: magic, Number width, context key, source
    // identity, and that the description exactly fills the bytes between metaOffset and the
    // trailer.
    if (file.ReadChunk(reinterpret_cast<char*>(&trailer), sizeof trailer) != sizeof trailer ||
        std::memcmp(trailer.magic, kMagic, sizeof kMagic) != 0 ||
        trailer.numberBytes != sizeof(Number) || trailer.key != key ||
        !(trailer.source == source) || trailer.metaOffset > file.Size() - sizeof trailer ||
        trailer.metaBytes != file.Size() - sizeof trailer - trailer.metaOffset) {
      return nullptr;
    }
    std::string metaBytes(static_cast<size_t>(trailer.metaBytes), '\0');
    file.SeekTo(trailer.metaOffset);
    if (file.ReadChunk(metaBytes.data(), metaBytes.size()) != metaBytes.size()) return nullptr;

    MetaReader meta(metaBytes);
    ArrayMapper arrays(file, trailer.metaOffset);
    auto rows = std::make_shared<TrackRows>();
    // The source comes from the argument, which has already been matched against the trailer.
    rows->source = source;
    if (!Describe(meta, *rows) || rows->kind < TrackKind::Posn || rows->kind > TrackKind::Graph ||
        !meta.Items(rows->blocks, 3 * sizeof(uint64_t),
                    [&](RowBlock& block) { return GetBlock(meta, arrays, block); }) ||
        !DescribeLanes(meta, *rows)) {
      return nullptr;
    }
    size_t blockRows = 0;
    for (const RowBlock& block : rows->blocks) blockRows += block.count;
    if (rows->inFileOrder && (!arrays.Map(meta, rows->rowCount, rows->fileOrderChromosomes) ||
                              !arrays.Map(meta, rows->rowCount, rows->fileOrderHeights))) {
      return nullptr;
    }
    // The whole description must be consumed, the block counts must add up to rowCount, and the
    // lanes and file order must hold before the rows are returned.
    if (!meta.AtEnd() || blockRows != rows->rowCount || !LanesHold(*rows, chromosomeCount) ||
        !FileOrderHolds(*rows, chromosomeCount)) {
      return nullptr;
    }
    IndexLanes(*rows);
    ::futimens(file.Descriptor(), nullptr);
    return rows;
  } catch (const UserError&) {
    return nullptr;
  }
}

void RemoveStaleRows(const std::string& folder, int maxAgeDays) {
  const std::string native = NativePath(folder);
  DIR* directory = ::opendir(native.c_str());
  if (directory == nullptr) return;
  const int descriptor = ::dirfd(directory);
  // With maxAgeDays 30, files whose last modification or load is more than 2,592,000 seconds old
  // are removed.
  const time_t oldest = ::time(nullptr) - time_t{maxAgeDays} * 24 * 60 * 60;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (!name.ends_with(".rows")) continue;
    struct stat info {};
    // Only regular files are removed; a symbolic link is examined itself rather than followed, and
    // is left alone.
    if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_mtime < oldest) {
      ::unlinkat(descriptor, entry->d_name, 0);
    }
  }
  ::closedir(directory);
}

}  // namespace strandelia
