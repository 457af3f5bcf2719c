#pragma once

#include <string>
#include <string_view>

namespace strandelia {

// Ids are short: a loop costs less than the call to memcmp that comparing views makes.
inline bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Rows come in runs of one chromosome: the answer for the last id asked about is remembered,
// letter case significant, so that most rows cost one comparison.
template <typename Answer>
class LastIdMemo {
 public:
  // The answer for id, from lookup(id) when id is not the last one asked about.
  template <typename Lookup>
  Answer Get(std::string_view id, const Lookup& lookup) {
    if (fHave && SameBytes(id, fId)) return fAnswer;
    fAnswer = lookup(id);
    fId.assign(id);
    fHave = true;
    return fAnswer;
  }

 private:
  std::string fId;
  Answer fAnswer{};
  bool fHave = false;
};

}  // namespace strandelia
