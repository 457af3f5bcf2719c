#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class QPushButton;

namespace strandelia {

class HandlerQueue;
class MainWindow;
class Viewer;

// Makes a track of each file the user opens or drops, one after the other on a thread of its own,
// as add-track does: the window paints and answers meanwhile, the status bar shows how far the
// file is, and Cancel stops it, leaving the map as it was. Each track is shown once written; a
// file that cannot be made a track gets one error box, and the next file goes on.
class TrackOpener : public QObject {
 public:
  TrackOpener(Viewer& viewer, MainWindow& window, HandlerQueue& handlers);
  ~TrackOpener() override;

  void open(const QStringList& files);
  void cancel();
  bool busy() const { return fWorker.joinable(); }
  QPushButton& cancelButton() const { return *fCancelButton; }

 private:
  void startNext();
  void poll();
  void finish();

  Viewer& fViewer;
  MainWindow& fWindow;
  HandlerQueue& fHandlers;
  QPointer<QPushButton> fCancelButton;
  QStringList fWaiting;
  QString fCurrent;
  std::thread fWorker;
  std::atomic<bool> fCancel{false};
  std::atomic<bool> fFinished{false};
  std::atomic<uint64_t> fDone{0};
  std::atomic<uint64_t> fTotal{0};
  // Written by the worker before it sets fFinished.
  std::string fTrackPath;
  std::string fError;
  bool fCancelled = false;
  QTimer fPoll;
};

}  // namespace strandelia
