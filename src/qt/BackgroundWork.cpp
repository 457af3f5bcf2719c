/*
 * Runs one work function on a thread of its own while a 50 ms timer polls it from the window's
 * thread. The worker writes progress to atomics, stores its result or error, and sets fFinished
 * last. Once poll sees fFinished, it joins the thread, hides Cancel and hands the outcome to the
 * Done callback.
 */
#include "qt/BackgroundWork.h"

#include <QPushButton>
#include <QStatusBar>
#include <exception>
#include <new>
#include <utility>

#include "base/Interruption.h"
#include "base/UserError.h"
#include "qt/MainWindow.h"

namespace strandelia {

BackgroundWork::BackgroundWork(MainWindow& window) : QObject(&window), fWindow(window) {
  fCancelButton = new QPushButton("Cancel", &window);
  fCancelButton->setToolTip("Stop it; nothing of it stays");
  fCancelButton->hide();
  window.statusBar()->addPermanentWidget(fCancelButton);
  connect(fCancelButton, &QPushButton::clicked, this, &BackgroundWork::cancel);
  constexpr int kPollMs = 50;
  fPoll.setInterval(kPollMs);
  connect(&fPoll, &QTimer::timeout, this, &BackgroundWork::poll);
}

// Asks the work to stop and waits for it, so the thread never outlives the members it writes.
BackgroundWork::~BackgroundWork() {
  fCancel = true;
  if (fWorker.joinable()) fWorker.join();
}

void BackgroundWork::start(const QString& task, Work work, Done whenDone) {
  // A second start while work is running is ignored without a word.
  if (busy()) return;
  fTask = task;
  fDone = std::move(whenDone);
  fCancel = false;
  fFinished = false;
  fProgressDone = 0;
  fProgressTotal = 0;
  fResult.clear();
  fError.clear();
  fCancelled = false;
  fWorker = std::thread([this, work = std::move(work)] {
    const CancelOnThisThread cancellable(fCancel);
    const ProgressSink progress = [this](uint64_t done, uint64_t total) {
      fProgressDone = done;
      fProgressTotal = total;
    };
    try {
      fResult = work(progress);
    } catch (const UserError& error) {
      fError = error.what();
    } catch (const Interrupted&) {
      fCancelled = true;
    } catch (const std::bad_alloc&) {
      fError = "Not enough memory";
    } catch (const std::exception& error) {
      fError = error.what();
    }
    fFinished = true;
  });
  fCancelButton->show();
  fPoll.start();
  // Polls once at once so that progress shows before the first timer tick.
  poll();
}

void BackgroundWork::poll() {
  if (!fFinished) {
    fWindow.showProgress(fTask, static_cast<long long>(fProgressDone),
                         static_cast<long long>(fProgressTotal));
    return;
  }
  fPoll.stop();
  // fFinished is the worker's last write, so this join returns at once and makes fResult, fError
  // and fCancelled readable here.
  fWorker.join();
  fWindow.endProgress();
  fCancelButton->hide();
  // fDone is moved out before the call, so a callback that starts new work sets a new fDone
  // without overwriting the one that is running.
  const Done done = std::move(fDone);
  if (done) done(fResult, fError, fCancelled);
}

}  // namespace strandelia
