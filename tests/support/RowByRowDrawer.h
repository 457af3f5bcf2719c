#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/LastIdMemo.h"
#include "base/LineReader.h"
#include "base/NumberText.h"
#include "genome/ChromosomeTable.h"
#include "genome/Diagnostics.h"
#include "raster/Bitmap.h"
#include "tracks/Colours.h"
#include "tracks/TrackFile.h"
#include "ui/Host.h"

namespace strandelia::testing {

// The whole text of a track file, decoded once, walked line by line as often as needed.
class TrackText {
 public:
  // Throws UserError when the file cannot be read.
  explicit TrackText(const std::string& path);

  std::string_view Text() const { return fText; }
  LineReader Lines() const { return LineReader(fText); }

 private:
  std::string fText;
};

// What one drawing gives the drawers: the bitmap and the geometry of that drawing.
struct TrackCanvas {
  Bitmap& bitmap;
  int32_t firstNt;
  int32_t lastNt;
  int32_t ntPerPixel;
  int rowHeight;
  int displayedCount;
  bool widen;
};

// The plain way to draw track files of the five kinds: every row of the file read and painted,
// in file order, into a whole bitmap. The map must paint exactly what this paints.
class RowByRowDrawer {
 public:
  RowByRowDrawer(Host& host, const ChromosomeLookup& chromosomes, const ColourResolver& colours,
                 DiagnosticLog& diagnostics)
      : fHost(host), fChromosomes(chromosomes), fColours(colours), fDiagnostics(diagnostics) {}

  // Draws the track at fullPath in display row k. A missing file shows the plain "File not found"
  // box titled title and draws nothing; a colour text that is no colour throws.
  void DrawTrack(TrackKind kind, const TrackCanvas& canvas, const std::string& fullPath, int k,
                 const std::string& title);

  void DrawPosnTrack(const TrackCanvas& canvas, const TrackText& file, int k);
  void DrawBlastTrack(const TrackCanvas& canvas, const TrackText& file, int k);
  void DrawFreqTrack(const TrackCanvas& canvas, const TrackText& file, int k);
  void DrawExprTrack(const TrackCanvas& canvas, const TrackText& file, int k);
  void DrawGraphTrack(const TrackCanvas& canvas, const TrackText& file, int k);

  void DrawGene(const TrackCanvas& canvas, std::string_view row, int k, ColorValue colour);
  void DrawFreq(const TrackCanvas& canvas, std::string_view row, int k, ColorValue colour);
  void DrawGraph(const TrackCanvas& canvas, std::string_view row, int k, ColorValue colour);

 private:
  // Where a row lands; false when it is not drawn (and the diagnostic, if any, is written).
  struct Placement {
    int64_t x1;
    int64_t x2;
    int64_t top;
    int64_t bottom;
  };
  bool Place(const TrackCanvas& canvas, std::string_view row, int k, std::string_view message,
             Placement& place);
  int ChromosomeNumber(std::string_view id);
  // What a colour value paints; false for clNone, which paints nothing.
  bool PixelOf(ColorValue colour, Pixel& pixel) const;
  void FillSpan(const TrackCanvas& canvas, const Placement& place, ColorValue colour);

  Host& fHost;
  const ChromosomeLookup& fChromosomes;
  const ColourResolver& fColours;
  DiagnosticLog& fDiagnostics;
  std::vector<std::string_view> fFields;
  LastIdMemo<int> fNumbers;
  // Value range of the graph track drawn last.
  Number fGraphMinimum = 0;
  Number fGraphMaximum = 0;
};

}  // namespace strandelia::testing
