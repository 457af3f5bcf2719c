#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "map/MapViewport.h"
#include "ui/Controls.h"

class QPainter;
class QScrollBar;

namespace strandelia {

class HandlerQueue;
class Viewer;

// The white map panel `panScroll`. It shows the viewer's picture at 1:1 where the map image lies
// and holds the vertical scroll bar along its right edge. The panel itself stands in for the
// overlay label, so pointer events over the map belong here, in the overlay's coordinates
// (the panel's minus the image's top-left corner).
//
// The map has a column per device pixel, for detail, and a row per logical pixel, so that its rows
// keep their height beside the window's controls: on a screen of device pixel ratio 2 the viewer
// is told a panel twice the logical width and as high, and every position of the viewer (image,
// overlay, band, pointer) is in these map pixels. Each map row is drawn ratio device rows high.
class MapPanel : public QWidget {
 public:
  MapPanel(Viewer& viewer, HandlerQueue& handlers, QWidget* parent);

  // Places the scroll bar and the picture as the map view's model says, and repaints where the
  // rubber band moved.
  void syncFromModel();
  QScrollBar& scrollBar() const { return *fScrollBar; }
  // Widgets that show the map's rows or columns too, repainted whenever the map moves.
  void setCompanions(std::vector<QWidget*> companions) { fCompanions = std::move(companions); }
  // Tells the viewer the panel's client size.
  void reportSize();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The wheel scrolls; with Shift or Ctrl it zooms around the pointer as a Shift-drag does.
  void wheelEvent(QWheelEvent* event) override;
  // The tooltip names what lies under the pointer.
  bool event(QEvent* event) override;
  // Left and Right pan by a tenth of the range, with Shift by all of it; Page Up and Page Down
  // scroll the bands.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void scrollBarMoved(int position);
  // Puts the part of the viewer's picture under the panel on screen; painter draws in map
  // pixels.
  void paintPicture(QPainter& painter);
  // Names the features of the rows on screen over the picture; painter draws in logical pixels.
  void paintLabels(QPainter& painter);
  void scheduleRedraw();
  // The panel's size and a point of it in map pixels.
  QSize mapSize() const;
  QPoint mapPoint(const QPointF& position) const;
  // The smallest logical rectangle that covers a rectangle of map pixels.
  QRect logicalRect(const QRect& map) const;
  // In map pixels of the panel.
  QRect mapArea() const;
  QPoint toMap(const QPointF& position) const;
  void zoomAt(const QPoint& at, int steps);
  // What lies under a point of the panel, or how to use the map where nothing does.
  QString placeText(const QPoint& position) const;
  // The band's outline in panel coordinates; none while the viewer shows no band.
  std::optional<QRect> bandOutline() const;

  void updateCompanions();
  // Outlines the band gone to last for a moment, so the eye finds it.
  void markGoneToBand(QPainter& painter);

  Viewer& fViewer;
  HandlerQueue& fHandlers;
  std::vector<QWidget*> fCompanions;
  QScrollBar* fScrollBar;
  MapViewport fViewport;
  Rect fShownImage;
  std::optional<QRect> fShownBand;
  // The size the viewer was last told, in map pixels; a screen of another pixel ratio asks for a
  // redraw.
  QSize fReportedSize;
  // A button went down over the map: moves and releases are the map's until all are up.
  bool fCaptured = false;
  // Wheel turns not yet a whole notch, as fine-grained wheels and touchpads send them.
  int fWheelAngle = 0;
  // The go-to the panel marks, and until when it is marked.
  int fMarkedGoTo = 0;
  bool fMarking = false;
  // A middle-button or Alt drag pans the map: the map column it was at last.
  std::optional<int> fPanFrom;
};

}  // namespace strandelia
