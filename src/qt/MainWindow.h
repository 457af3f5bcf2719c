#pragma once

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace strandelia {

class ColorBox;
class GeneListDialog;
class HandlerQueue;
class Host;
class IdListDialog;
class MapAboutDialog;
class SoftwareAboutDialog;
class MapPanel;
class MenuBridge;
class SpinEditWidget;
class TForm1;

// The main window: mirrors the form's control models and forwards the user's actions to the
// form's handlers. It owns no state of its own.
class MainWindow : public QMainWindow {
 public:
  // Handlers that toolkit events ask for go through the queue.
  MainWindow(TForm1& form, const Host& host, HandlerQueue& handlers);

  // Brings every widget in line with its model.
  void syncControls();
  void menuChanged();
  void pictureChanged();
  // Tells the form the map panel's current client size; resizes report themselves.
  void reportPanelSize();
  // A bar beside the status text; a total of 0 or less shows work of unknown length.
  void showProgress(const QString& task, long long done, long long total);
  void endProgress();
  // Tells where a file went, for a few seconds, over the status text.
  void showWrittenFile(const QString& path);
  // The window has been closed and the form destroyed; it is not shown again.
  bool wasClosed() const { return fClosed; }

  MapPanel& mapPanel() const { return *fMapPanel; }
  SpinEditWidget& firstntEdit() const { return *fFirstnt; }
  SpinEditWidget& lastntEdit() const { return *fLastnt; }
  QLineEdit& geneIdEdit() const { return *fGeneId; }
  ColorBox& colourBox() const { return *fColorBox; }
  QPushButton& quickSearchButton() const { return *fQuickSearch; }
  QLabel& scaleLabel() const { return *fScale; }
  QLabel& statusLabel() const { return *fStatus; }
  QProgressBar& progressBar() const { return *fProgress; }
  GeneListDialog& geneListDialog() const { return *fGeneList; }
  IdListDialog& idListDialog() const { return *fIdList; }
  MapAboutDialog& mapAboutDialog() const { return *fMapAbout; }
  SoftwareAboutDialog& softwareAboutDialog() const { return *fSoftwareAbout; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* createToolPanel(const Host& host);

  TForm1& fForm;
  HandlerQueue& fHandlers;
  QLabel* fLabel2 = nullptr;
  QLineEdit* fGeneId = nullptr;
  ColorBox* fColorBox = nullptr;
  QPushButton* fQuickSearch = nullptr;
  QLabel* fLabel4 = nullptr;
  SpinEditWidget* fFirstnt = nullptr;
  QLabel* fLabel5 = nullptr;
  SpinEditWidget* fLastnt = nullptr;
  QLabel* fScale = nullptr;
  MapPanel* fMapPanel = nullptr;
  QLabel* fStatus = nullptr;
  QProgressBar* fProgress = nullptr;
  MenuBridge* fMenu = nullptr;
  // The form's dialogs, made once and shown as often as the form asks.
  GeneListDialog* fGeneList = nullptr;
  IdListDialog* fIdList = nullptr;
  MapAboutDialog* fMapAbout = nullptr;
  SoftwareAboutDialog* fSoftwareAbout = nullptr;
  bool fClosed = false;
};

}  // namespace strandelia
