/*
 * Builds the main window and wires its widgets to the viewer. The window holds a tool panel of
 * search and range controls, a grid of ruler, name margin and map panel, a status bar with a
 * progress bar, menu shortcuts, a "Go to:" box in the menu bar's corner and the four viewer
 * dialogs. User actions call viewer setters directly or through fViewer.Run, and syncControls
 * pulls each control's state back from the viewer's models. Work finishing later goes through the
 * shared HandlerQueue: newMap marks its dialog's loop with a Nesting and posts its result under
 * the window as key. closeEvent clears the queue before shutting the viewer down.
 */
#include "qt/MainWindow.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/UserError.h"
#include "import/ImportFormats.h"
#include "import/NewMap.h"
#include "qt/BackgroundWork.h"
#include "qt/ColorBox.h"
#include "qt/GeneListDialog.h"
#include "qt/HandlerQueue.h"
#include "qt/IdListDialog.h"
#include "qt/MapAboutDialog.h"
#include "qt/MapPanel.h"
#include "qt/MapWordsBars.h"
#include "qt/MenuBridge.h"
#include "qt/NewMapDialog.h"
#include "qt/SoftwareAboutDialog.h"
#include "qt/SpinEditWidget.h"
#include "qt/TrackOpener.h"
#include "ui/DisplayText.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

constexpr int kToolPanelHeight = 41;

// Every label, caption and status text passes through LabelTextForDisplay before it is converted.
QString ToQt(const std::string& text) {
  return QString::fromStdString(LabelTextForDisplay(text));
}

// Only the enabled and visible flags are applied here; callers set any text themselves.
void SyncWidget(QWidget& widget, const ControlState& state) {
  widget.setEnabled(state.enabled);
  widget.setVisible(state.visible);
}

void SyncLabel(QLabel& label, const ControlState& state) {
  label.setText(ToQt(state.text));
  SyncWidget(label, state);
}

}  // namespace

MainWindow::MainWindow(Viewer& viewer, const Host& host, HandlerQueue& handlers)
    : fViewer(viewer), fHandlers(handlers) {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(createToolPanel(host));
  auto* map = new QGridLayout;
  map->setContentsMargins(0, 0, 0, 0);
  map->setSpacing(0);
  fMapPanel = new MapPanel(viewer, handlers, central);
  fNameMargin = new NameMargin(viewer, central);
  fRuler = new RulerBar(viewer, central);
  fMapPanel->setCompanions({fNameMargin, fRuler});
  // Ruler at row 0 above the map, margin at column 0 beside it; stretch on row 1 and column 1
  // gives all extra space to the map panel.
  map->addWidget(fRuler, 0, 1);
  map->addWidget(fNameMargin, 1, 0);
  map->addWidget(fMapPanel, 1, 1);
  map->setRowStretch(1, 1);
  map->setColumnStretch(1, 1);
  column->addLayout(map, 1);
  setCentralWidget(central);

  fStatusLine = new QLabel(this);
  statusBar()->addWidget(fStatusLine, 1);
  fProgress = new QProgressBar(this);
  // A long status text beside it would squeeze it until its task and percentage were cut.
  fProgress->setFixedWidth(260);
  fProgress->hide();
  statusBar()->addPermanentWidget(fProgress);
  // BackgroundWork is made first because TrackOpener takes a reference to it.
  fBackgroundWork = new BackgroundWork(*this);
  fTrackOpener = new TrackOpener(viewer, *this, handlers, *fBackgroundWork);
  setAcceptDrops(true);
  fMenu = new MenuBridge(viewer, *menuBar(), this);
  // Shortcuts are bound by the names of menu actions, so a key runs the same handler as its menu
  // item.
  fMenu->addShortcut("undoZoom", QKeySequence(Qt::CTRL | Qt::Key_Z), *this);
  fMenu->addShortcut("zoomFullyOut", QKeySequence(Qt::CTRL | Qt::Key_0), *this);
  fMenu->addShortcut("saveScreenMap", QKeySequence(Qt::CTRL | Qt::Key_S), *this);
  fMenu->addShortcut("openTrack", QKeySequence(Qt::CTRL | Qt::Key_O), *this);
  fMenu->addShortcut("exit", QKeySequence(Qt::CTRL | Qt::Key_Q), *this);
  fMenu->addShortcut("mapAbout", QKeySequence(Qt::Key_F1), *this);
  menuBar()->setCornerWidget(createLocusBox(), Qt::TopRightCorner);
  // The map has the focus from the start, so that its keys and Ctrl+Z work at once; Escape in a
  // field gives it back.
  fMapPanel->setFocus();
  // The shortcut belongs to the window, so Escape from any field returns the focus to the map.
  auto* toMap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(toMap, &QShortcut::activated, this,
          [this] { fMapPanel->setFocus(Qt::ShortcutFocusReason); });
  // The dialogs are created hidden; viewOf finds them by their models.
  fGeneList = new GeneListDialog(viewer, this);
  fIdList = new IdListDialog(viewer, host, this);
  fMapAbout = new MapAboutDialog(viewer, this);
  fSoftwareAbout = new SoftwareAboutDialog(viewer, this);
  // Design client size, never larger than the screen; the window opens maximised.
  resize(QSize(694, 726).boundedTo(screen()->availableGeometry().size()));
}

