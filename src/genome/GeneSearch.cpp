#include "genome/GeneSearch.h"

#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/Interruption.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

constexpr const char* kColumnLine = "# chromosome\tstart\tend\tstrand\tname";

// Field 5 of a gene line, when it has one.
bool GeneName(std::string_view line, std::string_view& name) {
  std::string_view fields[5];
  if (SplitFirstFields(line, '\t', fields, 5) < 5) return false;
  name = fields[4];
  return true;
}

}  // namespace

bool QuickSearchLines(const LineList& geneLines, const std::string& id,
                      const std::string& colourText, LineList& result) {
  result.Clear();
  result.Add("#" + colourText);
  result.Add(kColumnLine);
  bool found = false;
  std::string_view name;
  for (const std::string& line : geneLines) {
    ThrowIfInterrupted();
    if (GeneName(line, name) && name == id) {
      found = true;
      result.Add(line);
    }
  }
  return found;
}

void ListSearchLines(const LineList& geneLines, LineList& ids, const std::string& colourText,
                     LineList& result) {
  result.Clear();
  result.Add("# " + colourText);
  result.Add(kColumnLine);
  std::string_view name;
  // Found ids are marked and left out of the set at the end, which costs one pass instead of a
  // deletion per id.
  std::vector<bool> found(static_cast<size_t>(ids.Count()));
  // One hashed lookup per gene line, where a search of the sorted set would miss the cache at
  // every step on a long list.
  std::unordered_map<std::string_view, int> setIndex;
  setIndex.reserve(static_cast<size_t>(ids.Count()));
  for (int i = 0; i < ids.Count(); ++i) setIndex.emplace(ids.SortKey(i), i);
  int left = ids.Count();
  for (const std::string& line : geneLines) {
    ThrowIfInterrupted();
    if (left == 0) break;
    if (!GeneName(line, name)) continue;
    const auto entry = setIndex.find(CollationKey(name));
    if (entry == setIndex.end()) continue;
    const int at = entry->second;
    if (found[static_cast<size_t>(at)]) continue;
    result.Add(line);
    found[static_cast<size_t>(at)] = true;
    --left;
  }
  ids.DeleteMarked(found);
  for (const std::string& id : ids) result.Add("# " + id + " was not found!");
}

}  // namespace strandelia
