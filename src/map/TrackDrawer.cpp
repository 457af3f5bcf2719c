/*
 * Runs the track pass. DrawTrack finds the file and takes its parsed rows from the TrackCache,
 * then logs unknown-chromosome rows. It reads gene models through that file's ModelCache, packs
 * lanes, and hands all of these to the picture. Per-file state in fModels and fPacked is keyed by
 * the found path, and KeepOnly trims it together with the rows cache.
 */
#include "map/TrackDrawer.h"

#include <algorithm>
#include <optional>

#include "base/Format.h"
#include "base/UserError.h"

namespace strandelia {
namespace {

constexpr std::string_view kGeneMessage =
    "DrawGene: This chromosome is not drawn: chrom id unrecognised:";
constexpr std::string_view kFreqMessage =
    "DrawFreq: This chromosome is not drawn: chrom id unrecognised:";
constexpr std::string_view kGraphMessage =
    "DrawGraph: This chromosome is not drawn: chrom id unrecognised:";

// Every kind other than Freq and Graph gets the gene message.
std::string_view MessageOf(TrackKind kind) {
  switch (kind) {
    case TrackKind::Freq:
      return kFreqMessage;
    case TrackKind::Graph:
      return kGraphMessage;
    default:
      return kGeneMessage;
  }
}

// Only spans drawn as genes reach further right when "exagerate" is checked.
bool Widens(TrackKind kind) {
  return kind == TrackKind::Posn || kind == TrackKind::Blast || kind == TrackKind::Expr;
}

}  // namespace

std::shared_ptr<const TrackRows> TrackDrawer::RowsOf(TrackKind kind, const std::string& file,
                                                     Host* progress) {
  // The count is one less than the size of the lengths table.
  const int chromosomeCount = static_cast<int>(fChromosomes.lengths.size()) - 1;
  TrackParseContext context{fChromosomes, chromosomeCount, fColours,
                            static_cast<size_t>(DiagnosticLog::kMaxEntries)};
  context.host = progress;
  return fCache.Rows(kind, file, context);
}

std::shared_ptr<const TrackLanes> TrackDrawer::PackTrack(TrackKind kind,
                                                         const std::string& fullPath,
                                                         TrackMode mode,
                                                         const DrawGeometry& geometry, bool widen,
                                                         Host* progress) {
  // A collapsed track returns before any file lookup or parse.
  if (mode == TrackMode::Collapsed) return nullptr;
  const std::optional<std::string> found = FindTrackFile(fullPath);
  if (!found) return nullptr;
  std::shared_ptr<const TrackRows> rows = RowsOf(kind, *found, progress);
  // On first use operator[] makes a Packed with null rows, which never matches, so the first call
  // always packs.
  Packed& packed = fPacked[*found];
  // A different rows object from the cache, or any change in mode, widening or view, forces a
  // repack.
  const bool known = packed.rows == rows && packed.mode == mode && packed.widen == widen &&
                     packed.first == geometry.first && packed.last == geometry.last &&
                     packed.scale == geometry.scale && packed.width == geometry.width;
  if (!known) {
    const int chromosomeCount = static_cast<int>(fChromosomes.lengths.size()) - 1;
    // The requested widen is stored as given, but widening is applied only for kinds that Widens
    // accepts.
    packed = Packed{
        rows,           mode,
        widen,          geometry.first,
        geometry.last,  geometry.scale,
        geometry.width, PackLanes(*rows, mode, geometry, chromosomeCount, widen && Widens(kind))};
  }
  return packed.lanes;
}

bool TrackDrawer::DrawTrack(TrackKind kind, MapPicture& picture, const std::string& fullPath, int k,
                            TrackMode mode, bool widen,
                            std::shared_ptr<const SystemPalette> palette, Host* progress) {
  const std::optional<std::string> found = FindTrackFile(fullPath);
  if (!found) return false;
  const int chromosomeCount = static_cast<int>(fChromosomes.lengths.size()) - 1;
  std::shared_ptr<const TrackRows> rows = RowsOf(kind, *found, progress);
  // The graph range that GraphMinimum and GraphMaximum report comes from the last graph track
  // drawn.
  if (kind == TrackKind::Graph) {
    fGraphMinimum = rows->graphMin;
    fGraphMaximum = rows->graphMax;
  }
  const DrawGeometry& geometry = picture.Geometry();
  if (Draws(geometry)) AddDiagnostics(kind, *rows);
  std::shared_ptr<const ModelsInView> models =
      ReadModelsInView(*rows, *found, geometry, chromosomeCount, fModels[*found]);
  std::shared_ptr<const TrackLanes> lanes =
      PackTrack(kind, fullPath, mode, geometry, widen, progress);
  picture.DrawTrack(k, rows, widen && Widens(kind), std::move(palette), std::move(models),
                    std::move(lanes));
  // The throw comes only after the picture holds the track, so the rows are shown even though the
  // caller gets the error.
  if (rows->colourError) throw UserError(*rows->colourError);
  return true;
}

void TrackDrawer::AddDiagnostics(TrackKind kind, const TrackRows& rows) {
  const std::string_view message = MessageOf(kind);
  for (const std::string& row : rows.unknownRows) fDiagnostics.Append(message, row);
  // Skip counts the unknown rows whose text was not kept. With unknownCount 250 and 100 kept
  // texts, 100 are appended and 150 skipped.
  fDiagnostics.Skip(rows.unknownCount - static_cast<int64_t>(rows.unknownRows.size()));
}

void TrackDrawer::KeepOnly(const std::vector<std::string>& fullPaths) {
  std::vector<std::string> found;
  for (const std::string& path : fullPaths) {
    // A path whose file is not found drops out here, so its models and packing are erased as well.
    if (std::optional<std::string> file = FindTrackFile(path)) found.push_back(std::move(*file));
  }
  fCache.KeepOnly(found);
  const auto gone = [&](const auto& entry) {
    return std::find(found.begin(), found.end(), entry.first) == found.end();
  };
  std::erase_if(fModels, gone);
  std::erase_if(fPacked, gone);
}

}  // namespace strandelia
