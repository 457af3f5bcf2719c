/*
 * Drives the real main window through a seeded series of random steps and judges the window after
 * each one. The constructor makes a private settings folder and input files from the seed,
 * installs a message handler that keeps the toolkit's first warning, and starts a watchdog and a
 * modal answerer. run then starts a session, and for each step lets UserActions act, settles
 * queued and background work, and asks problemAfterStep what is wrong. describe names every step
 * for messages and also rearms the watchdog, so it must come before each action. A step that
 * closes the window has its session torn down and started again on the map the host asked for, a
 * bounded number of times in a row.
 */
#include "qt/RandomUser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <utility>

#include "qt/BackgroundWork.h"
#include "qt/MainWindow.h"
#include "qt/ModalAnswerer.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/SpinEditWidget.h"
#include "qt/StepWatchdog.h"
#include "qt/TrackOpener.h"
#include "qt/UserActions.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {
namespace {

// Time allowed from one describe to the next before StepWatchdog ends the process; a step that
// calls describe several times gets this much after each call.
constexpr std::chrono::seconds kStepLimit{20};
// Milliseconds startSession waits for the viewer to initialise or the window to close.
constexpr int kStartMs = 10000;
// Milliseconds settle waits for the track opener and background work; problemAfterStep reports
// 15000 / 1000 = 15 s when they are still busy after it.
constexpr int kBackgroundWorkMs = 15000;
// A window that closes as it starts, again and again, would otherwise restart for ever.
constexpr int kMostStartsInARow = 5;

// Names a widget by its class and title, for the messages of modalProblem.
std::string Described(const QWidget& widget) {
  return std::string(widget.metaObject()->className()) + " \"" +
         widget.windowTitle().toStdString() + "\"";
}

// The first warning of the toolkit in a run: the toolkit warns where a program misuses it (a timer
// started from another thread, a recursive repaint, a connection to nothing).
std::mutex gWarningMutex;
// Holds only the first warning until TakeWarning empties it; the mutex guards it because the
// toolkit may call the handler from any thread.
std::string gWarning;
// The handler that was installed before KeepWarning: every message is still passed on to it, and
// the destructor installs it again.
QtMessageHandler gOtherHandler = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // The offscreen platform tells what a screen would do that it cannot.
  const bool platform = message.startsWith("This plugin does not support") ||
                        message.startsWith("QStandardPaths: XDG_RUNTIME_DIR");
  // Warnings, criticals and fatal messages count; debug and info messages and the offscreen
  // platform's notes never do, and a later warning never replaces the first.
  if (type != QtDebugMsg && type != QtInfoMsg && !platform) {
    const std::lock_guard lock(gWarningMutex);
    if (gWarning.empty()) gWarning = message.toStdString();
  }
  if (gOtherHandler != nullptr) gOtherHandler(type, context, message);
}

// Returns the kept warning and clears it, so each warning is reported once; the constructor calls
// it to drop one left from an earlier run.
std::string TakeWarning() {
  const std::lock_guard lock(gWarningMutex);
  return std::exchange(gWarning, std::string());
}

// Three rounds let events posted by handlers of an earlier round run too.
void ProcessEvents() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

}  // namespace

// fRandom is seeded before WriteRandomUseFiles draws from it, so the files and then every step
// follow from the seed alone.
RandomUser::RandomUser(uint64_t seed, Options options)
    : fSeed(seed), fOptions(options), fRandom(seed) {
  EnsureApplication();
  // Recent maps and last folders are the run's own, whatever other tests running beside it keep.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(fFolder.Path() + "settings"));
  fFiles = WriteRandomUseFiles(fFolder, fRandom);
  TakeWarning();
  // qInstallMessageHandler returns the previous handler, which KeepWarning forwards to and the
  // destructor restores.
  gOtherHandler = qInstallMessageHandler(KeepWarning);
  // A restart with no map requested starts again from this location.
  fLocation = ProgramLocation{fFiles.mapFolder + "fg.map.exe", fFiles.mapFolder};
  fWatchdog = std::make_unique<StepWatchdog>(kStepLimit);
  // The answerer deals with modal windows the steps open; its notes are printed only when tracing.
  fAnswerer = std::make_unique<ModalAnswerer>(fFiles, [this](const QString& note) {
    if (fOptions.trace) std::printf("%s\n", note.toStdString().c_str());
  });
}

