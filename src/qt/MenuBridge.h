#pragma once

#include <QObject>
#include <QPointer>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace strandelia {

class MenuItem;
class TForm1;

// Mirrors the form's menu tree (MainMenu1) in a QMenuBar and sends clicks and menu openings to
// the items through the form's dispatch.
class MenuBridge : public QObject {
 public:
  MenuBridge(TForm1& form, QMenuBar& bar, QObject* parent);

  // The tree changed: new or removed items rebuild the bar, anything else updates it in place.
  void modelChanged();

 private:
  void rebuild();
  void rebuildIfPending();
  QObject* addItem(QWidget& container, MenuItem& item);
  void syncStates();
  void dispatch(QAction* action, bool open);
  std::vector<const MenuItem*> shape() const;

  TForm1& fForm;
  QMenuBar& fBar;
  // Keyed by the action that stands for the item; a menu stands as its menuAction().
  std::unordered_map<QAction*, MenuItem*> fItems;
  std::vector<QPointer<QObject>> fTopLevel;
  std::vector<const MenuItem*> fBuiltShape;
  int fDispatchDepth = 0;
  bool fRebuildPending = false;
};

}  // namespace strandelia
