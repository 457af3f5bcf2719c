/*
 * Maintains the menu tree. Each item owns its children through unique_ptr and each child records
 * its parent, so every add, insert, take or range move updates the parent pointer along with the
 * vector. Click and Open run the item's actions, and Find matches captions loosely.
 */
#include "ui/MenuItem.h"

#include "base/TextCase.h"

namespace strandelia {

MenuItem::MenuItem(std::string caption_, std::string name_)
    : name(std::move(name_)), caption(std::move(caption_)) {}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> item) {
  // The parent is set before the move, while item still points to the child.
  item->fParent = this;
  fChildren.push_back(std::move(item));
  return *fChildren.back();
}

MenuItem& MenuItem::Add(std::string caption_, std::string itemName) {
  return Add(std::make_unique<MenuItem>(std::move(caption_), std::move(itemName)));
}

MenuItem& MenuItem::Insert(int index, std::unique_ptr<MenuItem> item) {
  item->fParent = this;
  // insert returns an iterator to the new pointer, so two dereferences give the child; index must
  // lie from 0 to Count().
  return **fChildren.insert(fChildren.begin() + index, std::move(item));
}

std::unique_ptr<MenuItem> MenuItem::Take(int index) {
  // at() throws std::out_of_range for a bad index before the menu is changed.
  std::unique_ptr<MenuItem> item = std::move(fChildren.at(static_cast<size_t>(index)));
  fChildren.erase(fChildren.begin() + index);
  item->fParent = nullptr;
  return item;
}

std::vector<std::unique_ptr<MenuItem>> MenuItem::TakeRange(int first, int end) {
  // The moves leave null pointers in the vector, and erase then removes them; this needs first <=
  // end <= Count().
  std::vector<std::unique_ptr<MenuItem>> taken(std::make_move_iterator(fChildren.begin() + first),
                                               std::make_move_iterator(fChildren.begin() + end));
  fChildren.erase(fChildren.begin() + first, fChildren.begin() + end);
  for (const auto& item : taken) item->fParent = nullptr;
  return taken;
}

void MenuItem::InsertRange(int index, std::vector<std::unique_ptr<MenuItem>> items) {
  // Parents are set before the move, which empties the pointers in items.
  for (const auto& item : items) item->fParent = this;
  fChildren.insert(fChildren.begin() + index, std::make_move_iterator(items.begin()),
                   std::make_move_iterator(items.end()));
}

// Children are matched by address, so an equal caption is not enough; the result is -1 when child
// is not one of them.
int MenuItem::IndexOf(const MenuItem& child) const {
  for (size_t i = 0; i < fChildren.size(); ++i) {
    if (fChildren[i].get() == &child) return static_cast<int>(i);
  }
  return -1;
}

MenuItem* MenuItem::Find(std::string_view wanted) const {
  // Ampersands are stripped on both sides, so "&Open" and "Op&en" both find a child captioned
  // "&Open".
  const std::string plain = StripAmpersands(wanted);
  for (const auto& child : fChildren) {
    if (SameText(StripAmpersands(child->caption), plain)) return child.get();
  }
  return nullptr;
}

void MenuItem::Click() {
  // The toggle comes first, so onClick sees the new check state.
  if (autoCheck) checked = !checked;
  if (onClick) onClick(*this);
}

void MenuItem::Open() {
  if (onOpen) onOpen(*this);
}

}  // namespace strandelia
