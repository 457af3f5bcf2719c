/*
 * Keeps the track file being written and, after a Restart, the earlier one until its rows are read
 * back; a file goes in place only on Commit.
 */
#include "import/TrackOutput.h"

#include <utility>

#include "import/InputText.h"

namespace strandelia {

TrackOutput::TrackOutput(TrackKind kind, std::string path,
                         std::function<std::string(TrackKind)> pathOf)
    : fPathOf(std::move(pathOf)),
      fKind(kind),
      fPath(std::move(path)),
      fCurrent(std::make_unique<File>(fPath)) {}

void TrackOutput::Restart(TrackKind kind) {
  // pathOf runs first, so a refused kind throws with nothing changed; the flush then leaves every
  // row in the kept file for ForEachEarlierRow.
  fPath = fPathOf(kind);
  fKind = kind;
  fCurrent->writer.Flush();
  fEarlier = std::move(fCurrent);
  fCurrent = std::make_unique<File>(fPath);
}

void TrackOutput::Discard() {
  fCurrent = std::make_unique<File>(fPath);
}

void TrackOutput::ForEachEarlierRow(const std::function<void(std::string_view)>& take) {
  InputLines lines(fEarlier->file.TemporaryPath());
  for (std::string_view line; lines.Next(line);) {
    // Rows are the lines that are not header lines, as the viewer reads a track.
    if (!line.empty() && line[0] != '#') take(line);
  }
  fEarlier.reset();
}

void TrackOutput::Commit() {
  fCurrent->writer.Flush();
  fCurrent->file.Commit();
}

}  // namespace strandelia
