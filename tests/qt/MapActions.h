#pragma once

#include <QPoint>
#include <QString>
#include <functional>

#include "qt/RandomChoice.h"

namespace strandelia {

class MainWindow;
class MapPanel;
class Viewer;

namespace testing {

// What a person does with the pointer and the keys over the map, an action a call: its kind
// chosen by weight and its details drawn from random, then told to describe before it is done.
class MapActions {
 public:
  MapActions(MainWindow& window, const Viewer& viewer, RandomChoice choose,
             std::function<void(const QString&)> describe);

  void doOne();

 private:
  void click();
  void drag();
  void hover();
  void wheel();
  void mapKeys();
  void scroll();
  void askTooltip();

  // A point of the map panel, now and then outside it.
  QPoint anyPoint();
  MapPanel& panel() const;

  MainWindow& fWindow;
  const Viewer& fViewer;
  RandomChoice fChoose;
  std::function<void(const QString&)> fDescribe;
};

}  // namespace testing
}  // namespace strandelia
