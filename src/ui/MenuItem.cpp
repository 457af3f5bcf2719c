#include "ui/MenuItem.h"

#include "base/TextCase.h"

namespace strandelia {

MenuItem::MenuItem(std::string caption_, std::string name_)
    : name(std::move(name_)), caption(std::move(caption_)) {}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> item) {
  item->fParent = this;
  fChildren.push_back(std::move(item));
  return *fChildren.back();
}

MenuItem& MenuItem::Add(std::string caption_, std::string itemName) {
  return Add(std::make_unique<MenuItem>(std::move(caption_), std::move(itemName)));
}

MenuItem& MenuItem::Insert(int index, std::unique_ptr<MenuItem> item) {
  item->fParent = this;
  return **fChildren.insert(fChildren.begin() + index, std::move(item));
}

int MenuItem::IndexOf(const MenuItem& child) const {
  for (size_t i = 0; i < fChildren.size(); ++i) {
    if (fChildren[i].get() == &child) return static_cast<int>(i);
  }
  return -1;
}

MenuItem* MenuItem::Find(std::string_view wanted) const {
  const std::string plain = StripAmpersands(wanted);
  for (const auto& child : fChildren) {
    if (SameText(StripAmpersands(child->caption), plain)) return child.get();
  }
  return nullptr;
}

void MenuItem::Click() {
  if (autoCheck) checked = !checked;
  if (onClick) onClick(*this);
}

void MenuItem::Open() {
  if (onOpen) onOpen(*this);
}

}  // namespace strandelia
