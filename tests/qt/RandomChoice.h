#pragma once

#include <QString>
#include <random>
#include <string>
#include <vector>

namespace strandelia::testing {

// Choices drawn from a generator its owner seeds, so that a seed makes the same choices again.
class RandomChoice {
 public:
  explicit RandomChoice(std::mt19937_64& random) : fRandom(random) {}

  // A number from low to high, both included.
  int between(int low, int high) const {
    return std::uniform_int_distribution<int>(low, high)(fRandom);
  }
  // A number from 0 to count - 1.
  template <typename Count>
  int below(Count count) const {
    return between(0, static_cast<int>(count) - 1);
  }
  // True with the given probability.
  bool chance(double probability) const {
    return std::uniform_real_distribution<double>(0, 1)(fRandom) < probability;
  }
  // One of the texts, as the window shows text.
  QString anyOf(const std::vector<std::string>& choices) const {
    return QString::fromStdString(choices[static_cast<size_t>(below(choices.size()))]);
  }
  // One of the items, each as likely as its weight.
  template <typename Item, size_t count>
  const Item& byWeight(const Item (&items)[count]) const {
    int total = 0;
    for (const Item& item : items) total += item.weight;
    int chosen = below(total);
    for (const Item& item : items) {
      if ((chosen -= item.weight) < 0) return item;
    }
    return items[count - 1];
  }
  // One of the array's elements.
  template <typename T, size_t count>
  const T& oneOf(const T (&choices)[count]) const {
    return choices[below(count)];
  }

 private:
  std::mt19937_64& fRandom;
};

}  // namespace strandelia::testing
