#include "genome/ChromosomeNames.h"

#include <algorithm>

#include "base/Fields.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

constexpr int kAmbiguous = -1;

bool HasChrPrefix(std::string_view name) {
  return name.size() > 3 && SameText(name.substr(0, 3), "chr");
}

// "NC_001133" for "NC_001133.9"; the name itself when it ends in no version.
std::string_view WithoutVersion(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return name;
  const std::string_view version = name.substr(dot + 1);
  const bool digits =
      std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? name.substr(0, dot) : name;
}

int Unshared(std::optional<int> number) {
  return number && *number != kAmbiguous ? *number : 0;
}

}  // namespace

ChromosomeNames BuildChromosomeNames(const ChromosomeLookup& chromosomes, const LineList& aliases) {
  ChromosomeNames names;
  for (size_t n = 1; n < chromosomes.ids.size(); ++n) {
    names.AddId(chromosomes.ids[n], static_cast<int>(n));
  }
  names.AddAliases(aliases);
  return names;
}

void ChromosomeNames::AddId(std::string_view id, int number) {
  if (fIds.Find(id)) return;
  fIds.Add(id, number);
  const NameIndex::Claimed claimed = fNames.Claim(id, number);
  if (!claimed.added && claimed.value != number) claimed.value = kAmbiguous;
}

void ChromosomeNames::AddAliases(const LineList& aliases) {
  for (const std::string& line : aliases) {
    const std::vector<std::string_view> names = SplitFields(line, '\t');
    // The id as the table has it, where nothing is trimmed.
    const int number = NumberOfId(names.front());
    if (number == 0) continue;
    for (size_t i = 1; i < names.size(); ++i) AddAlias(Trim(names[i]), number);
  }
}

AliasOutcome ChromosomeNames::AddAlias(std::string_view name, int number) {
  if (name.empty()) return AliasOutcome::Empty;
  if (const int id = NumberOfId(name)) {
    return id == number ? AliasOutcome::OwnId : AliasOutcome::OtherId;
  }
  const NameIndex::Claimed claimed = fNames.Claim(name, number);
  if (claimed.added) return AliasOutcome::Added;
  if (claimed.value == number) return AliasOutcome::Repeated;
  claimed.value = kAmbiguous;
  return AliasOutcome::Shared;
}

void ChromosomeNames::Reserve(size_t aliases, size_t bytes) {
  fNames.Reserve(aliases, bytes);
}

int ChromosomeNames::NumberOfId(std::string_view id) const {
  return fIds.Find(id).value_or(0);
}

int ChromosomeNames::NumberOf(std::string_view name) const {
  if (const int number = NumberOfAsWritten(name)) return number;
  const std::string_view unversioned = WithoutVersion(name);
  return unversioned.size() < name.size() ? NumberOfAsWritten(unversioned) : 0;
}

int ChromosomeNames::NumberOfAsWritten(std::string_view name) const {
  if (const std::optional<int> id = fIds.Find(name)) return *id;
  if (const std::optional<int> known = fNames.Find(name)) return Unshared(known);
  // A name not known as written may be known with a "chr" prefix or without one. The form
  // without is known only as written when it has no prefix of its own: "chrchr1" is not "chr1".
  if (HasChrPrefix(name)) {
    const std::string_view bare = name.substr(3);
    return HasChrPrefix(bare) ? 0 : Unshared(fNames.Find(bare));
  }
  return name.empty() ? 0 : Unshared(fNames.Find("chr" + std::string(name)));
}

}  // namespace strandelia
