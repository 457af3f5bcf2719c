#include "qt/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "fMain.h"
#include "qt/ColorBox.h"
#include "qt/GeneListDialog.h"
#include "qt/HandlerQueue.h"
#include "qt/IdListDialog.h"
#include "qt/MapAboutDialog.h"
#include "qt/MapPanel.h"
#include "qt/MenuBridge.h"
#include "qt/SoftwareAboutDialog.h"
#include "qt/SpinEditWidget.h"
#include "ui/DisplayText.h"

namespace strandelia {
namespace {

constexpr int kToolPanelHeight = 41;

QString ToQt(const std::string& text) {
  return QString::fromStdString(LabelTextForDisplay(text));
}

void SyncWidget(QWidget& widget, const ControlState& state) {
  widget.setEnabled(state.enabled);
  widget.setVisible(state.visible);
}

void SyncLabel(QLabel& label, const ControlState& state) {
  label.setText(ToQt(state.text));
  SyncWidget(label, state);
}

}  // namespace

MainWindow::MainWindow(TForm1& form, const Host& host, HandlerQueue& handlers)
    : fForm(form), fHandlers(handlers) {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(createToolPanel(host));
  fMapPanel = new MapPanel(form, handlers, central);
  column->addWidget(fMapPanel, 1);
  setCentralWidget(central);

  fStatus = new QLabel(this);
  statusBar()->addWidget(fStatus, 1);
  fProgress = new QProgressBar(this);
  // A long status text beside it would squeeze it until its task and percentage were cut.
  fProgress->setFixedWidth(260);
  fProgress->hide();
  statusBar()->addPermanentWidget(fProgress);
  fMenu = new MenuBridge(form, *menuBar(), this);
  fMenu->addShortcut("UndoZoom", QKeySequence(Qt::CTRL | Qt::Key_Z), *this);
  fMenu->addShortcut("ZoomFullyOut1", QKeySequence(Qt::CTRL | Qt::Key_0), *this);
  fMenu->addShortcut("SaveMap1", QKeySequence(Qt::CTRL | Qt::Key_S), *this);
  fMenu->addShortcut("Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q), *this);
  fMenu->addShortcut("About0", QKeySequence(Qt::Key_F1), *this);
  fGeneList = new GeneListDialog(form, this);
  fIdList = new IdListDialog(form, host, this);
  fMapAbout = new MapAboutDialog(form, this);
  fSoftwareAbout = new SoftwareAboutDialog(form, this);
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

  fLabel2 = new QLabel(panel);
  fGeneId = new QLineEdit(panel);
  fGeneId->setFixedWidth(78);
  fGeneId->setToolTip("The gene id to find (Enter searches)");
  connect(fGeneId, &QLineEdit::textEdited, this,
          [this](const QString& text) { fForm.edfgid.text = text.toStdString(); });
  connect(fGeneId, &QLineEdit::returnPressed, this, [this] {
    if (fQuickSearch->isEnabled()) fQuickSearch->click();
  });
  fColorBox = new ColorBox(host, panel);
  fColorBox->setFixedWidth(105);
  fColorBox->setToolTip("The colour of the track a search makes");
  connect(fColorBox, &QComboBox::activated, this,
          [this] { fForm.ColorBox1.selected = fColorBox->currentValue(); });
  fQuickSearch = new QPushButton(panel);
  connect(fQuickSearch, &QPushButton::clicked, this,
          [this] { fForm.Run([this] { fForm.btnQuickSearchClick(); }); });
  // The design height; the width is the caption's, never less, so the caption is never cut.
  fQuickSearch->setFixedHeight(25);
  fQuickSearch->setToolTip("Shows the gene with this id as a track of the temp menu");
  fLabel4 = new QLabel(panel);
  fFirstnt = new SpinEditWidget(fForm, fForm.seFirstnt, fHandlers, panel);
  fLabel5 = new QLabel(panel);
  fLastnt = new SpinEditWidget(fForm, fForm.seLastnt, fHandlers, panel);
  fScale = new QLabel(panel);
  fFirstnt->setToolTip("The first nucleotide shown; type it and press Enter, or step by 1000");
  fLastnt->setToolTip("The last nucleotide shown; type it and press Enter, or step by 1000");
  fScale->setToolTip("Nucleotides per pixel of the map");

  for (QWidget* widget : std::initializer_list<QWidget*>{fLabel2, fGeneId, fColorBox, fQuickSearch,
                                                         fLabel4, fFirstnt, fLabel5, fLastnt}) {
    row->addWidget(widget);
  }
  // The scale label keeps to the right edge as the window grows, and is never cut.
  fScale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(fScale, 1);
  return panel;
}

void MainWindow::syncControls() {
  setWindowTitle(ToQt(fForm.Caption));
  SyncLabel(*fLabel2, fForm.Label2);
  // The field is edited: it holds the text itself.
  const QString geneId = QString::fromStdString(fForm.edfgid.text);
  if (fGeneId->text() != geneId) fGeneId->setText(geneId);
  SyncWidget(*fGeneId, fForm.edfgid);
  fColorBox->setCurrentValue(fForm.ColorBox1.selected);
  SyncWidget(*fColorBox, fForm.ColorBox1);
  fQuickSearch->setText(ToQt(fForm.btnQuickSearch.text));
  SyncWidget(*fQuickSearch, fForm.btnQuickSearch);
  SyncLabel(*fLabel4, fForm.Label4);
  fFirstnt->syncFromModel();
  SyncLabel(*fLabel5, fForm.Label5);
  fLastnt->syncFromModel();
  fScale->setText(ToQt(fForm.fMap.lbScale));
  fStatus->setText(ToQt(fForm.StatusBar.text));
  fMapPanel->syncFromModel();
}

void MainWindow::menuChanged() {
  fMenu->modelChanged();
}

void MainWindow::pictureChanged() {
  fMapPanel->update();
}

void MainWindow::reportPanelSize() {
  fMapPanel->reportSize();
}

void MainWindow::showProgress(const QString& task, long long done, long long total) {
  constexpr int kSteps = 1000;
  if (total > 0) {
    fProgress->setRange(0, kSteps);
    fProgress->setValue(static_cast<int>(std::clamp(done, 0LL, total) * kSteps / total));
    fProgress->setFormat(task + " %p%");
  } else {
    // An empty range makes the bar show activity.
    fProgress->setRange(0, 0);
    fProgress->setFormat(task);
  }
  fProgress->show();
}

void MainWindow::endProgress() {
  fProgress->hide();
  fProgress->reset();
}

void MainWindow::showWrittenFile(const QString& path) {
  constexpr int kShownMs = 6000;
  statusBar()->showMessage("Saved " + QDir::toNativeSeparators(path), kShownMs);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  fClosed = true;
  fHandlers.clear();
  fForm.FormDestroy();
  event->accept();
}

}  // namespace strandelia
