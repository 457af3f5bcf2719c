#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace strandelia {

class MainWindow;

// Runs one piece of long work at a time on a thread of its own, while the window paints and
// answers: the status bar shows how far it is, with a Cancel button that stops it at its next
// check (the work unwinds as on an interruption). The work must touch nothing the window's thread
// uses.
class BackgroundWork : public QObject {
 public:
  // Tells how much of the total the work has done; safe to call from the work's thread.
  using ProgressSink = std::function<void(uint64_t done, uint64_t total)>;
  // Gives its result, or throws UserError with the message for the user.
  using Work = std::function<std::string(const ProgressSink& progress)>;
  // Runs on the window's thread once the work has ended: its result, else the error, else it was
  // cancelled.
  using Done =
      std::function<void(const std::string& result, const std::string& error, bool cancelled)>;

  explicit BackgroundWork(MainWindow& window);
  ~BackgroundWork() override;

  // Shows task beside the progress.
  void start(const QString& task, Work work, Done whenDone);
  void cancel() { fCancel = true; }
  bool busy() const { return fWorker.joinable(); }
  QPushButton& cancelButton() const { return *fCancelButton; }

 private:
  void poll();

  MainWindow& fWindow;
  QPointer<QPushButton> fCancelButton;
  QString fTask;
  Done fDone;
  std::thread fWorker;
  std::atomic<bool> fCancel{false};
  std::atomic<bool> fFinished{false};
  std::atomic<uint64_t> fProgressDone{0};
  std::atomic<uint64_t> fProgressTotal{0};
  // Written by the worker before it sets fFinished.
  std::string fResult;
  std::string fError;
  bool fCancelled = false;
  QTimer fPoll;
};

}  // namespace strandelia
