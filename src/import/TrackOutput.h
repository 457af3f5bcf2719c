#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "import/TrackWriter.h"
#include "system/FileIo.h"
#include "tracks/TrackKinds.h"

namespace strandelia {

// The track file a conversion writes, in one atomic write: the map gets the whole track or
// nothing. A conversion that learns from a late row that the track is of another kind starts the
// file over as that kind, and reads the rows it wrote so far back from its own output, so that the
// input is read once.
class TrackOutput {
 public:
  // The track starts as kind in the file at path; pathOf names the file of a kind it restarts as,
  // or refuses it with a UserError.
  TrackOutput(TrackKind kind, std::string path, std::function<std::string(TrackKind)> pathOf);

  TrackKind Kind() const { return fKind; }
  const std::string& Path() const { return fPath; }
  TrackWriter& Writer() { return fCurrent->writer; }

  // Starts an empty file for a track of kind; the one written till now is kept for
  // ForEachEarlierRow.
  void Restart(TrackKind kind);
  // Starts the same track over, empty: what was written goes.
  void Discard();
  // Hands take each row, without its line break, of the file written before Restart, then lets
  // that file go.
  void ForEachEarlierRow(const std::function<void(std::string_view)>& take);
  // Puts the whole track in place.
  void Commit();

 private:
  struct File {
    explicit File(const std::string& path) : file(path, PathForm::AsGiven), writer(file) {}
    AtomicFileWriter file;
    TrackWriter writer;
  };

  std::function<std::string(TrackKind)> fPathOf;
  TrackKind fKind;
  std::string fPath;
  std::unique_ptr<File> fCurrent;
  // Never committed: its temporary file goes with it.
  std::unique_ptr<File> fEarlier;
};

}  // namespace strandelia