RandomUser::~RandomUser() {
  // endSession runs first, while KeepWarning and the run's own settings folder are still in place
  // for the window's closing.
  endSession();
  qInstallMessageHandler(gOtherHandler);
  // Points user settings back at the generic configuration folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

RandomUser::Outcome RandomUser::run() {
  Outcome outcome;
  describe("start the window");
  // A failed start leaves the problem non-empty, so no step is taken.
  outcome.problem = named(startSession(fLocation));
  // fStep is a member so that describe and named can report the step in progress; the loop stops
  // at the first problem.
  for (fStep = 1; fStep <= fOptions.steps && outcome.problem.empty(); ++fStep) {
    // Tells the answerer which seed and step the coming modal windows belong to.
    fAnswerer->beginStep(fSeed, fStep);
    std::string problem;
    try {
      fActions->doOne();
      // settle runs before the checks so that what the action set going is judged with this step,
      // not with the next.
      settle();
      problem = problemAfterStep();
    } catch (const std::exception& error) {
      problem = std::string("an exception escaped: ") + error.what();
    }
    if (fOptions.trace) traceRange();
    // With the range check off, the first range outside the genome is kept as a report only, and
    // only from a step that found no other problem.
    if (problem.empty() && !fOptions.checkRange && outcome.rangeOutside.empty()) {
      outcome.rangeOutside = named(rangeProblem());
    }
    // A closed window is started again; if each new window closes as it starts, this stops after
    // kMostStartsInARow starts, and a start that fails ends the loop with its problem.
    for (int starts = 0;
         problem.empty() && fSession->window().wasClosed() && starts < kMostStartsInARow;
         ++starts) {
      // The host keeps the map the closed window asked to open, if any; without one the same map
      // starts again.
      const std::optional<std::string> next = fSession->host().requestedMap();
      const ProgramLocation location = next ? WithMapFolder(fLocation, *next) : fLocation;
      describe("start the window again on " + QString::fromStdString(location.programFolder));
      endSession();
      problem = startSession(location);
    }
    // named adds the seed, the step and the last step text, which after a restart is the restart's
    // own.
    outcome.problem = named(problem);
  }
  describe("close the window");
  endSession();
  // Stops the watchdog counting, so no deadline can expire while the run returns.
  fWatchdog->end();
  return outcome;
}

std::string RandomUser::startSession(const ProgramLocation& location) {
  // The new session replaces the earlier one, which callers end first.
  fSession = std::make_unique<QtSession>(location);
  fSession->start();
  Viewer& viewer = fSession->viewer();
  MainWindow& window = fSession->window();
  // A window that closes while starting also ends the wait; run then sees wasClosed and starts it
  // again.
  if (!QTest::qWaitFor([&] { return viewer.Initialised() || window.wasClosed(); }, kStartMs)) {
    return "the window did not finish starting";
  }
  // Made anew for each session, since it is built on that session's window and viewer; its
  // callback routes every step's name through describe.
  fActions = std::make_unique<UserActions>(window, viewer, fFiles, fRandom,
                                           [this](const QString& step) { describe(step); });
  window.activateWindow();
  // Activation is waited for briefly but not required.
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window, 1000);
  return "";
}

void RandomUser::endSession() {
  // The actions go first, before the window and viewer they were built on are destroyed.
  fActions.reset();
  if (fSession == nullptr) return;
  // A window still open is closed first, so its closing handlers run before the session is
  // destroyed.
  if (!fSession->window().wasClosed()) fSession->window().close();
  fSession.reset();
  // Deferred deletes are delivered here, since no event loop runs between steps to delete objects
  // freed with deleteLater.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ProcessEvents();
}

// Keeps the text for named, prints it when tracing and restarts the watchdog's deadline from now;
// stdout is flushed so that, if the process is aborted, the last line names the step.
void RandomUser::describe(const QString& step) {
  fStepText = step;
  const std::string where = "seed " + std::to_string(fSeed) + " step " + std::to_string(fStep);
  if (fOptions.trace) std::printf("%s: %s\n", where.c_str(), step.toStdString().c_str());
  std::fflush(stdout);
  fWatchdog->begin(where + " (" + step.toStdString() + ")");
}

