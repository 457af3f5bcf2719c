#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <random>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace strandelia {

class MainWindow;
class MapPanel;
class SpinEditWidget;
class Viewer;

namespace testing {

struct RandomUseFiles;

// What a person does in the main window, an action a call: its kind chosen by weight and its
// details drawn from random, then told to describe before it is done.
class UserActions {
 public:
  UserActions(MainWindow& window, Viewer& viewer, const RandomUseFiles& files,
              std::mt19937_64& random, std::function<void(const QString&)> describe);

  void doOne();

 private:
  void click();
  void drag();
  void hover();
  void wheel();
  void mapKeys();
  void shortcut();
  void goTo();
  void typeRange();
  void rangeArrows();
  void searchGeneId();
  void chooseColour();
  void resize();
  void chooseFromMenu();
  void scroll();
  void askTooltip();
  void dropFiles();
  void pressEscape();

  // Opens a menu of the bar or an item's submenu as a person does, the one given.
  void walkMenu(QMenu& menu, int depth);
  // The window takes keys, as after a click on its title.
  void activate();
  // A point of the map panel, now and then outside it.
  QPoint anyPoint();
  SpinEditWidget& anyRangeField();
  MapPanel& panel() const;
  // A number from 0 to count - 1.
  template <typename Count>
  int pick(Count count) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(fRandom);
  }
  bool chance(double probability);
  QString anyOf(const std::vector<std::string>& choices);

  MainWindow& fWindow;
  Viewer& fViewer;
  const RandomUseFiles& fFiles;
  std::mt19937_64& fRandom;
  std::function<void(const QString&)> fDescribe;
};

}  // namespace testing
}  // namespace strandelia
