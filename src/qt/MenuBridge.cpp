/*
 * Mirrors the viewer's MenuItem tree into a Qt menu bar and keeps the two in step. fItems maps
 * each QAction to its MenuItem. Triggering an action, or opening a menu, goes through dispatch to
 * run, which calls the viewer and then either refreshes texts and states or rebuilds. When the
 * tree's shape changes during a dispatch, the rebuild waits, through fRebuildPending, for a
 * zero-delay timer or for the opening menu to hide. A change confined to the opening menu's
 * subtree only refills that menu. Shortcuts are QShortcuts on a window that find their item by
 * name and open its parent menus first.
 */
#include "qt/MenuBridge.h"

#include <algorithm>

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include "qt/AccessKeys.h"
#include "ui/DisplayText.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

QString CaptionOf(const MenuItem& item) {
  QString caption = QString::fromStdString(LabelTextForDisplay(item.caption));
  // For plain captions, & is doubled so Qt shows a literal ampersand instead of an access key.
  if (item.plainCaption) caption.replace('&', "&&");
  return caption;
}

// Items in tree order, each followed by a marker that closes its children; equal shapes mean the
// bar's actions still stand for living items.
void AppendShape(const MenuItem& item, std::vector<const MenuItem*>& shape) {
  // For a root with A (whose child is A1) and B, the shape is [A, A1, null, null, B, null].
  for (int i = 0; i < item.Count(); ++i) {
    shape.push_back(&item.Child(i));
    AppendShape(item.Child(i), shape);
    shape.push_back(nullptr);
  }
}

// The caption every item shows, access key included.
void AddShownCaptions(const MenuItem& menu,
                      std::unordered_map<const MenuItem*, QString>& captions) {
  QStringList siblings;
  std::vector<const MenuItem*> items;
  for (int i = 0; i < menu.Count(); ++i) {
    const MenuItem& child = menu.Child(i);
    AddShownCaptions(child, captions);
    if (child.IsSeparator()) continue;
    siblings.append(CaptionOf(child));
    items.push_back(&child);
  }
  const QStringList shown = WithAccessKeys(siblings);
  // Separators are skipped, so they take no access key, and position i of shown belongs to
  // items[i].
  for (size_t i = 0; i < items.size(); ++i) captions[items[i]] = shown[static_cast<qsizetype>(i)];
}

// The shape without the items inside the subtree of item.
std::vector<const MenuItem*> WithoutSubtree(std::vector<const MenuItem*> shape,
                                            const MenuItem* item) {
  // The item itself and its closing marker stay in the shape. With [A, A1, null, null, B, null]
  // and item A, the walk stops at index 3, and erasing indices 1 to 2 leaves [A, null, B, null].
  const auto at = std::find(shape.begin(), shape.end(), item);
  // An item that is not in the shape leaves the shape unchanged.
  if (at == shape.end()) return shape;
  auto end = at + 1;
  for (int level = 0; end != shape.end(); ++end) {
    if (*end != nullptr) {
      ++level;
    } else if (level-- == 0) {
      break;
    }
  }
  shape.erase(at + 1, end);
  return shape;
}

