#pragma once

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace strandelia {

class BackgroundWork;
class ColorBox;
class GeneListDialog;
class HandlerQueue;
class Host;
class IdListDialog;
class MapAboutDialog;
class SoftwareAboutDialog;
class MapPanel;
class NameMargin;
class RulerBar;
class DialogView;
class MenuBridge;
class ModalDialog;
class SpinEditWidget;
class TrackOpener;
class Viewer;

// The main window: mirrors the viewer's control models and forwards the user's actions to the
// viewer's handlers. It owns no state of its own.
class MainWindow : public QMainWindow {
 public:
  // Handlers that toolkit events ask for go through the queue.
  MainWindow(Viewer& viewer, const Host& host, HandlerQueue& handlers);

  // Brings every widget in line with its model.
  void syncControls();
  void menuChanged();
  void pictureChanged();
  // Tells the viewer the map panel's current client size; resizes report themselves.
  void reportPanelSize();
  // A bar beside the status text; a total of 0 or less shows work of unknown length.
  void showProgress(const QString& task, long long done, long long total);
  void endProgress();
  // Tells where a file went, for a few seconds, over the status text.
  void showWrittenFile(const QString& path);
  // Asks for files to open as tracks of the map, and opens them.
  void openTracks();
  // Asks what to make a new map of, makes it in the background and opens it.
  void newMap();
  TrackOpener& trackOpener() const { return *fTrackOpener; }
  BackgroundWork& backgroundWork() const { return *fBackgroundWork; }
  // The window has been closed and the viewer destroyed; it is not shown again.
  bool wasClosed() const { return fClosed; }

  MapPanel& mapPanel() const { return *fMapPanel; }
  NameMargin& nameMargin() const { return *fNameMargin; }
  RulerBar& ruler() const { return *fRuler; }
  SpinEditWidget& firstNtField() const { return *fFirstNtField; }
  SpinEditWidget& lastNtField() const { return *fLastNtField; }
  QLineEdit& geneIdField() const { return *fGeneIdField; }
  QLineEdit& locusField() const { return *fLocusField; }
  ColorBox& colourBox() const { return *fSearchColour; }
  QPushButton& quickSearchButton() const { return *fQuickSearchButton; }
  QLabel& scaleLabel() const { return *fScaleText; }
  QLabel& statusLabel() const { return *fStatusLine; }
  QProgressBar& progressBar() const { return *fProgress; }
  GeneListDialog& geneListDialog() const { return *fGeneList; }
  IdListDialog& idListDialog() const { return *fIdList; }
  MapAboutDialog& mapAboutDialog() const { return *fMapAbout; }
  SoftwareAboutDialog& softwareAboutDialog() const { return *fSoftwareAbout; }
  // The window that shows a dialog of the viewer; none for a dialog it has no window for.
  DialogView* viewOf(const ModalDialog& dialog) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Files dropped on the window are opened as tracks.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* createToolPanel(const Host& host);
  // The "Go to:" box at the right end of the menu bar.
  QWidget* createLocusBox();
  void fillLocusCompletions();

  Viewer& fViewer;
  HandlerQueue& fHandlers;
  BackgroundWork* fBackgroundWork = nullptr;
  TrackOpener* fTrackOpener = nullptr;
  QLabel* fGeneIdLabel = nullptr;
  QLineEdit* fGeneIdField = nullptr;
  ColorBox* fSearchColour = nullptr;
  QPushButton* fQuickSearchButton = nullptr;
  QLabel* fFirstNtLabel = nullptr;
  SpinEditWidget* fFirstNtField = nullptr;
  QLabel* fLastNtLabel = nullptr;
  SpinEditWidget* fLastNtField = nullptr;
  QLabel* fScaleText = nullptr;
  QLineEdit* fLocusField = nullptr;
  bool fLocusCompletionsFilled = false;
  MapPanel* fMapPanel = nullptr;
  NameMargin* fNameMargin = nullptr;
  RulerBar* fRuler = nullptr;
  QLabel* fStatusLine = nullptr;
  QProgressBar* fProgress = nullptr;
  MenuBridge* fMenu = nullptr;
  // The viewer's dialogs, made once and shown as often as the viewer asks.
  GeneListDialog* fGeneList = nullptr;
  IdListDialog* fIdList = nullptr;
  MapAboutDialog* fMapAbout = nullptr;
  SoftwareAboutDialog* fSoftwareAbout = nullptr;
  bool fClosed = false;
};

}  // namespace strandelia
