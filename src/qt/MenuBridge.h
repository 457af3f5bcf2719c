#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace strandelia {

class MenuItem;
class Viewer;

// Mirrors the viewer's menu tree in a QMenuBar and sends clicks and menu openings to
// the items through the viewer's dispatch. Every menu gets access keys; the model's captions stay
// as they are.
class MenuBridge : public QObject {
 public:
  MenuBridge(Viewer& viewer, QMenuBar& bar, QObject* parent);

  // The tree changed: new or removed items rebuild the bar, anything else updates it in place.
  void modelChanged();
  // The key chooses the item of that name as the user would: its menus open, one after the
  // other, and the item is clicked if it is then enabled. The menu shows the key.
  void addShortcut(const std::string& itemName, const QKeySequence& key, QWidget& window);

 private:
  void rebuild();
  void rebuildIfPending();
  // The menu's items stand for the model's once more, its submenus made anew.
  void refill(QMenu& menu, MenuItem& item);
  void forget(QMenu& menu);
  QObject* addItem(QWidget& container, MenuItem& item);
  void syncStates();
  void dispatch(QAction* action, bool open);
  void chooseByName(const std::string& itemName);
  // Runs the item's action, then brings the bar in line; opening is the menu that is opening.
  void run(MenuItem& item, bool open, QMenu* opening);
  std::vector<const MenuItem*> shape() const;

  Viewer& fViewer;
  QMenuBar& fBar;
  // Keyed by the action that stands for the item; a menu stands as its menuAction().
  std::unordered_map<QAction*, MenuItem*> fItems;
  std::unordered_map<std::string, QString> fShortcutTexts;
  std::vector<QPointer<QObject>> fTopLevel;
  std::vector<const MenuItem*> fBuiltShape;
  int fDispatchDepth = 0;
  bool fRebuildPending = false;
};

}  // namespace strandelia
