#pragma once

#include <QWidget>
#include <memory>

class QMenu;

namespace strandelia {

class Viewer;

// The names beside the map: each band's chromosome id and, with tracks shown, each row's track
// caption, level with the map panel's rows and scrolled with them; names too long are elided.
// A right click on a track's name offers to hide it or move it.
class NameMargin : public QWidget {
 public:
  NameMargin(Viewer& viewer, QWidget* parent);

  // What a right click at a point of the margin offers: none away from a track's name.
  std::unique_ptr<QMenu> trackMenuAt(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  Viewer& fViewer;
};

// The ruler over the map panel: the visible range with round ticks and labels. It stays put while
// the map scrolls.
class RulerBar : public QWidget {
 public:
  RulerBar(const Viewer& viewer, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Viewer& fViewer;
};

}  // namespace strandelia
