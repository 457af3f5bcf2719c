// A rows file of any content, behind a trailer that names the right track version and map, so
// that the loader must judge the description and the arrays themselves. Rows it accepts are put
// to every use the map makes of them: painted into each band and searched for a range. Whatever
// the file holds, nothing reads outside what was mapped or allocated.
//
// The input: four bytes of where the description starts, a byte choosing the graph kind, then
// the file up to its trailer.
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "genome/ChromosomeTable.h"
#include "map/TrackPainter.h"
#include "raster/Bitmap.h"
#include "system/FileIo.h"
#include "system/LineList.h"
#include "tracks/Colours.h"
#include "tracks/RowsFile.h"
#include "tracks/RowsOverlapping.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

constexpr int kChromosomes = 3;

struct Map {
  ChromosomeLookup chromosomes;
  LineList colourTable;
  ColourResolver colours;

  Map() {
    chromosomes.ids = {"", "chr1", "chr2", "chr3"};
    chromosomes.lengths = {0, 16000, 8000, 1};
    for (int n = 1; n <= kChromosomes; ++n) chromosomes.numbers.Add(chromosomes.ids[n], n);
    colours.Load(colourTable);
  }
  uint64_t Key(TrackKind kind) {
    return RowsContextKey(kind, TrackParseContext{chromosomes, kChromosomes, colours, 100});
  }
};

// The trailer as the writer lays it out: magic, the size of a number, a reserved word, the key,
// the file's identity, then where the description lies and its size.
std::string Trailer(uint64_t key, const FileIdentity& source, uint64_t metaOffset,
                    uint64_t metaBytes) {
  std::string trailer("STRROWS1", 8);
  const auto add = [&trailer](const auto& value) {
    trailer.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  add(static_cast<uint32_t>(sizeof(Number)));
  add(uint32_t{0});
  add(key);
  add(source);
  add(metaOffset);
  add(metaBytes);
  return trailer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Map map;
  std::string_view input = Text(data, size);
  if (input.size() < 5) return 0;
  uint32_t metaOffset = 0;
  std::memcpy(&metaOffset, input.data(), sizeof metaOffset);
  input.remove_prefix(sizeof metaOffset);
  const TrackKind kind = TakeByte(input) % 2 == 0 ? TrackKind::Posn : TrackKind::Graph;
  metaOffset = static_cast<uint32_t>(metaOffset % (input.size() + 1));

  const FileIdentity source{1, 2, 3, 4, 5};
  const std::string path = ScratchFolder() + "fuzzed.rows";
  WriteFile(path, std::string(input) +
                      Trailer(map.Key(kind), source, metaOffset, input.size() - metaOffset));
  const std::shared_ptr<const TrackRows> rows = LoadRows(path, source, map.Key(kind), kChromosomes);
  if (!rows) return 0;

  for (int n = 0; n <= kChromosomes + 1; ++n) {
    for (const auto& [from, to] : {std::pair<int64_t, int64_t>{1, 16000}, {500, 700}, {0, 0}}) {
      const OverlappingRows found = RowsOverlapping(*rows, n, from, to, 50);
      for (const RowRef& ref : found.rows) {
        FUZZ_REQUIRE(ref.block < rows->blocks.size() && ref.row < rows->blocks[ref.block].count,
                     "a row found lies in its block");
      }
    }
  }
  SystemPalette palette{};
  for (const int32_t scale : {1, 97, 4000}) {
    const DrawGeometry geometry{1, 16000, scale, kRowHeight, 2, {}};
    Bitmap pixels;
    pixels.SetSize(200, 140);
    Strip strip{pixels, 0, 0};
    for (int k = 0; k < 2; ++k) {
      TrackPainter(*rows, k, k == 1, geometry, palette).Paint(strip, 1, kChromosomes);
    }
  }
  return 0;
}