QWidget* MainWindow::createToolPanel(const Host& host) {
  auto* panel = new QWidget(this);
  panel->setFixedHeight(kToolPanelHeight);
  auto* row = new QHBoxLayout(panel);
  // Tight enough for the whole row to fit a window 800 pixels wide, as a screen 1600 pixels wide
  // at a scale factor of 2 has.
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);

  fGeneIdLabel = new QLabel(panel);
  fGeneIdField = new QLineEdit(panel);
  fGeneIdField->setFixedWidth(78);
  fGeneIdField->setToolTip("The gene id to find (Enter searches)");
  connect(fGeneIdField, &QLineEdit::textEdited, this,
          [this](const QString& text) { fViewer.SetGeneIdText(text.toStdString()); });
  connect(fGeneIdField, &QLineEdit::returnPressed, this, [this] {
    // Enter searches only while the model leaves the button enabled; otherwise it does nothing.
    if (fQuickSearchButton->isEnabled()) fQuickSearchButton->click();
  });
  fSearchColour = new ColorBox(host, panel);
  fSearchColour->setFixedWidth(105);
  fSearchColour->setToolTip("The colour of the track a search makes");
  connect(fSearchColour, &QComboBox::activated, this,
          [this] { fViewer.ChooseSearchColour(fSearchColour->currentValue()); });
  fQuickSearchButton = new QPushButton(panel);
  connect(fQuickSearchButton, &QPushButton::clicked, this,
          [this] { fViewer.Run([this] { fViewer.QuickSearch(); }); });
  // The design height; the width is the caption's, never less, so the caption is never cut.
  fQuickSearchButton->setFixedHeight(25);
  fQuickSearchButton->setToolTip("Shows the gene with this id as a track of the temp menu");
  fFirstNtLabel = new QLabel(panel);
  // Both range fields share the handler queue, so their handlers run outside toolkit events like
  // the rest.
  fFirstNtField = new SpinEditWidget(fViewer, fViewer.FirstNtField(), fHandlers, panel);
  fLastNtLabel = new QLabel(panel);
  fLastNtField = new SpinEditWidget(fViewer, fViewer.LastNtField(), fHandlers, panel);
  fScaleText = new QLabel(panel);
  fFirstNtField->setToolTip("The first nucleotide shown; type it and press Enter, or step by 1000");
  fLastNtField->setToolTip("The last nucleotide shown; type it and press Enter, or step by 1000");
  fScaleText->setToolTip("Nucleotides per pixel of the map");

  for (QWidget* widget : std::initializer_list<QWidget*>{
           fGeneIdLabel, fGeneIdField, fSearchColour, fQuickSearchButton, fFirstNtLabel,
           fFirstNtField, fLastNtLabel, fLastNtField}) {
    row->addWidget(widget);
  }
  // The scale label keeps to the right edge as the window grows, and is never cut.
  fScaleText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Stretch factor 1 gives the scale label all spare width, with its text pushed to the right.
  row->addWidget(fScaleText, 1);
  return panel;
}

