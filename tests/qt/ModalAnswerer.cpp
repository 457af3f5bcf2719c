/*
 * Answers the application's modal windows during a random run. A 10 ms timer looks for the active
 * modal while a nested event loop runs, then answers it with a random choice suited to its type
 * and notes the choice through fNote. Each modal has a record of its answers and of the ticks
 * since the last one. After kMostAnswers answers the next one dismisses the modal. One still open
 * kTicksToClose ticks later is hidden and reported through takeStuck. Each answer's randomness is
 * reseeded from beginStep's seed and step.
 */
#include "qt/ModalAnswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <utility>

#include "qt/ColorBox.h"
#include "qt/FigureDialog.h"
#include "qt/GeneListDialog.h"
#include "qt/IdListDialog.h"
#include "qt/MapAboutDialog.h"
#include "qt/NewMapDialog.h"
#include "qt/QtTestSupport.h"
#include "qt/RandomUseFiles.h"
#include "qt/SoftwareAboutDialog.h"

namespace strandelia::testing {
namespace {

// Interval of the polling timer; kTicksToClose of these, 300, make about three seconds.
constexpr int kTickMs = 10;
// Answers a dialog gets before it is closed; a dialog that stays open after a close for this many
// more ticks is stuck.
constexpr int kMostAnswers = 4;
constexpr int kTicksToClose = 300;

// Adds a constant, runs two xor-shift-multiply rounds, then a final xor-shift; look() nests two
// calls to combine seed, step and answer count into one generator seed.
uint64_t Mixed(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

QString Described(const QWidget& widget) {
  return QString("%1 \"%2\"").arg(widget.metaObject()->className(), widget.windowTitle());
}

QString Quoted(const QString& text) {
  return "\"" + text + "\"";
}

// Only the file name part of a path, as it is typed into a file dialog's name field.
QString NameOf(const QString& path) {
  return QFileInfo(path).fileName();
}

void Click(QAbstractButton& button) {
  QTest::mouseClick(&button, Qt::LeftButton);
}

// Replaces a line edit's text as typing over it does, so that its edit signals fire.
void TypeOver(QLineEdit& field, const QString& text) {
  field.setFocus();
  field.selectAll();
  // For an empty answer Delete removes the selected text; otherwise typing replaces the selection.
  if (text.isEmpty()) {
    QTest::keyClick(&field, Qt::Key_Delete);
  } else {
    TypeText(field, text);
  }
}

QPushButton* ButtonOf(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  // Uses the first button box among the dialog's children; null when there is none or it lacks the
  // requested button.
  auto* box = dialog.findChild<QDialogButtonBox*>();
  return box != nullptr ? box->button(which) : nullptr;
}

}  // namespace

ModalAnswerer::ModalAnswerer(const RandomUseFiles& files, std::function<void(const QString&)> note)
    : fFiles(files), fNote(std::move(note)) {
  connect(&fTimer, &QTimer::timeout, this, &ModalAnswerer::look);
  fTimer.start(kTickMs);
}

// Called before each step; resetting fAnswers starts the step's seeds again from answer 0.
void ModalAnswerer::beginStep(uint64_t seed, int step) {
  fSeed = seed;
  fStep = step;
  fAnswers = 0;
}

QString ModalAnswerer::takeStuck() {
  // Returns the stuck modal's description and empties it, so it is reported once.
  return std::exchange(fStuck, QString());
}

void ModalAnswerer::look() {
  // At the top level no handler waits: a modal there is the checks' to find.
  if (QThread::currentThread()->loopLevel() == 0 || fAnswerQueued) return;
  // No active modal means there is nothing to answer on this tick.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  Answered& answered = answeredOf(*modal);
  // What the last answer did shows before the next.
  if (++answered.ticksSince < 3 && answered.times > 0) return;
  // With times above kMostAnswers the dismissal has already been sent. The modal gets
  // kTicksToClose more ticks to go before it is hidden, and only the first such modal is kept in
  // fStuck.
  if (answered.times > kMostAnswers) {
    if (answered.ticksSince < kTicksToClose) return;
    if (fStuck.isEmpty()) fStuck = Described(*modal);
    modal->hide();
    return;
  }
  // Counting restarts here, so the next answer to this modal waits at least three ticks, about 30
  // ms.
  answered.ticksSince = 0;
  // Answered from an event of its own: a modal the answer opens needs this timer free to look.
  fAnswerQueued = true;
  // Only one answer is queued at a time; the QPointer lets the queued answer skip a modal
  // destroyed meanwhile.
  QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal)] {
    // Cleared before answering, because an answer may open another modal whose nested loop needs
    // this timer to answer it while this lambda is still running.
    fAnswerQueued = false;
    if (!target) return;
    // Step 3 and answer 2 give 3 << 16 | 2 = 196610 before mixing, so the same seed and step
    // replay the same answers.
    fRandom.seed(Mixed(fSeed ^ Mixed(static_cast<uint64_t>(fStep) << 16 | fAnswers++)));
    // The fifth answer, taken with times at 4 before the increment, dismisses instead of
    // answering; this leaves times at 5, above kMostAnswers.
    if (answeredOf(*target).times++ == kMostAnswers) {
      fNote("  closes " + Described(*target));
      dismiss(*target);
    } else {
      answer(*target);
    }
  });
}

