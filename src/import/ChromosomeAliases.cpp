#include "import/ChromosomeAliases.h"

#include <algorithm>
#include <map>

#include "base/Fields.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

constexpr size_t kLongestAlias = 200;

bool IsDigitOrUnderscore(char c) {
  return (c >= '0' && c <= '9') || c == '_';
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// A word without digits names a chromosome only as a short capital name ("I", "XVI", "MT"); the
// other words are the description's ("Saccharomyces", "complete", "first").
bool IsShortCapitalName(std::string_view word) {
  if (word.size() > 4 || !std::all_of(word.begin(), word.end(), IsUpper)) return false;
  for (std::string_view common : {"DNA", "RNA", "REF"}) {
    if (word == common) return false;
  }
  return true;
}

// The name a header word gives, without the punctuation around it; empty for a word that is no
// name. "chromosome=I" gives "I".
std::string_view NameInWord(std::string_view word) {
  while (!word.empty() && std::string_view("([{\"'").find(word.front()) != std::string_view::npos) {
    word.remove_prefix(1);
  }
  while (!word.empty() &&
         std::string_view(")]}\"',;.").find(word.back()) != std::string_view::npos) {
    word.remove_suffix(1);
  }
  if (const size_t equals = word.find('='); equals != std::string_view::npos) {
    return SameText(word.substr(0, equals), "chromosome") ? word.substr(equals + 1) : "";
  }
  // A colon would read as a locus; a bar joins the fields of an old-style id.
  if (word.find_first_of(":|") != std::string_view::npos) return {};
  const bool coded = std::any_of(word.begin(), word.end(), IsDigitOrUnderscore);
  return coded || IsShortCapitalName(word) ? word : "";
}

// A name a track row can carry as its chromosome and a line of _data/aliases holds as it is:
// accessions and chromosome names are printable ASCII, and other bytes would be read back in
// another encoding.
bool CanBeAlias(std::string_view name) {
  const bool printable =
      std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7F && c != '='; });
  return printable && !name.empty() && name.size() <= kLongestAlias && name[0] != '#';
}

}  // namespace

ChromosomeAliases::ChromosomeAliases(const MapChromosomes& chromosomes)
    : fChromosomes(chromosomes), fAliases(static_cast<size_t>(chromosomes.Count())) {
  for (int number = 1; number <= chromosomes.Count(); ++number) {
    fNames.AddId(chromosomes.IdOf(number), number);
  }
}

void ChromosomeAliases::AddHeaderWords(std::string_view id, std::string_view header) {
  const int number = fChromosomes.NumberOf(id);
  if (number == 0) return;
  const std::vector<std::string_view> words = SplitWords(header);
  for (size_t i = 1; i < words.size(); ++i) Add(number, NameInWord(words[i]));
}

void ChromosomeAliases::AddNotes(const SequenceNotes& notes) {
  std::multimap<int64_t, int> byLength;
  for (int number = 1; number <= fChromosomes.Count(); ++number) {
    byLength.emplace(fChromosomes.LengthOf(number), number);
  }
  for (const auto& [sequence, length] : notes.lengths) {
    if (fNames.NumberOf(sequence) != 0 || byLength.count(length) != 1) continue;
    Add(byLength.find(length)->second, sequence);
  }
  for (const SequenceNotes::OtherName& other : notes.otherNames) {
    const int number = fNames.NumberOf(other.sequence);
    // A feature of another length stands for another assembly's sequence.
    if (number != 0 && other.end == fChromosomes.LengthOf(number)) Add(number, other.name);
  }
}

void ChromosomeAliases::Add(int number, std::string_view name) {
  if (!CanBeAlias(name)) return;
  std::vector<std::string>& aliases = fAliases[static_cast<size_t>(number - 1)];
  const bool known = std::any_of(aliases.begin(), aliases.end(), [name](const std::string& alias) {
    return SameText(alias, name);
  });
  if (known) return;
  aliases.emplace_back(name);
  fNames.AddAlias(name, number);
}

LineList ChromosomeAliases::Lines() const {
  LineList lines;
  for (int number = 1; number <= fChromosomes.Count(); ++number) {
    std::string line = fChromosomes.IdOf(number);
    for (const std::string& alias : fAliases[static_cast<size_t>(number - 1)]) {
      if (fNames.NumberOf(alias) == number) line += "\t" + alias;
    }
    if (line.size() > fChromosomes.IdOf(number).size()) lines.Add(line);
  }
  return lines;
}

}  // namespace strandelia
