// Names are found ignoring case, the first value added is kept, and a value set or claimed is
// the one found: as a map of case folds would hold them, through every growth of the table.
#include "base/NameIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/TextCase.h"

namespace strandelia {
namespace {

TEST(NameIndex, HoldsWhatAMapOfCaseFoldsHolds) {
  std::mt19937 random(3);
  const std::vector<std::string> pieces = {
      "a",        "A",        "chr",      "CHR",      "1",    "_",
      "\xC3\xA9", "\xC3\x89", "\xCE\xA3", "\xCF\x82", "\xFF", std::string(300, 'x')};
  const auto name = [&] {
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < count; ++i) {
      text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
    }
    return text;
  };
  NameIndex index;
  std::map<std::string, int> expected;
  for (int step = 0; step < 60000; ++step) {
    const std::string text = name();
    const int value = step;
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
      case 0:
        index.Set(text, value);
        expected[FoldCase(text)] = value;
        break;
      case 1: {
        const NameIndex::Claimed claimed = index.Claim(text, value);
        const auto [at, added] = expected.try_emplace(FoldCase(text), value);
        ASSERT_EQ(claimed.added, added) << text;
        ASSERT_EQ(claimed.value, at->second) << text;
        break;
      }
      case 2:
        if (step % 20000 == 2) {
          index.Clear();
          expected.clear();
        } else {
          index.Reserve(100, 1000);
        }
        break;
      case 3:
      case 4:
        index.Add(text, value);
        expected.try_emplace(FoldCase(text), value);
        break;
      default: {
        const auto at = expected.find(FoldCase(text));
        ASSERT_EQ(index.Find(text),
                  at == expected.end() ? std::nullopt : std::optional<int>(at->second))
            << text;
      }
    }
    ASSERT_EQ(index.Count(), expected.size());
  }
}

}  // namespace
}  // namespace strandelia