ModalAnswerer::Answered& ModalAnswerer::answeredOf(QWidget& modal) {
  // Records of destroyed modals are dropped first; a modal seen for the first time gets a record
  // and this object's event filter.
  std::erase_if(fAnswered, [](const Answered& each) { return each.modal.isNull(); });
  for (Answered& each : fAnswered) {
    if (each.modal == &modal) return each;
  }
  modal.installEventFilter(this);
  return fAnswered.emplace_back(Answered{&modal});
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event) {
  // A dialog shown again is a new showing, answered afresh.
  if (event->type() == QEvent::Hide) {
    // A hidden modal loses its record and the filter, so a later showing starts again from zero
    // answers.
    std::erase_if(fAnswered, [watched](const Answered& each) { return each.modal == watched; });
    watched->removeEventFilter(this);
  }
  // The base result is returned, so the watched widget still receives the event.
  return QObject::eventFilter(watched, event);
}

void ModalAnswerer::answer(QWidget& modal) {
  // Dispatch by type; about boxes get OK on a 0.6 chance, and any other modal is dismissed.
  if (auto* box = qobject_cast<QMessageBox*>(&modal)) return answerBox(*box);
  if (auto* files = qobject_cast<QFileDialog*>(&modal)) return answerFileDialog(*files);
  if (auto* geneList = dynamic_cast<GeneListDialog*>(&modal)) return answerGeneList(*geneList);
  if (auto* idList = dynamic_cast<IdListDialog*>(&modal)) return answerIdList(*idList);
  if (auto* figure = dynamic_cast<FigureDialog*>(&modal)) return answerFigure(*figure);
  if (auto* newMap = dynamic_cast<NewMapDialog*>(&modal)) return answerNewMap(*newMap);
  QPushButton* ok = nullptr;
  if (auto* about = dynamic_cast<MapAboutDialog*>(&modal)) ok = &about->okButton();
  if (auto* about = dynamic_cast<SoftwareAboutDialog*>(&modal)) ok = &about->okButton();
  if (ok != nullptr && fChoose.chance(0.6)) {
    fNote("  clicks OK of " + Described(modal));
    return Click(*ok);
  }
  fNote("  closes " + Described(modal));
  dismiss(modal);
}

void ModalAnswerer::answerBox(QMessageBox& box) {
  fNote("  reads " + Described(box) + ": " + box.text().left(160));
  const QList<QAbstractButton*> buttons = box.buttons();
  // A box with buttons has one picked at random on a 0.7 chance; otherwise it is dismissed.
  if (!buttons.isEmpty() && fChoose.chance(0.7))
    return Click(*buttons[fChoose.below(buttons.size())]);
  dismiss(box);
}

