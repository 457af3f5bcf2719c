#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "qt/RandomChoice.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace strandelia {

class FigureDialog;
class GeneListDialog;
class IdListDialog;
class NewMapDialog;

namespace testing {

struct RandomUseFiles;

// Answers every modal window that comes up while a handler waits on it, as a person would: a
// message box is read and closed, a dialog is filled in and used, a file dialog is given one of
// the run's files. Each answer draws on random numbers of its own, seeded from the run's seed,
// the step and how many answers the step has given, so the answers do not depend on when the
// timer happens to look. A modal that nothing waits on (no event loop runs for it) is left
// alone, for the step's checks to find.
class ModalAnswerer : public QObject {
 public:
  // note is told each answer, for a trace of the run.
  ModalAnswerer(const RandomUseFiles& files, std::function<void(const QString&)> note);

  // Answers from here on belong to this step of the run of seed.
  void beginStep(uint64_t seed, int step);
  // The modal that stayed up after it was closed, by class and title; empty when none did. Reading
  // it forgets it.
  QString takeStuck();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void look();
  void answer(QWidget& modal);
  void answerBox(QMessageBox& box);
  void answerGeneList(GeneListDialog& dialog);
  void answerIdList(IdListDialog& dialog);
  void answerFigure(FigureDialog& dialog);
  void answerNewMap(NewMapDialog& dialog);
  void answerFileDialog(QFileDialog& dialog);
  // Closes the modal as its close box or Escape would.
  void dismiss(QWidget& modal);

  const RandomUseFiles& fFiles;
  std::function<void(const QString&)> fNote;
  QTimer fTimer;
  uint64_t fSeed = 0;
  int fStep = 0;
  int fAnswers = 0;
  std::mt19937_64 fRandom;
  RandomChoice fChoose{fRandom};
  // The modals up now, how often each was answered, and the ticks since its last answer.
  struct Answered {
    QPointer<QWidget> modal;
    int times = 0;
    int ticksSince = 0;
  };
  Answered& answeredOf(QWidget& modal);
  std::vector<Answered> fAnswered;
  bool fAnswerQueued = false;
  QString fStuck;
};

}  // namespace testing
}  // namespace strandelia
