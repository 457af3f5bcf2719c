#pragma once

#include <map>
#include <string>

#include "base/NumberText.h"
#include "genome/ChromosomeTable.h"
#include "genome/Diagnostics.h"
#include "map/MapPicture.h"
#include "map/ModelsInView.h"
#include "map/TrackLanes.h"
#include "raster/SystemColours.h"
#include "tracks/Colours.h"
#include "tracks/TrackCache.h"

namespace strandelia {

class Host;

// The track pass of a drawing: each displayed track's rows, parsed once per file version,
// drawn into their row of every chromosome band, with what drawing the file does besides.
class TrackDrawer {
 public:
  TrackDrawer(const ChromosomeLookup& chromosomes, const ColourResolver& colours,
              DiagnosticLog& diagnostics)
      : fChromosomes(chromosomes), fColours(colours), fDiagnostics(diagnostics) {}

  // Draws the track at fullPath into display row k of the picture, whose drawing has begun, in
  // the colours of palette; widen draws gene spans wider. A missing file draws nothing and
  // returns false. Rows of unknown chromosomes add their diagnostic entries (unless the scale is
  // 0); a colour text that is no colour throws after the rows before it are drawn. With a host,
  // a long first read shows its progress there.
  // A track in a mode other than collapsed has its rows spread into lanes, as PackTrack packs
  // them for the picture's geometry.
  bool DrawTrack(TrackKind kind, MapPicture& picture, const std::string& fullPath, int k,
                 TrackMode mode, bool widen, std::shared_ptr<const SystemPalette> palette,
                 Host* progress);
  // The lanes of the track at fullPath in mode for the view of geometry, packed once for each
  // view; null for a collapsed track, one that is not spread, or a missing file.
  std::shared_ptr<const TrackLanes> PackTrack(TrackKind kind, const std::string& fullPath,
                                              TrackMode mode, const DrawGeometry& geometry,
                                              bool widen, Host* progress);

  // Saves the rows of large tracks in folder for later runs; see TrackCache::SaveRowsIn.
  void SaveRowsIn(std::string folder) { fCache.SaveRowsIn(std::move(folder)); }
  // Forgets the parsed rows of tracks no longer displayed.
  void KeepOnly(const std::vector<std::string>& fullPaths);
  const TrackCache& Cache() const { return fCache; }

  // Value range of the graph track drawn last.
  Number GraphMinimum() const { return fGraphMinimum; }
  Number GraphMaximum() const { return fGraphMaximum; }

 private:
  void AddDiagnostics(TrackKind kind, const TrackRows& rows);
  std::shared_ptr<const TrackRows> RowsOf(TrackKind kind, const std::string& file, Host* progress);

  // The last packing of a track's lanes, for the view it was packed for.
  struct Packed {
    std::shared_ptr<const TrackRows> rows;
    TrackMode mode = TrackMode::Collapsed;
    bool widen = false;
    int32_t first = 0;
    int32_t last = 0;
    int32_t scale = 0;
    int width = 0;
    std::shared_ptr<const TrackLanes> lanes;
  };

  const ChromosomeLookup& fChromosomes;
  const ColourResolver& fColours;
  DiagnosticLog& fDiagnostics;
  TrackCache fCache;
  // The models read of each displayed track's file, by its path.
  std::map<std::string, ModelCache> fModels;
  std::map<std::string, Packed> fPacked;
  Number fGraphMinimum = 0;
  Number fGraphMaximum = 0;
};

}  // namespace strandelia
