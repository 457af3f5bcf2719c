#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QPushButton;

namespace strandelia {

class BackgroundWork;
class HandlerQueue;
class MainWindow;
class Viewer;

// Makes a track of each file the user opens or drops, one after the other in the background, as
// add-track does, and shows it once written; Cancel stops the file in hand and the ones waiting,
// leaving the map as it was. A file that cannot be made a track gets one error box, and the next
// file goes on.
class TrackOpener : public QObject {
 public:
  TrackOpener(Viewer& viewer, MainWindow& window, HandlerQueue& handlers, BackgroundWork& work);

  void open(const QStringList& files);
  bool busy() const;
  QPushButton& cancelButton() const;

 private:
  void startNext();

  Viewer& fViewer;
  HandlerQueue& fHandlers;
  BackgroundWork& fWork;
  QStringList fWaiting;
};

}  // namespace strandelia
