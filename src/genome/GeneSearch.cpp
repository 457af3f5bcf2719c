#include "genome/GeneSearch.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/Interruption.h"
#include "base/TextCase.h"
#include "genome/GeneNames.h"

namespace strandelia {
namespace {

constexpr const char* kColumnLine = "# chromosome\tstart\tend\tstrand\tname";

// Whether a line has the five fields of a gene line.
bool HasGeneFields(std::string_view line) {
  std::string_view fields[5];
  return SplitFirstFields(line, '\t', fields, 5) == 5;
}

}  // namespace

bool QuickSearchLines(const LineList& geneLines, const std::string& id,
                      const std::string& colourText, LineList& result) {
  result.Clear();
  result.Add("#" + colourText);
  result.Add(kColumnLine);
  bool found = false;
  const std::string_view wanted = Trim(id);
  for (const std::string& line : geneLines) {
    ThrowIfInterrupted();
    if (HasGeneFields(line) && GeneGoesBy(line, wanted)) {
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
    if (!HasGeneFields(line)) continue;
    // A line is written once, for the first of its names still wanted, and finds them all.
    bool wanted = false;
    std::string_view previous;
    ForEachGeneName(line, [&](std::string_view name) {
      // Most genes' Name repeats their id: its key is not worth making twice.
      if (name == previous) return;
      previous = name;
      const auto entry = setIndex.find(CollationKey(name));
      if (entry == setIndex.end() || found[static_cast<size_t>(entry->second)]) return;
      found[static_cast<size_t>(entry->second)] = true;
      --left;
      wanted = true;
    });
    if (wanted) result.Add(line);
  }
  ids.DeleteMarked(found);
  for (const std::string& id : ids) result.Add("# " + id + " was not found!");
}

std::string ListSearchSummary(int wanted, const LineList& notFound) {
  constexpr int kNamed = 20;
  const int missing = notFound.Count();
  std::string text = std::to_string(wanted - missing) + " of " + Counted(wanted, "id", "ids") +
                     (wanted - missing == 1 ? " was" : " were") + " found.";
  if (missing == 0) return text;
  text += " Not found: ";
  for (int i = 0; i < std::min(missing, kNamed); ++i) {
    text += (i > 0 ? ", " : "") + notFound[i];
  }
  if (missing > kNamed) text += ", and " + std::to_string(missing - kNamed) + " more";
  return text + ".";
}

}  // namespace strandelia
