/*
 * Holds the ID list dialog's search step and the two gene searches it feeds. Gene lines are
 * tab-separated, with the gene name in field 5. The quick search keeps every line naming one id
 * exactly. The list search keeps the first line for each id in the dialog's set, matched through
 * collation keys, and leaves only the unfound ids in the set. Both searches write the result from
 * scratch: a colour comment, the column header, then the lines.
 */
#include "dialogs/fidlist.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <unordered_map>
#include <vector>

#include "text/Fields.h"
#include "text/Interruption.h"
#include "text/TextCase.h"

namespace strandelia {
namespace {

constexpr const char* kColumnLine = "# chromosome\tstart\tend\tstrand\tname";

// Field 5 of a gene line, when it has one.
bool GeneName(std::string_view line, std::string_view& name) {
  // Only five fields are asked for, so a longer line still succeeds:
  // "chr1\t100\t200\t+\tfg00001\textra" gives the name "fg00001".
  std::string_view fields[5];
  if (SplitFirstFields(line, '\t', fields, 5) < 5) return false;
  name = fields[4];
  return true;
}

}  // namespace

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // Walks code points, not bytes, so a multi-byte digit such as an Arabic-Indic digit counts as
  // one digit.
  for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
    if (u_charType(unicode.char32At(i)) != U_DECIMAL_DIGIT_NUMBER) return false;
  }
  return true;
}

void TFIDs::FormCreate() {
  fsl.Clear();
}

void TFIDs::btnSearchClick() {
  fsl.Clear();
  fcolor = ColorBox1;
  fname = edName;
  std::vector<std::string> tokens;
  for (const std::string& raw : red) {
    ThrowIfInterrupted();
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    size_t start = 0;
    // Same splitting as the model's Search: each token ends at a tab, a space or the line's end,
    // and start steps past that separator until it passes the end.
    while (start <= line.size()) {
      const size_t end = std::min(line.find_first_of("\t ", start), line.size());
      const std::string_view token = line.substr(start, end - start);
      if (token.size() >= 2 && !IsAllDigits(token)) tokens.emplace_back(token);
      start = end + 1;
    }
  }
  fsl.AddAll(std::move(tokens));
  fSearched = true;
  Close();
}

bool QuickSearchLines(const LineList& fslGenes, const std::string& id,
                      const std::string& colourText, LineList& fsl) {
  fsl.Clear();
  fsl.Add("#" + colourText);
  fsl.Add(kColumnLine);
  bool found = false;
  std::string_view name;
  // Every matching line is kept, so an id that appears on several gene lines gives several result
  // lines.
  for (const std::string& line : fslGenes) {
    ThrowIfInterrupted();
    if (GeneName(line, name) && name == id) {
      found = true;
      fsl.Add(line);
    }
  }
  return found;
}

void ListSearchLines(const LineList& fslGenes, LineList& ids, const std::string& colourText,
                     LineList& fsl) {
  fsl.Clear();
  fsl.Add("# " + colourText);
  fsl.Add(kColumnLine);
  std::string_view name;
  // Found ids are marked and left out of the set at the end, which costs one pass instead of a
  // deletion per id.
  std::vector<bool> found(static_cast<size_t>(ids.Count()));
  // One hashed lookup per gene line, where a search of the sorted set would miss the cache at
  // every step on a long list.
  std::unordered_map<std::string_view, int> setIndex;
  setIndex.reserve(static_cast<size_t>(ids.Count()));
  // Maps each id's sort key to its index, so a name's collation key finds its id whatever its
  // case.
  for (int i = 0; i < ids.Count(); ++i) setIndex.emplace(ids.SortKey(i), i);
  int left = ids.Count();
  for (const std::string& line : fslGenes) {
    ThrowIfInterrupted();
    // Stops reading gene lines once every id has been found.
    if (left == 0) break;
    if (!GeneName(line, name)) continue;
    const auto entry = setIndex.find(CollationKey(name));
    if (entry == setIndex.end()) continue;
    const int at = entry->second;
    // A later gene line for an id already found is skipped, so only the first line per id is kept.
    if (found[static_cast<size_t>(at)]) continue;
    fsl.Add(line);
    found[static_cast<size_t>(at)] = true;
    --left;
  }
  // Drops the found ids, so the loop below lists only the ids that were not found and the caller's
  // set keeps only those.
  ids.DeleteMarked(found);
  for (const std::string& id : ids) fsl.Add("# " + id + " was not found!");
}

}  // namespace strandelia
