#include "qt/MenuBridge.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "fMain.h"

namespace strandelia {
namespace {

QString CaptionOf(const MenuItem& item) {
  QString caption = QString::fromStdString(item.caption);
  if (item.plainCaption) caption.replace('&', "&&");
  return caption;
}

// Items in tree order, each followed by a marker that closes its children; equal shapes mean the
// bar's actions still stand for living items.
void AppendShape(const MenuItem& item, std::vector<const MenuItem*>& shape) {
  for (int i = 0; i < item.Count(); ++i) {
    shape.push_back(&item.Child(i));
    AppendShape(item.Child(i), shape);
    shape.push_back(nullptr);
  }
}

}  // namespace

MenuBridge::MenuBridge(TForm1& form, QMenuBar& bar, QObject* parent)
    : QObject(parent), fForm(form), fBar(bar) {
  rebuild();
}

std::vector<const MenuItem*> MenuBridge::shape() const {
  std::vector<const MenuItem*> result;
  AppendShape(fForm.MainMenu1, result);
  return result;
}

void MenuBridge::modelChanged() {
  if (shape() == fBuiltShape) {
    syncStates();
  } else if (fDispatchDepth > 0) {
    // The menu that is dispatching must outlive its own signal; the old actions go inert.
    fRebuildPending = true;
    fItems.clear();
  } else {
    rebuild();
  }
}

void MenuBridge::rebuild() {
  for (QAction* action : fBar.actions()) fBar.removeAction(action);
  for (const QPointer<QObject>& object : fTopLevel) {
    if (object) object->deleteLater();
  }
  fTopLevel.clear();
  fItems.clear();
  MenuItem& root = fForm.MainMenu1;
  for (int i = 0; i < root.Count(); ++i) fTopLevel.emplace_back(addItem(fBar, root.Child(i)));
  fBuiltShape = shape();
  fRebuildPending = false;
  syncStates();
}

void MenuBridge::rebuildIfPending() {
  if (fRebuildPending) rebuild();
}

QObject* MenuBridge::addItem(QWidget& container, MenuItem& item) {
  if (item.Count() > 0) {
    auto* menu = new QMenu(&container);
    for (int i = 0; i < item.Count(); ++i) addItem(*menu, item.Child(i));
    QAction* action = menu->menuAction();
    fItems[action] = &item;
    container.addAction(action);
    connect(menu, &QMenu::aboutToShow, this, [this, action] { dispatch(action, true); });
    return menu;
  }
  auto* action = new QAction(&container);
  action->setSeparator(item.IsSeparator());
  fItems[action] = &item;
  container.addAction(action);
  connect(action, &QAction::triggered, this, [this, action] { dispatch(action, false); });
  return action;
}

void MenuBridge::syncStates() {
  for (const auto& [action, item] : fItems) {
    action->setVisible(item->visible);
    if (item->IsSeparator()) continue;
    action->setText(CaptionOf(*item));
    action->setEnabled(item->enabled);
    action->setCheckable(item->autoCheck || item->checked);
    action->setChecked(item->checked);
  }
}

void MenuBridge::dispatch(QAction* action, bool open) {
  const auto found = fItems.find(action);
  if (found == fItems.end()) return;
  MenuItem& item = *found->second;
  ++fDispatchDepth;
  fForm.Run([&item, open] { open ? item.Open() : item.Click(); });
  --fDispatchDepth;
  if (!fRebuildPending) {
    // Qt has toggled a checkable action on its own; the model decides.
    syncStates();
  } else if (fDispatchDepth == 0) {
    const auto later = [this] { QTimer::singleShot(0, this, &MenuBridge::rebuildIfPending); };
    // A menu that is opening is rebuilt once it closes, not under the user's pointer.
    if (QMenu* menu = open ? action->menu() : nullptr) {
      connect(menu, &QMenu::aboutToHide, this, later, Qt::SingleShotConnection);
    } else {
      later();
    }
  }
}

}  // namespace strandelia
