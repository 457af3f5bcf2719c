#include "qt/MapWordsBars.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>

#include "figures/MapWords.h"
#include "geometry/MapLayout.h"
#include "map/TrackLanes.h"
#include "qt/QtCanvas.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// In widths of the font: room for an id and a caption of about ten characters each. The width
// never follows the names, so that choosing a track never narrows the map.
constexpr double kMarginEms = 13;

double FontPixels(const QWidget& widget) {
  return QFontInfo(widget.font()).pixelSize();
}

// Map columns are device pixels and map rows logical ones; the bars paint in logical pixels.
WordsPlacement PlacementOf(const QWidget& widget, const Viewer& viewer, double left) {
  WordsPlacement at;
  at.left = left;
  at.top = viewer.Map().ImageRect().top;
  at.xScale = 1 / widget.devicePixelRatioF();
  at.yScale = 1;
  at.fontSize = FontPixels(widget);
  return at;
}

}  // namespace

NameMargin::NameMargin(Viewer& viewer, QWidget* parent) : QWidget(parent), fViewer(viewer) {
  setFixedWidth(qRound(FontPixels(*this) * kMarginEms));
}

void NameMargin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QtCanvas canvas(&painter, font());
  DrawMarginNames(canvas, fViewer.Subject(), width(), PlacementOf(*this, fViewer, width()), 0,
                  height());
}

std::unique_ptr<QMenu> NameMargin::trackMenuAt(QPoint at) {
  const int displayed = fViewer.Tracks().Count();
  // Map rows are logical pixels of the margin, from the picture's top.
  const int y = at.y() - fViewer.Map().ImageRect().top;
  const MapLayout layout = fViewer.ShownLayout();
  const MapRowPlace place = layout.PlaceOf(y);
  // The blank row above the first band is no band's.
  if (displayed == 0 || y < layout.BandTop(1) || place.chromosome < 1 ||
      place.chromosome > fViewer.Data().ChromosomeCount() || place.row < 0 ||
      place.row >= displayed) {
    return nullptr;
  }
  const int k = static_cast<int>(place.row);
  auto menu = std::make_unique<QMenu>(this);
  connect(menu->addAction("Hide track"), &QAction::triggered, this,
          [this, k] { fViewer.Run([this, k] { fViewer.HideTrack(k); }); });
  QAction* up = menu->addAction("Move up");
  up->setEnabled(k > 0);
  connect(up, &QAction::triggered, this,
          [this, k] { fViewer.Run([this, k] { fViewer.MoveTrack(k, -1); }); });
  QAction* down = menu->addAction("Move down");
  down->setEnabled(k + 1 < displayed);
  connect(down, &QAction::triggered, this,
          [this, k] { fViewer.Run([this, k] { fViewer.MoveTrack(k, 1); }); });
  menu->addSeparator();
  const std::optional<TrackKind> kind = TrackKindOfName(fViewer.Tracks()[k]);
  auto* modes = new QActionGroup(menu.get());
  for (const TrackModeName& mode : kTrackModes) {
    QAction* action = menu->addAction(mode.caption);
    action->setCheckable(true);
    action->setChecked(fViewer.Tracks().ModeOf(k) == mode.mode);
    action->setEnabled(mode.mode == TrackMode::Collapsed || (kind && Spreads(*kind)));
    modes->addAction(action);
    connect(action, &QAction::triggered, this, [this, k, chosen = mode.mode] {
      fViewer.Run([this, k, chosen] { fViewer.SetTrackMode(k, chosen); });
    });
  }
  return menu;
}

void NameMargin::contextMenuEvent(QContextMenuEvent* event) {
  if (std::unique_ptr<QMenu> menu = trackMenuAt(event->pos())) menu->exec(event->globalPos());
}

RulerBar::RulerBar(const Viewer& viewer, QWidget* parent) : QWidget(parent), fViewer(viewer) {
  setFixedHeight(qCeil(RulerHeight(FontPixels(*this))));
}

void RulerBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QtCanvas canvas(&painter, font());
  DrawRuler(canvas, fViewer.Subject(), fViewer.Picture().Width(), PlacementOf(*this, fViewer, 0),
            0);
}

}  // namespace strandelia
