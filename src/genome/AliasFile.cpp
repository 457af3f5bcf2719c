/*
 * Adds chromosome aliases from a file or text to ChromosomeNames and says their clashes in one
 * warning. A source replays the lines through ForEachAlias: AddAliases runs it once to add every
 * alias, then for each named clash Described runs it again, through EarlierLine, to find the line
 * the clash repeats. AddAliasFile streams the file, restoring the names and running again as
 * Windows-1252 when it is not UTF-8; AddAliasText replays a text already in memory.
 */
#include "genome/AliasFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "base/Encoding.h"
#include "base/Format.h"
#include "base/UserError.h"
#include "base/Warnings.h"
#include "system/LineStream.h"

namespace strandelia {
namespace {

// So many clashes are named; the rest are counted.
constexpr size_t kNamedClashes = 5;

struct Clash {
  std::string alias;
  std::string id;
  int line;
  AliasOutcome outcome;
};

// The lines of an aliases text, or of the file, which is read again.
using AliasSource =
    std::function<void(const std::function<bool(int, std::string_view, std::string_view)>& take)>;

// The line before clash's that gave its alias to a chromosome, another one's unless repeated.
int EarlierLine(const AliasSource& source, const Clash& clash, const ChromosomeNames& names) {
  // Stays 0 when no earlier line gave the alias.
  int found = 0;
  const int number = names.NumberOfId(clash.id);
  source([&](int line, std::string_view id, std::string_view alias) {
    if (line >= clash.line) return false;
    const int other = names.NumberOfId(id);
    // A Repeated clash looks for the line that gave the alias to the same chromosome, a Shared one
    // for a line that gave it to another; lines whose id is unknown are ignored.
    if (other != 0 && SameText(alias, clash.alias) &&
        (other == number) == (clash.outcome == AliasOutcome::Repeated)) {
      found = line;
      return false;
    }
    return true;
  });
  return found;
}

std::string Described(const AliasSource& source, const Clash& clash, const ChromosomeNames& names) {
  const std::string alias = "\"" + clash.alias + "\"";
  switch (clash.outcome) {
    case AliasOutcome::Repeated:
      return Format("%s is given to %s twice, on lines %d and %d", alias.c_str(), clash.id.c_str(),
                    EarlierLine(source, clash, names), clash.line);
    case AliasOutcome::Shared:
      return Format(
          "%s is given to another chromosome on line %d and to %s on line %d, so it "
          "names neither",
          alias.c_str(), EarlierLine(source, clash, names), clash.id.c_str(), clash.line);
    // Only Repeated, Shared and OtherId are recorded, so this case is OtherId.
    default:
      return Format("%s, given to %s on line %d, is another chromosome's id, which it stays",
                    alias.c_str(), clash.id.c_str(), clash.line);
  }
}

// Adds the aliases source gives, and says the clashes among them.
void AddAliases(const AliasSource& source, const std::string& path, ChromosomeNames& names) {
  std::vector<Clash> clashes;
  size_t count = 0;
  int idLine = 0;
  int number = 0;
  source([&](int line, std::string_view id, std::string_view alias) {
    // take is called once per alias of a line, so the line's id is looked up only on its first
    // alias.
    if (line != idLine) {
      idLine = line;
      number = names.NumberOfId(id);
    }
    // Lines whose first field is no known id are passed over, with no warning.
    if (number == 0) return true;
    const AliasOutcome outcome = names.AddAlias(alias, number);
    if (outcome == AliasOutcome::Repeated || outcome == AliasOutcome::Shared ||
        outcome == AliasOutcome::OtherId) {
      // count goes on past the named clashes, for the "and N more" at the end.
      if (++count <= kNamedClashes) {
        clashes.push_back(Clash{std::string(alias), std::string(id), line, outcome});
      }
    }
    return true;
  });
  if (count == 0) return;
  std::string message = "The chromosome aliases in \"" + path + "\" give names more than once: ";
  for (size_t i = 0; i < clashes.size(); ++i) {
    if (i > 0) message += "; ";
    // Each named clash rereads the source up to its line, so the warning costs at most five more
    // passes.
    message += Described(source, clashes[i], names);
  }
  if (count > clashes.size()) message += Format("; and %zu more", count - clashes.size());
  WarnOnce(message);
}

bool Exists(const std::string& path, PathForm form) {
  std::error_code error;
  // symlink_status counts a link as present even when its target is missing; a failure gives false
  // through error instead of throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path, form), error));
}

void WarnUnread(const UserError& problem) {
  WarnOnce(std::string(problem.what()) +
           ". The chromosomes go by their ids alone, with or without \"chr\"");
}

// How many names the file may give and their bytes, to make room for them at once.
void MakeRoom(const std::string& path, PathForm form, ChromosomeNames& names) {
  InputFile file(path, form);
  // Each alias follows a tab, so counting tabs in 1 MiB chunks bounds the aliases without
  // splitting lines.
  std::vector<char> chunk(size_t{1} << 20);
  size_t tabs = 0;
  for (size_t read; (read = file.ReadChunk(chunk.data(), chunk.size())) > 0;) {
    tabs += static_cast<size_t>(std::count(chunk.begin(), chunk.begin() + read, '\t'));
  }
  names.Reserve(tabs, static_cast<size_t>(file.Size()));
}

}  // namespace

std::optional<std::string> ReadAliasFile(const std::string& path, PathForm form) {
  if (!Exists(path, form)) return std::nullopt;
  std::string text;
  try {
    text = ReadWholeFile(path, form);
  } catch (const UserError& problem) {
    WarnUnread(problem);
    return std::nullopt;
  }
  TextEncoding encoding;
  DecodeTextInPlace(text, encoding);
  return text;
}

void AddAliasFile(const std::string& path, PathForm form, ChromosomeNames& names) {
  if (!Exists(path, form)) return;
  // Read as it streams by, a line at a time: a file of a million lines is never held whole.
  const ChromosomeNames idsAlone = names;
  LineStream::Reading reading = LineStream::Reading::Detect;
  // reading is captured by reference, so once it is switched every later replay, EarlierLine's
  // included, reads as Windows-1252.
  const AliasSource file = [&](const auto& take) {
    LineStream lines(path, reading, form);
    ForEachAlias(lines, take);
    lines.Drain();
  };
  try {
    MakeRoom(path, form, names);
    try {
      AddAliases(file, path, names);
    } catch (const LineStream::NotUtf8&) {
      // The UTF-8 pass may have added some aliases already, so they are dropped before the second
      // pass.
      names = idsAlone;
      reading = LineStream::Reading::Windows1252;
      AddAliases(file, path, names);
    }
  } catch (const UserError& problem) {
    // Any UserError, from either pass or from MakeRoom, leaves the ids alone.
    names = idsAlone;
    WarnUnread(problem);
  }
}

void AddAliasText(std::string_view text, const std::string& path, ChromosomeNames& names) {
  AddAliases(
      [&](const auto& take) {
        LineReader lines(text);
        ForEachAlias(lines, take);
      },
      path, names);
}

}  // namespace strandelia
