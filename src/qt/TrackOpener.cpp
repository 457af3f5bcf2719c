#include "qt/TrackOpener.h"

#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <exception>
#include <new>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "import/AddTrack.h"
#include "qt/HandlerQueue.h"
#include "qt/MainWindow.h"
#include "viewer/Viewer.h"

namespace strandelia {

TrackOpener::TrackOpener(Viewer& viewer, MainWindow& window, HandlerQueue& handlers)
    : QObject(&window), fViewer(viewer), fWindow(window), fHandlers(handlers) {
  fCancelButton = new QPushButton("Cancel", &window);
  fCancelButton->setToolTip("Stop making the track; the map stays as it was");
  fCancelButton->hide();
  window.statusBar()->addPermanentWidget(fCancelButton);
  connect(fCancelButton, &QPushButton::clicked, this, &TrackOpener::cancel);
  constexpr int kPollMs = 50;
  fPoll.setInterval(kPollMs);
  connect(&fPoll, &QTimer::timeout, this, &TrackOpener::poll);
}

TrackOpener::~TrackOpener() {
  fWaiting.clear();
  fCancel = true;
  if (fWorker.joinable()) fWorker.join();
}

void TrackOpener::open(const QStringList& files) {
  fWaiting.append(files);
  if (!busy()) startNext();
}

void TrackOpener::cancel() {
  fWaiting.clear();
  fCancel = true;
}

void TrackOpener::startNext() {
  if (fWaiting.isEmpty()) return;
  fCurrent = fWaiting.takeFirst();
  fCancel = false;
  fFinished = false;
  fDone = 0;
  fTotal = 0;
  fTrackPath.clear();
  fError.clear();
  fCancelled = false;
  AddTrackOptions options;
  options.folder = fViewer.Data().Folders().root;
  options.file = fCurrent.toStdString();
  options.onProgress = [this](uint64_t done, uint64_t total) {
    fDone = done;
    fTotal = total;
  };
  fWorker = std::thread([this, options = std::move(options)] {
    const CancelOnThisThread cancellable(fCancel);
    try {
      fTrackPath = AddTrack(options).path;
    } catch (const UserError& error) {
      fError = error.what();
    } catch (const Interrupted&) {
      fCancelled = true;
    } catch (const std::bad_alloc&) {
      fError = options.file + ": not enough memory";
    } catch (const std::exception& error) {
      fError = options.file + ": " + error.what();
    }
    fFinished = true;
  });
  fCancelButton->show();
  fPoll.start();
  poll();
}

void TrackOpener::poll() {
  if (fFinished) {
    finish();
    return;
  }
  const QString task = "Opening " + QFileInfo(fCurrent).fileName();
  fWindow.showProgress(task, static_cast<long long>(fDone), static_cast<long long>(fTotal));
}

void TrackOpener::finish() {
  fPoll.stop();
  fWorker.join();
  fWindow.endProgress();
  fCancelButton->hide();
  const std::string track = fTrackPath;
  const std::string error = fError;
  const std::string stopped = fCancelled ? "Stopped opening " +
                                               QFileInfo(fCurrent).fileName().toStdString() +
                                               ": nothing was written"
                                         : "";
  // Shown as any handler's work is, with the one error box of every handler.
  fHandlers.post(this, [this, track, error, stopped] {
    fViewer.Run([&] {
      if (!stopped.empty()) fViewer.ShowStatus(stopped);
      if (!error.empty()) throw UserError(error);
      if (!track.empty()) fViewer.ShowTrackAt(track);
    });
    startNext();
  });
}

}  // namespace strandelia
