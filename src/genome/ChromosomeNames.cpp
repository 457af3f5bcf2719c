#include "genome/ChromosomeNames.h"

#include "base/Fields.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

constexpr int kAmbiguous = -1;

std::string_view WithoutChr(std::string_view name) {
  const bool prefixed = name.size() > 3 && SameText(name.substr(0, 3), "chr");
  return prefixed ? name.substr(3) : name;
}

}  // namespace

void ChromosomeNames::Build(const ChromosomeLookup& chromosomes, const LineList& aliases) {
  fNames.Clear();
  fBare.Clear();
  for (size_t n = 1; n < chromosomes.ids.size(); ++n) Add(chromosomes.ids[n], static_cast<int>(n));
  for (const std::string& line : aliases) {
    const std::vector<std::string_view> names = SplitFields(line, '\t');
    const int number = chromosomes.NumberOf(names.front());
    if (number == 0) continue;
    for (size_t i = 1; i < names.size(); ++i) {
      if (!Trim(names[i]).empty()) Add(Trim(names[i]), number);
    }
  }
}

void ChromosomeNames::Add(std::string_view name, int number) {
  fNames.Add(name, number);
  const std::string_view bare = WithoutChr(name);
  const std::optional<int> known = fBare.Find(bare);
  if (!known) {
    fBare.Add(bare, number);
  } else if (*known != number) {
    fBare.Set(bare, kAmbiguous);
  }
}

int ChromosomeNames::NumberOf(std::string_view name) const {
  if (const std::optional<int> exact = fNames.Find(name)) return *exact;
  const std::optional<int> bare = fBare.Find(WithoutChr(name));
  return bare && *bare != kAmbiguous ? *bare : 0;
}

}  // namespace strandelia
