#pragma once

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

namespace strandelia::testing {

// One application for the whole test program; windows are closed by the tests themselves.
inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  // Windows never reach a real screen, whoever runs the tests.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Settings the tests write never reach the user's.
  QStandardPaths::setTestModeEnabled(true);
}

// A menu caption as a person reads it: without the access-key mark and the shortcut.
inline QString ReadCaption(const QString& text) {
  const QString caption = text.section('\t', 0, 0);
  QString read;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    read += caption[i];
  }
  return read;
}

// Runs act on the modal window of type Window that comes up next, once it is up, however many
// others come before it; the timer that waits belongs to owner, so that a dialog of a later test
// never meets it. One that never comes leaves act unrun.
template <typename Window>
void WhenModalIs(QObject& owner, std::function<void(Window&)> act) {
  auto* timer = new QTimer(&owner);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act = std::move(act)] {
    auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (modal == nullptr && ++*tries < 500) return;
    timer->stop();
    timer->deleteLater();
    if (modal != nullptr) act(*modal);
  });
  timer->start(5);
}

// Types text into widget key by key; characters beyond ASCII, which QTest cannot name a key for,
// arrive as a keyboard of another language sends them.
inline void TypeText(QWidget& widget, const QString& text) {
  for (const QChar character : text) {
    if (character.unicode() < 0x80) {
      QTest::keyClick(&widget, static_cast<char>(character.unicode()));
      continue;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&widget, &key);
    }
  }
}

// The window takes keys, as after a click on its title; where the desktop refuses, the keys go
// where they would go for a person too.
inline void ActivateWindow(QWidget& window) {
  if (window.isActiveWindow()) return;
  window.activateWindow();
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window, 1000);
}

// The action that reads as caption, or none.
inline QAction* ActionCalled(const QList<QAction*>& actions, const QString& caption) {
  for (QAction* action : actions) {
    if (ReadCaption(action->text()) == caption) return action;
  }
  return nullptr;
}

}  // namespace strandelia::testing
