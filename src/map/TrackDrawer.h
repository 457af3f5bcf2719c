#pragma once

#include <string>

#include "genome/ChromosomeTable.h"
#include "genome/Diagnostics.h"
#include "map/Colours.h"
#include "map/MapPicture.h"
#include "map/TrackCache.h"
#include "text/NumberText.h"
#include "ui/Host.h"

namespace strandelia {

// The track pass of a drawing: each displayed track's rows, parsed once per file version,
// drawn into their row of every chromosome band, with what drawing the file does besides.
class TrackDrawer {
 public:
  TrackDrawer(Host& host, const ChromosomeLookup& chromosomes, const ColourResolver& colours,
              DiagnosticLog& diagnostics)
      : fHost(host), fChromosomes(chromosomes), fColours(colours), fDiagnostics(diagnostics) {}

  // Draws the track at fullPath into display row k of the picture, whose drawing has begun. A
  // missing file shows the plain "File not found" box titled title and draws nothing; rows of
  // unknown chromosomes add their diagnostic entries (unless the scale is 0); a colour text that
  // is no colour throws after the rows before it are drawn.
  void DrawTrack(TrackKind kind, MapPicture& picture, const std::string& fullPath, int k,
                 bool exagerate, const std::string& title);

  // Forgets the parsed rows of tracks no longer displayed.
  void KeepOnly(const std::vector<std::string>& fullPaths);
  const TrackCache& Cache() const { return fCache; }

  // Value range of the graph track drawn last.
  Number fgraphmin = 0;
  Number fgraphmax = 0;

 private:
  void AddDiagnostics(TrackKind kind, const TrackRows& rows);
  std::shared_ptr<const SystemPalette> Palette() const;

  Host& fHost;
  const ChromosomeLookup& fChromosomes;
  const ColourResolver& fColours;
  DiagnosticLog& fDiagnostics;
  TrackCache fCache;
};

}  // namespace strandelia