QWidget* MainWindow::createLocusBox() {
  // The tool panel has no room left on a screen 800 pixels wide; the menu bar has.
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);
  fLocusField = new QLineEdit(box);
  fLocusField->setPlaceholderText("chrI:140,000-150,000 or a gene");
  fLocusField->setToolTip(
      "Go to a chromosome (chrII), a range (chrII:140,000-150,000), a position to centre "
      "(chrII:145000) or a gene by its id or name (vps8); Enter goes, Ctrl+L comes here");
  // The width is 14 widths of 'x' in the field's font, so it scales with the font.
  fLocusField->setFixedWidth(fLocusField->fontMetrics().horizontalAdvance('x') * 14);
  auto* label = new QLabel("Go to:", box);
  label->setBuddy(fLocusField);
  row->addWidget(label);
  row->addWidget(fLocusField);
  connect(fLocusField, &QLineEdit::returnPressed, this, [this] {
    // The text is read once into a string before GoTo is handed to Run.
    const std::string text = fLocusField->text().toStdString();
    fViewer.Run([this, &text] { fViewer.GoTo(text); });
  });
  auto* focus = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
  connect(focus, &QShortcut::activated, this, [this] {
    // Selecting all lets a new locus be typed over the old one at once.
    fLocusField->setFocus(Qt::ShortcutFocusReason);
    fLocusField->selectAll();
  });
  return box;
}

void MainWindow::fillLocusCompletions() {
  // Completions are built once, and only after the viewer is initialised; until then each
  // syncControls call tries again.
  if (fLocusCompletionsFilled || !fViewer.Initialised()) return;
  fLocusCompletionsFilled = true;
  QStringList names;
  for (const std::string& name : fViewer.LocusNames()) names << QString::fromStdString(name);
  auto* completer = new QCompleter(names, fLocusField);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  // This tells the completer that the names already come sorted without regard to case, which lets
  // it search them faster; names in another order can be missed.
  completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
  fLocusField->setCompleter(completer);
}

void MainWindow::syncControls() {
  fillLocusCompletions();
  const MainControls& controls = fViewer.Controls();
  setWindowTitle(ToQt(controls.Caption()));
  SyncLabel(*fGeneIdLabel, controls.GeneIdLabel());
  // The field is edited: it holds the text itself.
  const QString geneId = QString::fromStdString(controls.GeneIdField().text);
  // setText only on a change, since setting the field moves the caret to the end and drops its
  // undo history while the user types.
  if (fGeneIdField->text() != geneId) fGeneIdField->setText(geneId);
  SyncWidget(*fGeneIdField, controls.GeneIdField());
  fSearchColour->setCurrentValue(controls.SearchColour().selected);
  SyncWidget(*fSearchColour, controls.SearchColour());
  fQuickSearchButton->setText(ToQt(controls.QuickSearchButton().text));
  SyncWidget(*fQuickSearchButton, controls.QuickSearchButton());
  SyncLabel(*fFirstNtLabel, controls.FirstNtLabel());
  fFirstNtField->syncFromModel();
  SyncLabel(*fLastNtLabel, controls.LastNtLabel());
  fLastNtField->syncFromModel();
  fScaleText->setText(ToQt(fViewer.Map().ScaleText()));
  fStatusLine->setText(ToQt(controls.StatusLine().text));
  fMapPanel->syncFromModel();
  // The name margin follows the viewer's setting and is repainted even when hidden, along with the
  // ruler.
  fNameMargin->setVisible(fViewer.NamesShown());
  fNameMargin->update();
  fRuler->update();
}

DialogView* MainWindow::viewOf(const ModalDialog& dialog) const {
  for (DialogView* view :
       std::initializer_list<DialogView*>{fGeneList, fIdList, fMapAbout, fSoftwareAbout}) {
    // Matches by address of each view's model; a dialog with no matching view gives nullptr.
    if (&view->model() == &dialog) return view;
  }
  return nullptr;
}

void MainWindow::menuChanged() {
  fMenu->modelChanged();
}

