/*
 * Tests the map folder chooser by answering its modal windows from a script. A timer polls for the
 * active modal and hands each new one to the next step. ChooseMapFolder can then run its dialogs
 * to the end while the test records what they showed.
 */
#include "qt/MapFolderChooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "qt/QtTestSupport.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::EnsureApplication;
using testing::TempFolder;

// Answers the modal windows that come up, in order, each with its own step.
class ModalScript {
 public:
  explicit ModalScript(std::deque<std::function<void(QWidget&)>> steps) : fSteps(std::move(steps)) {
    // The timer fires inside the modal's own event loop while ChooseMapFolder is blocked; fLast
    // keeps a modal that is still up after its step from taking the next step too.
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == fLast || fSteps.empty()) return;
      fLast = modal;
      // Removed before it runs, so done() is true once the last step has started.
      const auto step = std::move(fSteps.front());
      fSteps.pop_front();
      step(*modal);
    });
    fTimer.start(5);
  }
  bool done() const { return fSteps.empty(); }

 private:
  std::deque<std::function<void(QWidget&)>> fSteps;
  QTimer fTimer;
  QWidget* fLast = nullptr;
};

// ASSERT_NE returns from this helper only, so a wrong window is reported and left unaccepted.
void Choose(QWidget& modal, const QString& folder) {
  auto* dialog = qobject_cast<QFileDialog*>(&modal);
  ASSERT_NE(dialog, nullptr);
  dialog->setDirectory(folder);
  QMetaObject::invokeMethod(dialog, "accept");
}

class MapFolderChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // Cleared before and after each test, so a folder remembered by one test cannot set the next
    // test's starting directory.
    QSettings().clear();
    fFolder.MakeFolder("empty");
    // "map" holds a chromosomes file while "empty" holds nothing.
    fFolder.Write("map/_data/chromosomes", "chr1=100\r\n");
  }
  void TearDown() override { QSettings().clear(); }

  QString path(const char* relative) { return QString::fromStdString(fFolder.Path() + relative); }

  TempFolder fFolder;
};

TEST_F(MapFolderChooserTest, AFolderWithoutAMapIsRefusedAndTheChoiceIsRemembered) {
  QString warning;
  QString secondStart;
  ModalScript script({
      [&](QWidget& modal) { Choose(modal, path("empty")); },
      [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        warning = box->text();
        box->accept();
      },
      [&](QWidget& modal) {
        secondStart = qobject_cast<QFileDialog*>(&modal)->directory().absolutePath();
        Choose(modal, path("map"));
      },
  });
  // The script picks empty, reads and accepts the refusal, then picks map from a dialog reopened
  // at empty.
  EXPECT_EQ(ChooseMapFolder(), path("map"));
  EXPECT_TRUE(script.done());
  EXPECT_TRUE(warning.startsWith(path("empty") + ": not a map folder")) << warning.toStdString();
  EXPECT_EQ(secondStart, path("empty")) << "asked again where the user was";

  // A second run starts from the folder last chosen; closing its dialog gives up and yields no
  // folder.
  QString start;
  ModalScript again({[&](QWidget& modal) {
    start = qobject_cast<QFileDialog*>(&modal)->directory().absolutePath();
    modal.close();
  }});
  EXPECT_EQ(ChooseMapFolder(), std::nullopt) << "giving up";
  EXPECT_EQ(start, path("map")) << "the last map chosen";
}

}  // namespace
}  // namespace strandelia
