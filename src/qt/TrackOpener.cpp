/*
 * Queues files and hands them to BackgroundWork one at a time. Each job's completion posts a
 * handler that shows the result and then calls startNext, so the queue drains only through that
 * path. Cancel empties the queue, and busy counts both the running job and the files still
 * waiting.
 */
#include "qt/TrackOpener.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPushButton>

#include "base/UserError.h"
#include "import/AddTrack.h"
#include "qt/BackgroundWork.h"
#include "qt/HandlerQueue.h"
#include "qt/MainWindow.h"
#include "viewer/Viewer.h"

namespace strandelia {

TrackOpener::TrackOpener(Viewer& viewer, MainWindow& window, HandlerQueue& handlers,
                         BackgroundWork& work)
    : QObject(&window), fViewer(viewer), fHandlers(handlers), fWork(work) {
  // Only the queue is emptied here, so no file follows once the current job's completion arrives.
  connect(&work.cancelButton(), &QPushButton::clicked, this, [this] { fWaiting.clear(); });
}

void TrackOpener::open(const QStringList& files) {
  fWaiting.append(files);
  // While a job runs, the new files wait for its completion handler to start them.
  if (!fWork.busy()) startNext();
}

bool TrackOpener::busy() const {
  return fWork.busy() || !fWaiting.isEmpty();
}

QPushButton& TrackOpener::cancelButton() const {
  return fWork.cancelButton();
}

void TrackOpener::startNext() {
  if (fWaiting.isEmpty() || fWork.busy()) return;
  const QString file = fWaiting.takeFirst();
  AddTrackOptions options;
  options.folder = fViewer.Data().Folders().root;
  options.file = file.toStdString();
  const QString name = QFileInfo(file).fileName();
  // What the import tells on its way (an index it passes over, a wait for another import) shows
  // in the status line.
  options.onNote = [this](const std::string& note) {
    // Queued, so the status line is changed on this object's thread, whichever thread the import
    // reports from.
    QMetaObject::invokeMethod(
        this, [this, note] { fViewer.Run([&] { fViewer.ShowStatus(note); }); },
        Qt::QueuedConnection);
  };
  // options is copied into the job, which adds the progress sink to its own copy.
  fWork.start(
      "Opening " + name,
      [options](const BackgroundWork::ProgressSink& progress) mutable {
        options.onProgress = progress;
        return AddTrack(options).path;
      },
      [this, name](const std::string& track, const std::string& error, bool cancelled) {
        const std::string stopped =
            cancelled ? "Stopped opening " + name.toStdString() + ": nothing was written" : "";
        // Shown as any handler's work is, with the one error box of every handler.
        fHandlers.post(this, [this, track, error, stopped] {
          fViewer.Run([&] {
            if (!stopped.empty()) fViewer.ShowStatus(stopped);
            if (!error.empty()) throw UserError(error);
            if (!track.empty()) fViewer.ShowTrackAt(track);
          });
          // Called after Run returns, so the next file starts even when this one raised an error.
          startNext();
        });
      });
}

}  // namespace strandelia