void MainWindow::pictureChanged() {
  fMapPanel->update();
  fNameMargin->update();
  fRuler->update();
}

void MainWindow::reportPanelSize() {
  fMapPanel->reportSize();
}

void MainWindow::showProgress(const QString& task, long long done, long long total) {
  constexpr int kSteps = 1000;
  if (total > 0) {
    fProgress->setRange(0, kSteps);
    // done is clamped to 0..total and scaled in long long before dividing, so no int overflow:
    // done 1.5e9 of total 3e9 gives 1.5e12 / 3e9 = 500, shown as 50%.
    fProgress->setValue(static_cast<int>(std::clamp(done, 0LL, total) * kSteps / total));
    fProgress->setFormat(task + " %p%");
  } else {
    // An empty range makes the bar show activity.
    fProgress->setRange(0, 0);
    // No percentage without a total, so the format is the task alone.
    fProgress->setFormat(task);
  }
  fProgress->show();
}

void MainWindow::endProgress() {
  fProgress->hide();
  // Reset after hiding, so the next task starts from an empty bar.
  fProgress->reset();
}

void MainWindow::showWrittenFile(const QString& path) {
  constexpr int kShownMs = 6000;
  // The message covers the status text for 6 seconds, then the status line shows again.
  statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), kShownMs);
}

namespace {

// Settings key that remembers the folder the last opened track came from.
constexpr const char* kTrackFolderSetting = "openTrack/folder";

// The files of a drop that lie on this machine.
QStringList LocalFiles(const QMimeData& data) {
  QStringList files;
  for (const QUrl& url : data.urls()) {
    // Files that are not local are skipped; a drop of only such files opens nothing.
    if (url.isLocalFile()) files.append(url.toLocalFile());
  }
  return files;
}

}  // namespace

void MainWindow::openTracks() {
  QSettings settings;
  const QStringList files = QFileDialog::getOpenFileNames(
      this, "Open Track", settings.value(kTrackFolderSetting).toString(),
      QString::fromStdString(TrackFileFilter()));
  // Cancelling the file dialog gives an empty list, and the remembered folder stays as it was.
  if (files.isEmpty()) return;
  settings.setValue(kTrackFolderSetting, QFileInfo(files.front()).absolutePath());
  fTrackOpener->open(files);
}

void MainWindow::newMap() {
  // No new map while other background work runs; the call returns without a message.
  if (fBackgroundWork->busy()) return;
  NewMapDialog dialog(this);
  {
    // The Nesting lasts only as long as the modal loop, so queued handlers wait while the dialog
    // is open. Its destructor reschedules them even when Cancel returns early.
    const HandlerQueue::Nesting nesting(fHandlers);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  NewMapOptions options = dialog.options();
  fBackgroundWork->start(
      "Making the map " + QFileInfo(QString::fromStdString(options.folder)).fileName(),
      [options](const BackgroundWork::ProgressSink& progress) mutable {
        options.onProgress = progress;
        MakeNewMap(options);
        return options.folder;
      },
      [this](const std::string& folder, const std::string& error, bool cancelled) {
        // The result is posted under this window's key, so an earlier result not yet run is
        // replaced. Within Run the status is shown before an error is thrown as UserError, and the
        // map switches only when a folder came back.
        fHandlers.post(this, [this, folder, error, cancelled] {
          fViewer.Run([&] {
            if (cancelled) fViewer.ShowStatus("Stopped making the map: nothing was written");
            if (!error.empty()) throw UserError(error);
            if (!folder.empty()) fViewer.SwitchMap(folder);
          });
        });
      });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // The drag is accepted only if it carries at least one local file, so the drop cursor appears
  // only for something that can be opened.
  if (event->mimeData() != nullptr && !LocalFiles(*event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList files =
      event->mimeData() != nullptr ? LocalFiles(*event->mimeData()) : QStringList();
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  fTrackOpener->open(files);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Queued work is cleared before the viewer shuts down, so no posted handler runs against it
  // afterwards.
  fClosed = true;
  fHandlers.clear();
  fViewer.Shutdown();
  event->accept();
}

}  // namespace strandelia
