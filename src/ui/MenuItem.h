#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strandelia {

// A menu item of the toolkit-independent menu tree; the menu bar is the root, with an empty
// caption. A caption of "-" is a separator.
class MenuItem {
 public:
  using Action = std::function<void(MenuItem&)>;

  explicit MenuItem(std::string caption = {}, std::string name = {});

  std::string name;
  std::string caption;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  // The caption is a name to show as it is: "&" is a character, not an access-key mark.
  bool plainCaption = false;
  // Toggles its check mark on every click before the click action runs.
  bool autoCheck = false;
  Action onClick;
  // Runs when the item opens as a menu, before its items are shown.
  Action onOpen;

  MenuItem* Parent() const { return fParent; }
  int Count() const { return static_cast<int>(fChildren.size()); }
  MenuItem& Child(int index) const { return *fChildren.at(static_cast<size_t>(index)); }
  MenuItem& Add(std::unique_ptr<MenuItem> item);
  MenuItem& Add(std::string caption, std::string itemName = {});
  MenuItem& Insert(int index, std::unique_ptr<MenuItem> item);
  // Takes the child out of the menu; the caller owns it.
  std::unique_ptr<MenuItem> Take(int index);
  // Takes the children from first to before end out of the menu, in order.
  std::vector<std::unique_ptr<MenuItem>> TakeRange(int first, int end);
  // Puts the items into the menu before the child at index, in order.
  void InsertRange(int index, std::vector<std::unique_ptr<MenuItem>> items);
  int IndexOf(const MenuItem& child) const;
  bool IsSeparator() const { return caption == "-"; }

  // The first child whose caption equals caption, ignoring letter case and "&" marks.
  MenuItem* Find(std::string_view caption) const;

  // What the user's click does: the check mark toggles for a check item, then onClick runs.
  void Click();
  void Open();

 private:
  MenuItem* fParent = nullptr;
  std::vector<std::unique_ptr<MenuItem>> fChildren;
};

}  // namespace strandelia
