#include "genome/ChromosomeNames.h"

#include <algorithm>

#include "base/Fields.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

constexpr int kAmbiguous = -1;

std::string_view WithoutChr(std::string_view name) {
  const bool prefixed = name.size() > 3 && SameText(name.substr(0, 3), "chr");
  return prefixed ? name.substr(3) : name;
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

// Records number under name, or marks the name as shared when another chromosome has it.
void Claim(NameIndex& index, std::string_view name, int number) {
  const std::optional<int> known = index.Find(name);
  if (!known) {
    index.Add(name, number);
  } else if (*known != number) {
    index.Set(name, kAmbiguous);
  }
}

int Unshared(std::optional<int> number) {
  return number && *number != kAmbiguous ? *number : 0;
}

}  // namespace

void ChromosomeNames::Build(const ChromosomeLookup& chromosomes, const LineList& aliases) {
  fIds.Clear();
  fNames.Clear();
  fBare.Clear();
  for (size_t n = 1; n < chromosomes.ids.size(); ++n) {
    AddId(chromosomes.ids[n], static_cast<int>(n));
  }
  AddAliases(aliases);
}

void ChromosomeNames::AddId(std::string_view id, int number) {
  if (fIds.Find(id)) return;
  fIds.Add(id, number);
  AddName(id, number);
}

void ChromosomeNames::AddAliases(const LineList& aliases) {
  for (const std::string& line : aliases) {
    const std::vector<std::string_view> names = SplitFields(line, '\t');
    // The id as the table has it, where nothing is trimmed.
    const std::optional<int> number = fIds.Find(names.front());
    if (!number) continue;
    for (size_t i = 1; i < names.size(); ++i) AddAlias(Trim(names[i]), *number);
  }
}

void ChromosomeNames::AddAlias(std::string_view name, int number) {
  // Another chromosome's id stays that chromosome's.
  if (!name.empty() && !fIds.Find(name)) AddName(name, number);
}

void ChromosomeNames::AddName(std::string_view name, int number) {
  Claim(fNames, name, number);
  Claim(fBare, WithoutChr(name), number);
}

int ChromosomeNames::NumberOf(std::string_view name) const {
  if (const int number = NumberOfAsWritten(name)) return number;
  const std::string_view unversioned = WithoutVersion(name);
  return unversioned.size() < name.size() ? NumberOfAsWritten(unversioned) : 0;
}

int ChromosomeNames::NumberOfAsWritten(std::string_view name) const {
  if (const std::optional<int> id = fIds.Find(name)) return *id;
  if (const std::optional<int> alias = fNames.Find(name)) return Unshared(alias);
  return Unshared(fBare.Find(WithoutChr(name)));
}

}  // namespace strandelia