void ModalAnswerer::answerGeneList(GeneListDialog& dialog) {
  // Values 3 and 4 both close, giving closing two chances in five.
  switch (fChoose.below(5)) {
    case 0:
      fNote("  saves the sequences");
      return Click(dialog.saveButton());
    case 1:
      fNote("  zooms in");
      return Click(dialog.zoomInButton());
    case 2:
      fNote("  types into the report");
      dialog.report().setFocus();
      return TypeText(dialog.report(), "x\t1");
    default:
      fNote("  closes the gene list");
      return dismiss(dialog);
  }
}

void ModalAnswerer::answerIdList(IdListDialog& dialog) {
  // Searching takes two of the seven values, 3 and 4.
  switch (fChoose.below(7)) {
    case 0: {
      QStringList ids;
      // One to five ids, each taken from fFiles.words.
      for (int n = 1 + fChoose.below(5); n > 0; --n) ids << fChoose.anyOf(fFiles.words);
      fNote("  pastes the ids " + ids.join(','));
      dialog.list().setFocus();
      return dialog.list().setPlainText(ids.join('\n'));
    }
    case 1: {
      // Names a user might type, among them empty, path-like, padded and 300 characters long.
      static const std::vector<std::string> kNames = {"mine",     "",
                                                      "a/b",      "..",
                                                      "temp",     "x&y",
                                                      " spaced ", "\xC3\xBCn\xC3\xAF",
                                                      "con",      std::string(300, 'n')};
      const QString name = fChoose.anyOf(kNames);
      fNote("  names the list " + Quoted(name.left(20)));
      return TypeOver(dialog.nameEdit(), name);
    }
    case 2:
      fNote("  chooses the next colour");
      dialog.colourBox().setFocus();
      return QTest::keyClick(&dialog.colourBox(), fChoose.chance(0.5) ? Qt::Key_Down : Qt::Key_Up);
    case 3:
    case 4:
      fNote("  searches");
      return Click(dialog.searchButton());
    case 5:
      fNote("  clears the list");
      return Click(dialog.clearButton());
    default:
      fNote("  closes the id list");
      return dismiss(dialog);
  }
}

void ModalAnswerer::answerFigure(FigureDialog& dialog) {
  const std::string& out = fFiles.outputFolder;
  // Candidates mix image extensions, no extension, an empty path, a missing subfolder, the folder
  // itself, an input file and an upper-case extension.
  const std::vector<std::string> paths = {out + "fig.pdf",
                                          out + "fig.svg",
                                          out + "fig.png",
                                          out + "fig",
                                          out + "fig.txt",
                                          "",
                                          out + "none/f.png",
                                          out,
                                          fFiles.inputFolder + "pipe.bed",
                                          out + "fig.PNG"};
  const QString path = fChoose.anyOf(paths);
  static constexpr int kWidths[] = {0, 1, 10, 640, 3000};
  static constexpr int kDpis[] = {72, 150, 600};
  const int width = fChoose.oneOf(kWidths);
  const int dpi = fChoose.oneOf(kDpis);
  // Index 1 of the extent box is noted as whole genome and 0 as shown.
  const int extent = fChoose.below(2);
  fNote(QString("  asks for %1, %2, width %3, %4 dpi")
            .arg(Quoted(path), extent == 1 ? "whole genome" : "as shown")
            .arg(width)
            .arg(dpi));
  TypeOver(dialog.pathField(), path);
  dialog.extentBox().setCurrentIndex(extent);
  dialog.widthField().setValue(width);
  dialog.dpiField().setValue(dpi);
  // Browsing ends this answer; the file dialog it opens becomes the active modal and is answered
  // on a later tick.
  if (fChoose.chance(0.15)) {
    fNote("  browses");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == "Browse...") return Click(*button);
    }
  }
  // Saves on a 0.75 chance, and only when the button box has a Save button.
  if (QPushButton* save = ButtonOf(dialog, QDialogButtonBox::Save); save && fChoose.chance(0.75)) {
    fNote("  saves the figure");
    return Click(*save);
  }
  fNote("  cancels the figure");
  dismiss(dialog);
}

