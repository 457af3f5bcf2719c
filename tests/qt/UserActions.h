#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <random>

#include "qt/MapActions.h"
#include "qt/RandomChoice.h"

class QMenu;

namespace strandelia {

class MainWindow;
class SpinEditWidget;
class Viewer;

namespace testing {

struct RandomUseFiles;

// What a person does in the main window, an action a call: its kind chosen by weight and its
// details drawn from random, then told to describe before it is done.
class UserActions {
 public:
  UserActions(MainWindow& window, const Viewer& viewer, const RandomUseFiles& files,
              std::mt19937_64& random, std::function<void(const QString&)> describe);

  void doOne();

 private:
  void onTheMap();
  void shortcut();
  void goTo();
  void typeRange();
  void rangeArrows();
  void searchGeneId();
  void chooseColour();
  void resize();
  void chooseFromMenu();
  void dropFiles();
  void cancelOpening();
  void closeWhileOpening();
  void closeWindow();
  void pressEscape();
  // Right-clicks a track's name in the margin and chooses from its menu.
  void marginMenu();

  // Opens a menu of the bar or an item's submenu as a person does, the one given.
  void walkMenu(QMenu& menu, int depth);
  // One or two of the input files.
  QStringList anyInputs();
  SpinEditWidget& anyRangeField();

  MainWindow& fWindow;
  const RandomUseFiles& fFiles;
  RandomChoice fChoose;
  std::function<void(const QString&)> fDescribe;
  MapActions fMap;
};

}  // namespace testing
}  // namespace strandelia
