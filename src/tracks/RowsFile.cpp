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
constexpr char kMagic[8] = {'S', 'T', 'R', 'R', 'O', 'W', 'S', '1'};

struct Trailer {
  char magic[8];
  uint32_t numberBytes;
  uint32_t reserved;
  uint64_t key;
  FileIdentity source;
  uint64_t metaOffset;
  uint64_t metaBytes;
};
static_assert(std::is_trivially_copyable_v<Trailer> && sizeof(Trailer) == 80);

class Hash {
 public:
  void Add(std::string_view bytes) {
    AddValue(bytes.size());
    for (char c : bytes) fValue = (fValue ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  template <class T>
  void AddValue(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (char c : bytes) fValue = (fValue ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  uint64_t Value() const { return fValue; }

 private:
  uint64_t fValue = 14695981039346656037ull;
};

// What describes the arrays, written as it is read.
class MetaWriter {
 public:
  template <class T>
  void Put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    fBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(std::string_view text) {
    Put<uint64_t>(text.size());
    fBytes.append(text);
  }
  const std::string& Bytes() const { return fBytes; }

 private:
  std::string fBytes;
};

class MetaReader {
 public:
  explicit MetaReader(std::string_view bytes) : fBytes(bytes) {}

  template <class T>
  bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (fBytes.size() - fAt < sizeof value) return false;
    std::memcpy(&value, fBytes.data() + fAt, sizeof value);
    fAt += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    uint64_t size = 0;
    if (!Get(size) || size > fBytes.size() - fAt) return false;
    text.assign(fBytes.substr(fAt, size));
    fAt += size;
    return true;
  }
  // A count of things of at least minimumBytes each that the rest could hold.
  bool GetCount(size_t& count, size_t minimumBytes) {
    uint64_t value = 0;
    if (!Get(value) || value > (fBytes.size() - fAt) / std::max<size_t>(minimumBytes, 1)) {
      return false;
    }
    count = static_cast<size_t>(value);
    return true;
  }
  bool AtEnd() const { return fAt == fBytes.size(); }

 private:
  std::string_view fBytes;
  size_t fAt = 0;
};

class RowsWriter {
 public:
  explicit RowsWriter(const std::string& path) : fOut(path) {}

  template <class T>
  void PutArray(const LargeArray<T>& array, size_t count) {
    static constexpr char kZeros[kPage] = {};
    fOut.Write(std::string_view(kZeros, static_cast<size_t>((kPage - fWritten % kPage) % kPage)));
    fWritten += (kPage - fWritten % kPage) % kPage;
    fMeta.Put<uint64_t>(fWritten);
    const size_t bytes = count * sizeof(T);
    fOut.Write(std::string_view(reinterpret_cast<const char*>(array.get()), bytes));
    fWritten += bytes;
  }
  MetaWriter& Meta() { return fMeta; }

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

void PutBlock(RowsWriter& out, const RowBlock& block) {
  MetaWriter& meta = out.Meta();
  meta.Put<uint64_t>(block.count);
  meta.Put<uint8_t>(block.offsetHighs ? 1 : 0);
  meta.Put<uint8_t>(block.colours ? 1 : 0);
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
    if (!meta.Get(offset) || offset % kPage != 0 || offset > fEnd ||
        count > (fEnd - offset) / sizeof(T)) {
      return false;
    }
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
  uint64_t count = 0;
  uint8_t highs = 0;
  uint8_t colours = 0;
  if (!meta.Get(count) || !meta.Get(highs) || !meta.Get(colours)) return false;
  block.count = static_cast<size_t>(count);
  return arrays.Map(meta, block.count, block.starts) && arrays.Map(meta, block.count, block.ends) &&
         arrays.Map(meta, block.count, block.offsets) &&
         (highs == 0 || arrays.Map(meta, block.count, block.offsetHighs)) &&
         (colours == 0 || arrays.Map(meta, block.count, block.colours));
}

// Lanes in the order and places a parse gives them: each within its block, under its own
// chromosome's entry of the starts, graph strokes at their heights.
bool LanesHold(const TrackRows& rows, int chromosomeCount) {
  if (rows.laneStart.empty()) return rows.lanes.empty();
  if (rows.laneStart.size() != static_cast<size_t>(chromosomeCount) + 2 ||
      rows.laneStart.front() != 0 || rows.laneStart.back() != rows.lanes.size()) {
    return false;
  }
  const int levels = rows.kind == TrackKind::Graph ? TrackRowsBuilder::kStrokeLevels : 1;
  for (size_t n = 0; n + 1 < rows.laneStart.size(); ++n) {
    if (rows.laneStart[n] > rows.laneStart[n + 1]) return false;
    for (size_t i = rows.laneStart[n]; i < rows.laneStart[n + 1]; ++i) {
      const Lane& lane = rows.lanes[i];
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
  if (!rows.inFileOrder) return !rows.fileOrderChromosomes && !rows.fileOrderHeights;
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

std::string RowsFileName(std::string_view nativePath, TrackKind kind) {
  Hash hash;
  hash.Add(nativePath);
  hash.AddValue(static_cast<int>(kind));
  return Format("%016llx.rows", static_cast<unsigned long long>(hash.Value()));
}

void SaveRows(const TrackRows& rows, uint64_t key, const std::string& path) {
  RowsWriter out(path);
  MetaWriter& meta = out.Meta();
  meta.Put<int32_t>(static_cast<int32_t>(rows.kind));
  meta.Put<uint64_t>(rows.rowCount);
  meta.Put<ColorValue>(rows.colour);
  meta.Put<uint8_t>(rows.inFileOrder);
  meta.Put<uint8_t>(rows.offsetsKnown);
  meta.Put<uint8_t>(rows.windows1252);
  meta.Put<uint8_t>(rows.keepsEveryRow);
  meta.Put<int64_t>(rows.unknownCount);
  meta.Put<Number>(rows.graphMin);
  meta.Put<Number>(rows.graphMax);
  meta.Put<uint8_t>(rows.colourError.has_value());
  meta.PutText(rows.colourError.value_or(""));
  meta.Put<uint64_t>(rows.unknownRows.size());
  for (const std::string& row : rows.unknownRows) meta.PutText(row);
  meta.Put<uint64_t>(rows.columns.names.size());
  for (const std::string& name : rows.columns.names) meta.PutText(name);
  meta.Put<uint64_t>(rows.columns.thresholds.size());
  for (Number threshold : rows.columns.thresholds) meta.Put<Number>(threshold);
  meta.Put<uint64_t>(rows.blocks.size());
  for (const RowBlock& block : rows.blocks) PutBlock(out, block);
  meta.Put<uint64_t>(rows.lanes.size());
  for (const Lane& lane : rows.lanes) {
    meta.Put<int32_t>(lane.chromosome);
    meta.Put<int32_t>(lane.level);
    meta.Put<uint64_t>(lane.block);
    meta.Put<uint64_t>(lane.begin);
    meta.Put<uint64_t>(lane.end);
  }
  meta.Put<uint64_t>(rows.laneStart.size());
  for (uint32_t start : rows.laneStart) meta.Put<uint32_t>(start);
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
    rows->source = source;
    int32_t kind = 0;
    uint64_t rowCount = 0;
    uint8_t inFileOrder = 0;
    uint8_t offsetsKnown = 0;
    uint8_t windows1252 = 0;
    uint8_t keepsEveryRow = 0;
    uint8_t hasColourError = 0;
    std::string colourError;
    if (!meta.Get(kind) || kind < 0 || kind > static_cast<int32_t>(TrackKind::Graph) ||
        !meta.Get(rowCount) || !meta.Get(rows->colour) || !meta.Get(inFileOrder) ||
        !meta.Get(offsetsKnown) || !meta.Get(windows1252) || !meta.Get(keepsEveryRow) ||
        !meta.Get(rows->unknownCount) || !meta.Get(rows->graphMin) || !meta.Get(rows->graphMax) ||
        !meta.Get(hasColourError) || !meta.GetText(colourError)) {
      return nullptr;
    }
    rows->kind = static_cast<TrackKind>(kind);
    rows->rowCount = static_cast<size_t>(rowCount);
    rows->inFileOrder = inFileOrder != 0;
    rows->offsetsKnown = offsetsKnown != 0;
    rows->windows1252 = windows1252 != 0;
    rows->keepsEveryRow = keepsEveryRow != 0;
    if (hasColourError != 0) rows->colourError = std::move(colourError);

    size_t count = 0;
    if (!meta.GetCount(count, sizeof(uint64_t))) return nullptr;
    rows->unknownRows.resize(count);
    for (std::string& row : rows->unknownRows) {
      if (!meta.GetText(row)) return nullptr;
    }
    if (!meta.GetCount(count, sizeof(uint64_t))) return nullptr;
    rows->columns.names.resize(count);
    for (std::string& name : rows->columns.names) {
      if (!meta.GetText(name)) return nullptr;
    }
    if (!meta.GetCount(count, sizeof(Number))) return nullptr;
    rows->columns.thresholds.resize(count);
    for (Number& threshold : rows->columns.thresholds) {
      if (!meta.Get(threshold)) return nullptr;
    }
    if (!meta.GetCount(count, 3 * sizeof(uint64_t))) return nullptr;
    rows->blocks.resize(count);
    size_t blockRows = 0;
    for (RowBlock& block : rows->blocks) {
      if (!GetBlock(meta, arrays, block)) return nullptr;
      blockRows += block.count;
    }
    if (!meta.GetCount(count, 2 * sizeof(int32_t) + 3 * sizeof(uint64_t))) return nullptr;
    rows->lanes.resize(count);
    for (Lane& lane : rows->lanes) {
      uint64_t block = 0;
      uint64_t begin = 0;
      uint64_t end = 0;
      if (!meta.Get(lane.chromosome) || !meta.Get(lane.level) || !meta.Get(block) ||
          !meta.Get(begin) || !meta.Get(end)) {
        return nullptr;
      }
      lane.block = static_cast<size_t>(block);
      lane.begin = static_cast<size_t>(begin);
      lane.end = static_cast<size_t>(end);
    }
    if (!meta.GetCount(count, sizeof(uint32_t))) return nullptr;
    rows->laneStart.resize(count);
    for (uint32_t& start : rows->laneStart) {
      if (!meta.Get(start)) return nullptr;
    }
    if (rows->inFileOrder && (!arrays.Map(meta, rows->rowCount, rows->fileOrderChromosomes) ||
                              !arrays.Map(meta, rows->rowCount, rows->fileOrderHeights))) {
      return nullptr;
    }
    if (!meta.AtEnd() || blockRows != rows->rowCount || !LanesHold(*rows, chromosomeCount) ||
        !FileOrderHolds(*rows, chromosomeCount)) {
      return nullptr;
    }
    for (Lane& lane : rows->lanes) IndexLane(rows->blocks[lane.block], lane);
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
  const time_t oldest = ::time(nullptr) - time_t{maxAgeDays} * 24 * 60 * 60;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (!name.ends_with(".rows")) continue;
    struct stat info {};
    if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_mtime < oldest) {
      ::unlinkat(descriptor, entry->d_name, 0);
    }
  }
  ::closedir(directory);
}

}  // namespace strandelia