void ModalAnswerer::answerNewMap(NewMapDialog& dialog) {
  const std::string& out = fFiles.outputFolder;
  const std::string missing = out + "missing.fa";
  const std::string pipe = fFiles.inputFolder + "pipe.bed";
  // Good answers often enough for a map to be made now and then.
  const std::string fasta = fFiles.genomeFasta;
  // The genome fasta fills three of the seven entries, so a usable genome is picked most often.
  const QString genome = fChoose.anyOf({fasta, fasta, fasta, fFiles.annotation, "", missing, pipe});
  const QString annotation =
      fChoose.anyOf({"", fFiles.annotation, fFiles.inputFolder + "bad.bed", fFiles.genomeFasta});
  // A folder per step, map12 under the output folder for step 12, so maps from different steps do
  // not share a folder.
  const std::string fresh = out + "map" + std::to_string(fStep);
  const QString folder = fChoose.anyOf(
      {fresh, fresh, fresh, out, fFiles.mapFolder, "", fFiles.inputFolder + "peaks.bed"});
  fNote("  asks for a map of " + Quoted(genome) + " with " + Quoted(annotation) + " in " +
        Quoted(folder));
  TypeOver(dialog.genomeField(), genome);
  TypeOver(dialog.annotationField(), annotation);
  TypeOver(dialog.folderField(), folder);
  if (fChoose.chance(0.15)) {
    const QList<QPushButton*> browse = dialog.findChildren<QPushButton*>();
    QList<QPushButton*> browsers;
    for (QPushButton* button : browse) {
      if (button->text() == "Browse...") browsers << button;
    }
    if (!browsers.isEmpty()) {
      fNote("  browses");
      return Click(*browsers[fChoose.below(browsers.size())]);
    }
  }
  QPushButton* make = ButtonOf(dialog, QDialogButtonBox::Ok);
  // Made only while the OK button is enabled, on a 0.7 chance.
  if (make != nullptr && make->isEnabled() && fChoose.chance(0.7)) {
    fNote("  makes the map");
    return Click(*make);
  }
  fNote("  cancels the new map");
  dismiss(dialog);
}

void ModalAnswerer::answerFileDialog(QFileDialog& dialog) {
  // fileNameEdit is the name field of Qt's own file dialog; without it, or on a 0.2 chance, the
  // dialog is cancelled.
  auto* typed = dialog.findChild<QLineEdit*>("fileNameEdit");
  if (typed == nullptr || fChoose.chance(0.2)) {
    fNote("  cancels " + Described(dialog));
    return dismiss(dialog);
  }
  QString names;
  // A save dialog gets a name in the output folder, a folder dialog a folder path, and an open
  // dialog one quoted input name, or one to three for ExistingFiles.
  if (dialog.acceptMode() == QFileDialog::AcceptSave) {
    names = fChoose.anyOf({"browsed.pdf", "browsed.svg", "browsed.png", "browsed"});
    fNote("  saves as " + names);
    dialog.setDirectory(QString::fromStdString(fFiles.outputFolder));
  } else if (dialog.fileMode() == QFileDialog::Directory) {
    const QString folder =
        fChoose.anyOf({fFiles.mapFolder, fFiles.mapFolder, fFiles.otherMapFolder,
                       fFiles.notAMapFolder, fFiles.inputFolder, fFiles.outputFolder + "new"});
    fNote("  chooses the folder " + folder);
    dialog.setDirectory(folder);
  } else {
    QStringList quoted;
    const int count = dialog.fileMode() == QFileDialog::ExistingFiles ? 1 + fChoose.below(3) : 1;
    for (int n = 0; n < count; ++n) quoted << '"' + NameOf(fChoose.anyOf(fFiles.inputs)) + '"';
    names = quoted.join(' ');
    fNote("  chooses " + names);
    dialog.setDirectory(QString::fromStdString(fFiles.inputFolder));
  }
  // The person types the names, as the dialog's own selection would write them there.
  TypeOver(*typed, names);
  // Accepted through its slot, as pressing the dialog's accept button would do.
  QMetaObject::invokeMethod(&dialog, "accept");
}

void ModalAnswerer::dismiss(QWidget& modal) {
  // Half the time Escape, half the time close(), so both ways of closing are exercised.
  if (fChoose.chance(0.5)) {
    QTest::keyClick(&modal, Qt::Key_Escape);
  } else {
    modal.close();
  }
}

}  // namespace strandelia::testing