MenuItem* FindByName(MenuItem& menu, const std::string& name) {
  for (int i = 0; i < menu.Count(); ++i) {
    MenuItem& child = menu.Child(i);
    // The search is depth-first in tree order, so the first item with the name wins.
    if (child.name == name) return &child;
    if (MenuItem* found = FindByName(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

MenuBridge::MenuBridge(Viewer& viewer, QMenuBar& bar, QObject* parent)
    : QObject(parent), fViewer(viewer), fBar(bar) {
  rebuild();
}

std::vector<const MenuItem*> MenuBridge::shape() const {
  std::vector<const MenuItem*> result;
  AppendShape(fViewer.MenuBar(), result);
  return result;
}

void MenuBridge::modelChanged() {
  // Equal pointer sequences mean every action still maps to a living item, so refreshing the
  // states is enough.
  if (shape() == fBuiltShape) {
    syncStates();
  } else if (fDispatchDepth > 0) {
    // The menu that is dispatching must outlive its own signal: the bar changes once it returns.
    fRebuildPending = true;
  } else {
    rebuild();
  }
}

void MenuBridge::addShortcut(const std::string& itemName, const QKeySequence& key,
                             QWidget& window) {
  fShortcutTexts[itemName] = key.toString(QKeySequence::NativeText);
  auto* shortcut = new QShortcut(key, &window);
  connect(shortcut, &QShortcut::activated, this, [this, itemName] { chooseByName(itemName); });
  syncStates();
}

void MenuBridge::rebuild() {
  // Top-level objects are deleted later, so a menu still in its own signal can finish. QPointer
  // skips any that are already gone.
  for (QAction* action : fBar.actions()) fBar.removeAction(action);
  for (const QPointer<QObject>& object : fTopLevel) {
    if (object) object->deleteLater();
  }
  fTopLevel.clear();
  // Entries for the old actions are dropped before the new ones are added.
  fItems.clear();
  MenuItem& root = fViewer.MenuBar();
  for (int i = 0; i < root.Count(); ++i) fTopLevel.emplace_back(addItem(fBar, root.Child(i)));
  fBuiltShape = shape();
  fRebuildPending = false;
  syncStates();
}

void MenuBridge::rebuildIfPending() {
  if (fRebuildPending) rebuild();
}

QObject* MenuBridge::addItem(QWidget& container, MenuItem& item) {
  // An item with children becomes a menu whose menuAction stands for the item. Opening the menu
  // dispatches with open set, so the viewer can change the items before they show.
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
  // Leaf items, separators included, become plain actions.
  action->setSeparator(item.IsSeparator());
  fItems[action] = &item;
  container.addAction(action);
  connect(action, &QAction::triggered, this, [this, action] { dispatch(action, false); });
  return action;
}

void MenuBridge::syncStates() {
  std::unordered_map<const MenuItem*, QString> captions;
  AddShownCaptions(fViewer.MenuBar(), captions);
  // Separators take only visibility; they have no text or state.
  for (const auto& [action, item] : fItems) {
    action->setVisible(item->visible);
    if (item->IsSeparator()) continue;
    QString text = captions[item];
    // Qt shows the text after a tab in the menu's shortcut column.
    if (const auto key = fShortcutTexts.find(item->name); key != fShortcutTexts.end())
      text += '\t' + key->second;
    action->setText(text);
    action->setEnabled(item->enabled);
    // An item that is checked but has no autoCheck is still made checkable, so the check can show.
    action->setCheckable(item->autoCheck || item->checked);
    action->setChecked(item->checked);
  }
}

void MenuBridge::run(MenuItem& item, bool open, QMenu* opening) {
  // The depth tells modelChanged that a dispatch is running, so a shape change waits instead of
  // deleting the active menu.
  ++fDispatchDepth;
  fViewer.Run([this, &item, open] { open ? fViewer.OpenMenu(item) : item.Click(); });
  --fDispatchDepth;
  // With no change of shape, syncStates resets the check that Qt toggled by itself to the model's
  // value.
  if (!fRebuildPending) {
    // Qt has toggled a checkable action on its own; the model decides.
    syncStates();
    return;
  }
  // A nested run leaves the pending rebuild to the outermost one.
  if (fDispatchDepth > 0) return;
  // Confined means the shapes differ only inside the opening item's subtree.
  const bool confined =
      opening != nullptr && WithoutSubtree(shape(), &item) == WithoutSubtree(fBuiltShape, &item);
  // The old actions go inert until the bar is made anew.
  if (!confined) fItems.clear();
  // A menu whose items changed as it opened shows them at once, as a menu filled as it opens
  // does.
  if (opening != nullptr) refill(*opening, item);
  // The refilled menu now matches the tree, so no rebuild is needed.
  if (confined) {
    fBuiltShape = shape();
    fRebuildPending = false;
  }
  syncStates();
  if (!fRebuildPending) return;
  // A zero-delay timer fires after control returns to the event loop, outside the current
  // dispatch.
  const auto later = [this] { QTimer::singleShot(0, this, &MenuBridge::rebuildIfPending); };
  // A menu that is opening is rebuilt once it closes, not under the user's pointer.
  if (opening != nullptr) {
    // SingleShotConnection drops the connection after the first hide, so the rebuild is scheduled
    // once.
    connect(opening, &QMenu::aboutToHide, this, later, Qt::SingleShotConnection);
  } else {
    later();
  }
}

void MenuBridge::forget(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    // Entries are erased for submenus first, so no fItems key is left pointing at an action about
    // to be deleted.
    if (QMenu* submenu = action->menu()) forget(*submenu);
    fItems.erase(action);
  }
}

void MenuBridge::refill(QMenu& menu, MenuItem& item) {
  // forget runs before the deletions, so fItems never holds a deleted action.
  forget(menu);
  for (QAction* action : menu.actions()) {
    menu.removeAction(action);
    if (QMenu* submenu = action->menu()) {
      submenu->deleteLater();
    } else {
      action->deleteLater();
    }
  }
  for (int i = 0; i < item.Count(); ++i) addItem(menu, item.Child(i));
}

void MenuBridge::dispatch(QAction* action, bool open) {
  const auto found = fItems.find(action);
  // Actions dropped from fItems are inert: they dispatch nothing.
  if (found == fItems.end()) return;
  run(*found->second, open, open ? action->menu() : nullptr);
}

void MenuBridge::chooseByName(const std::string& itemName) {
  MenuItem* item = FindByName(fViewer.MenuBar(), itemName);
  if (item == nullptr) return;
  std::vector<MenuItem*> menus;
  // This collects the item's ancestor menus, outermost first, and leaves out the root, whose
  // parent is null.
  for (MenuItem* menu = item->Parent(); menu != nullptr && menu->Parent() != nullptr;
       menu = menu->Parent())
    menus.insert(menus.begin(), menu);
  for (MenuItem* menu : menus) {
    // Each menu is opened as the user would open it, so the viewer can update its items. A hidden
    // or disabled menu stops the chain.
    if (!menu->visible || !menu->enabled) return;
    run(*menu, true, nullptr);
  }
  // The item is checked only after its menus have opened, so it is judged by the state those
  // openings left.
  if (item->visible && item->enabled) run(*item, false, nullptr);
}

}  // namespace strandelia
