#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strandelia {

// Looks names up ignoring case in constant time; the first value added for a name is kept, as the
// first matching line of a list wins. Compact: a million names of a dozen letters take about
// 40 MB, in a few allocations.
class NameIndex {
 public:
  void Add(std::string_view name, int value);
  // Gives a name its value, whether it had one or not.
  void Set(std::string_view name, int value);
  std::optional<int> Find(std::string_view name) const;
  // The value name has, which is value when name was not there before (added is then true):
  // finding and adding in one look.
  struct Claimed {
    int& value;
    bool added;
  };
  Claimed Claim(std::string_view name, int value);
  // Makes room for names more names of keyBytes bytes in all, so that adding them moves nothing.
  void Reserve(size_t names, size_t keyBytes);
  void Clear();
  size_t Count() const { return fEntries.size(); }

 private:
  struct Entry {
    uint32_t keyAt;
    uint32_t keyLength;
    int value;
  };

  // The value of the folded key, or null.
  const int* ValueOf(std::string_view folded) const;
  Claimed ClaimFolded(std::string_view folded, int value);
  // The slot that holds the key, or the empty one where it would go.
  size_t SlotFor(std::string_view folded, uint32_t hash) const;
  std::string_view KeyOf(const Entry& entry) const;
  bool TooFull(size_t entries) const;
  void Grow();

  std::string fKeys;  // every folded key, one after another
  std::vector<Entry> fEntries;
  // Open addressing: the key's hash in the high half and its entry's index + 1 in the low one;
  // 0 for an empty slot. The count is a power of two, at most five eighths full, so that a
  // name not there is found so after two or three slots on average.
  std::vector<uint64_t> fSlots;
};

}  // namespace strandelia
