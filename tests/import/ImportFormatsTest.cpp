/*
 * Holds every entry of the import format table to the other places that name formats: the name and
 * title lookups, detection of a format from a file name, the unknown-format message, the help
 * texts of add-track and new-map, the README table and the file dialog filter. Each test walks
 * ImportFormats() and looks for that entry's name, title or extensions in the other text, so a
 * format added to the table fails here until each of those places shows it too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "base/Fields.h"
#include "import/ImportFormats.h"
#include "import/ImportRun.h"
#include "system/FileIo.h"

namespace strandelia::testing {
namespace {

// Every place that names the import formats reads them from one table; these tests hold the rest
// to it.

// The text without its blanks and line breaks, where help lines may break.
std::string Flat(std::string text) {
  // Both the help text and the listing are flattened before they are compared, so a listing still
  // matches wherever the help text wraps it.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Checks each format's name and title lookups, that it takes at least one kind and has a
// converter, and that each of its extensions is detected in any case and with ".gz" added.
TEST(ImportFormats, EachExtensionNamesItsFormatInAnyCaseAndCompressed) {
  std::map<std::string, std::string_view> owner;
  for (const ImportFormat& format : ImportFormats()) {
    SCOPED_TRACE(format.title);
    EXPECT_EQ(FormatName(format.format), format.name);
    EXPECT_EQ(ImportFormatOf(format.format).title, format.title);
    EXPECT_FALSE(format.kinds.empty());
    EXPECT_NE(format.convert, nullptr);
    for (std::string_view extension : format.extensions) {
      // emplace fails when an earlier format already holds the extension, so an extension shared
      // by two formats is reported with the first owner's title.
      const auto [other, fresh] = owner.emplace(std::string(extension), format.title);
      EXPECT_TRUE(fresh) << extension << " is " << other->second << "'s too";
      // The dot in the folder name checks that the extension is taken from the file name, not from
      // the first dot in the path.
      const std::string name = "dir.x/a." + std::string(extension);
      EXPECT_EQ(InputFormatOf(name), format.format) << name;
      EXPECT_EQ(InputFormatOf("A." + Upper(extension)), format.format);
      EXPECT_EQ(InputFormatOf(name + ".gz"), format.format) << name;
      // The unknown-format message must offer every extension, each with its leading dot.
      EXPECT_NE(UnknownFormatMessage("x").find("." + std::string(extension)), std::string::npos);
    }
  }
  // An unknown extension, or an extension with no dot before it, gives no format.
  EXPECT_EQ(InputFormatOf("a.txt"), std::nullopt);
  EXPECT_EQ(InputFormatOf("bed"), std::nullopt);
}

TEST(ImportFormats, BothHelpTextsNameTheFormatsTheyTake) {
  const std::string addTrack = RunImport({"add-track", "--help"}).out;
  const std::string newMap = RunImport({"new-map", "--help"}).out;
  for (const ImportFormat& format : ImportFormats()) {
    SCOPED_TRACE(format.title);
    // The predicate picks this one format, so listed is the text that format alone adds to a
    // listing.
    const std::string listed =
        ListedFormats([&](const ImportFormat& each) { return each.format == format.format; });
    EXPECT_NE(Flat(addTrack).find(Flat(listed)), std::string::npos) << listed;
    // Compared with the genes flag, the test runs both ways: new-map's help must name each format
    // that reads genes and no other.
    EXPECT_EQ(Flat(newMap).find(Flat(listed)) != std::string::npos, format.genes) << listed;
  }
  for (const std::string& help : {addTrack, newMap}) {
    std::string_view rest = help;
    while (!rest.empty()) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      if (!line.starts_with("usage:")) {
        EXPECT_LE(line.size(), 100u) << line;
      }
      // The last line has no '\n', so find gives npos and line is the whole rest; the min stops
      // the removal at the end.
      rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    }
  }
}

// The README's table of what add-track reads: each format with its title and every extension.
TEST(ImportFormats, TheReadmeTableListsEveryFormat) {
  const std::string readme =
      ReadWholeFile(std::string(STRANDELIA_TEST_DATA) + "/../../README.md", PathForm::AsGiven);
  const size_t table = readme.find("| File | Track |");
  ASSERT_NE(table, std::string::npos);
  // Everything from the table's header row up to the first blank line; with no blank line, substr
  // clamps the count and keeps the rest of the file.
  const std::string rows = readme.substr(table, readme.find("\n\n", table) - table);
  for (const ImportFormat& format : ImportFormats()) {
    SCOPED_TRACE(format.title);
    // Each row gives a title followed by " (".
    EXPECT_NE(rows.find(std::string(format.title) + " ("), std::string::npos);
    for (std::string_view extension : format.extensions) {
      EXPECT_NE(rows.find("`." + std::string(extension) + "`"), std::string::npos) << extension;
    }
  }
}

TEST(ImportFormats, TheFileDialogFilterNamesEveryFileOnce) {
  const std::string filter = TrackFileFilter();
  ASSERT_TRUE(filter.starts_with("Tracks and annotations (")) << filter;
  ASSERT_TRUE(filter.ends_with(");;All files (*)")) << filter;
  // 24 is the length of "Tracks and annotations (", so patterns is the text from there to the
  // first ")".
  const std::string patterns = filter.substr(24, filter.find(')') - 24);
  std::map<std::string_view, int> seen;
  for (std::string_view pattern : SplitWords(patterns)) ++seen[pattern];
  for (const auto& [pattern, times] : seen) EXPECT_EQ(times, 1) << pattern;
  for (const char* pattern : {"*.bed", "*.bed.gz", "*.gff", "*.bb", "*.bam", "*.cram", "*.m8",
                              "*.m8.gz", "*.blast", "*.posn", "*.graph"}) {
    // operator[] inserts a zero count for a pattern that is absent, so a missing pattern fails as
    // 0 rather than being skipped.
    EXPECT_EQ(seen[pattern], 1) << pattern;
  }
  // Binary formats are read only as they are.
  EXPECT_EQ(seen["*.bam.gz"], 0);
  EXPECT_EQ(seen["*.bw.gz"], 0);
}

}  // namespace
}  // namespace strandelia::testing
