#pragma once

#include <QWidget>

namespace strandelia {

class Viewer;

// The names beside the map: each band's chromosome id and, with tracks shown, each row's track
// caption, level with the map panel's rows and scrolled with them; names too long are elided.
class NameMargin : public QWidget {
 public:
  NameMargin(const Viewer& viewer, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Viewer& fViewer;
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