void RandomUser::settle() {
  const MainWindow& window = fSession->window();
  // The program leaves its event loop once its window has closed: nothing queued runs after.
  const auto processEvents = [&window] {
    // Stops once the window has closed, as the program's own event loop does.
    for (int round = 0; round < 3 && !window.wasClosed(); ++round) {
      QCoreApplication::processEvents();
    }
  };
  processEvents();
  // Polls every 10 ms until the track opener and background work are both idle, the window closes
  // or 15 s pass; a timeout is reported afterwards by problemAfterStep.
  const QDeadlineTimer deadline(kBackgroundWorkMs);
  while (!window.wasClosed() && (window.trackOpener().busy() || window.backgroundWork().busy()) &&
         !deadline.hasExpired()) {
    QTest::qWait(10);
  }
  processEvents();
  // A click elsewhere closes an open menu or list; the next step starts without one.
  for (int n = 0; n < 5 && QApplication::activePopupWidget() != nullptr; ++n) {
    QApplication::activePopupWidget()->close();
    processEvents();
  }
}

std::string RandomUser::problemAfterStep() {
  // The checks run in order and the first problem wins: a modal window the answerer could not
  // close, dialogs left open, a toolkit warning, unfinished background work, and last the range
  // when it is checked.
  const QString stuck = fAnswerer->takeStuck();
  if (!stuck.isEmpty())
    return "a modal window stayed open after it was closed: " + stuck.toStdString();
  if (const std::string problem = modalProblem(); !problem.empty()) return problem;
  if (const std::string warning = TakeWarning(); !warning.empty()) {
    return "the toolkit warned: " + warning;
  }
  const MainWindow& window = fSession->window();
  if (!window.wasClosed() && (window.trackOpener().busy() || window.backgroundWork().busy())) {
    return "work in the background went on for more than " +
           std::to_string(kBackgroundWorkMs / 1000) + " s";
  }
  return fOptions.checkRange ? rangeProblem() : "";
}

std::string RandomUser::modalProblem() {
  std::string problem;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    problem = "a modal window is open with nothing waiting on it: " + Described(*modal);
  }
  // Every visible dialog is hidden even after one is reported, so none is carried into the next
  // step.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) {
      if (problem.empty())
        problem = "a dialog is open with nothing waiting on it: " + Described(*top);
      top->hide();
    }
  }
  // The viewer's own lists and about boxes are checked only when no window was found open and the
  // main window is still alive.
  if (!problem.empty() || fSession->window().wasClosed()) return problem;
  Viewer& viewer = fSession->viewer();
  if (viewer.GeneList().IsOpen()) return "the gene list is open with no window showing it";
  if (viewer.IdList().IsOpen()) return "the id list is open with no window showing it";
  if (viewer.MapAbout().IsOpen()) return "the map's about box is open with no window showing it";
  if (viewer.SoftwareAbout().IsOpen()) return "the about box is open with no window showing it";
  return "";
}

std::string RandomUser::rangeProblem() {
  const MainWindow& window = fSession->window();
  const Viewer& viewer = fSession->viewer();
  // No range is judged on a closed window or before the viewer has initialised.
  if (window.wasClosed() || !viewer.Initialised()) return "";
  // A number typed is used as typed until its field is left, which a window that lost the focus
  // meanwhile has not done: only a value the fields' rule would keep must lie in the genome.
  const SpinEdit& firstField = viewer.FirstNtField();
  const SpinEdit& lastField = viewer.LastNtField();
  const int32_t first = firstField.Value();
  const int32_t last = lastField.Value();
  // Skips a value its field would still change when left, as that value is not yet in force.
  if (firstField.Clamped(first) != first || lastField.Clamped(last) != last) return "";
  const int32_t end = viewer.Range().RangeEnd();
  // The range holds when 1 <= first <= last <= end; with an end of 100000, 5-5 passes while 0-10
  // and 200-100 fail.
  if (first >= 1 && last <= end && first <= last) return "";
  return "the visible range " + std::to_string(first) + "-" + std::to_string(last) +
         " is not within 1-" + std::to_string(end);
}

// Prints the fields' texts, which can differ from the values rangeProblem reads while a field is
// being edited.
void RandomUser::traceRange() const {
  if (fSession->window().wasClosed()) return;
  const Viewer& viewer = fSession->viewer();
  std::printf("  range %s-%s\n", viewer.FirstNtField().Text().c_str(),
              viewer.LastNtField().Text().c_str());
}

// Prefixes a problem with where it happened, as seed 3 step 42 (press Escape): ...; an empty
// problem stays empty so callers can test for none.
std::string RandomUser::named(const std::string& problem) const {
  if (problem.empty()) return "";
  return "seed " + std::to_string(fSeed) + " step " + std::to_string(fStep) + " (" +
         fStepText.toStdString() + "): " + problem;
}

}  // namespace strandelia::testing
