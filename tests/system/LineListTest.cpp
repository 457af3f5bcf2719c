/*
 * Tests the line list. Loading picks an encoding by byte-order mark, then by whether the bytes are
 * valid UTF-8, and otherwise takes Windows-1252; it cuts lines at CR, LF or CRLF and stops at the
 * first NUL. Saving writes CRLF after every line in the loaded encoding and replaces the file
 * whole. Lookups by whole text and by name=value ignore case, and a sorted list keeps locale order
 * and drops lines that differ only in case. Bad indexes throw a UserError and leave the list as it
 * was.
 */
#include "system/LineList.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/UserError.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::TempFolder;
using Lines = std::vector<std::string>;

// The message of the UserError that action throws, or a marker when it throws none.
std::string UserErrorOf(const std::function<void()>& action) {
  // Only UserError is caught; any other exception propagates and fails the test instead of
  // becoming the marker.
  try {
    action();
  } catch (const UserError& error) {
    return error.what();
  }
  return "<no UserError>";
}

// Each call overwrites the same in.txt, so the cases of one loop reuse a single file.
LineList LoadBytes(const TempFolder& folder, const std::string& bytes) {
  folder.Write("in.txt", bytes);
  LineList list;
  list.LoadFromFile(folder.Path() + "in.txt");
  return list;
}

// Adding lines one at a time gives a list that was never loaded, which the save tests rely on for
// its default encoding.
LineList ListOf(const Lines& lines) {
  LineList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

TEST(LineList, LoadDecodesByMarkThenUtf8ThenWindows1252) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
    TextEncoding encoding;
  };
  // Cases holding NUL bytes give an explicit length, because building a string from a bare literal
  // would stop at the first NUL.
  const Case cases[] = {
      {"utf8 mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\nb",
       {"caf\xC3\xA9", "b"},
       TextEncoding::Utf8Bom},
      {"utf16 le mark",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xE9\0=\0\xAC\x20\x3D\xD8\x00\xDE",
                   18),
       {"a", "\xC3\xA9=\xE2\x82\xAC\xF0\x9F\x98\x80"},
       TextEncoding::Utf16LeBom},
      {"utf16 be mark",
       std::string("\xFE\xFF\0a\0\n\0\xE9", 8),
       {"a", "\xC3\xA9"},
       TextEncoding::Utf16BeBom},
      {"plain ascii", "a\nb\n", {"a", "b"}, TextEncoding::Utf8},
      {"valid utf8",
       "\xC3\x84pfel \xE2\x82\xAC\n",
       {"\xC3\x84pfel \xE2\x82\xAC"},
       TextEncoding::Utf8},
      {"invalid utf8 is windows-1252",
       "caf\xE9 \x80 \x9F\n",
       {"caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8"},
       TextEncoding::Windows1252},
      {"truncated utf8 sequence", "ab\xC3", {"ab\xC3\x83"}, TextEncoding::Windows1252},
      {"nul in utf16 ends the text",
       std::string("\xFF\xFE"
                   "a\0\0\0b\0",
                   8),
       {"a"},
       TextEncoding::Utf16LeBom},
  };
  // One folder serves every case, and SCOPED_TRACE names the failing case.
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineList list = LoadBytes(folder, c.bytes);
    EXPECT_EQ(list.Lines(), c.lines);
    EXPECT_EQ(list.Encoding(), c.encoding);
  }
}

TEST(LineList, LoadCutsAtEveryKindOfLineBreak) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  // A CR pairs only with a directly following LF, so LF then CR, or CR then CRLF, make an extra
  // empty line; a final break adds no trailing empty line, and a leading NUL leaves no lines at
  // all.
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lone cr", "a\rb\r", {"a", "b"}},
      {"lone lf", "a\nb\n", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"no final break", "a\r\nb", {"a", "b"}},
      {"empty line before final break", "a\r\n\r\n", {"a", ""}},
      {"lf then cr are two breaks", "a\n\rb", {"a", "", "b"}},
      {"cr cr lf", "a\r\r\nb", {"a", "", "b"}},
      {"only a break", "\r\n", {""}},
      {"empty file", "", {}},
      {"nul ends the text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {"leading nul", std::string("\0abc", 4), {}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadBytes(folder, c.bytes).Lines(), c.lines);
  }
}

// Every saved line ends in CRLF, even the last and even when the loaded text used lone CR or LF or
// had no final break; only the encoding, mark included, carries over from the load.
TEST(LineList, SaveUsesCrLfAndTheLoadedEncoding) {
  struct Case {
    const char* name;
    std::string loaded;
    std::string saved;
  };
  const Case cases[] = {
      {"utf8 mark", "\xEF\xBB\xBF\xC3\xA9\nb", "\xEF\xBB\xBF\xC3\xA9\r\nb\r\n"},
      {"utf16 le",
       std::string("\xFF\xFE"
                   "a\0\n\0\x3D\xD8\x00\xDE",
                   10),
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\x3D\xD8\x00\xDE\r\0\n\0",
                   16)},
      {"utf16 be", std::string("\xFE\xFF\0a\0\r\0\xE9", 8),
       std::string("\xFE\xFF\0a\0\r\0\n\0\xE9\0\r\0\n", 14)},
      {"utf8", "\xC3\xA9\rb\r\n", "\xC3\xA9\r\nb\r\n"},
      {"windows-1252", "\xE9\x80\x81\n\xFF", "\xE9\x80\x81\r\n\xFF\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineList list = LoadBytes(folder, c.loaded);
    list.SaveToFile(folder.Path() + "out.txt");
    EXPECT_EQ(folder.Read("out.txt"), c.saved);
    // Reloading the saved file gives the same lines and encoding back.
    const LineList again = LoadBytes(folder, c.saved);
    EXPECT_EQ(again.Lines(), list.Lines());
    EXPECT_EQ(again.Encoding(), list.Encoding());
  }
}

// Lines added after a Windows-1252 load are saved in Windows-1252 too: a character that has a byte
// there is written as that byte, and each one it lacks, even a four-byte sequence, becomes a
// single "?".
TEST(LineList, Windows1252SaveMarksCharactersItCannotHold) {
  TempFolder folder;
  LineList list = LoadBytes(folder, "\xE9\n");
  list.Add("\xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80");
  list.SaveToFile(folder.Path() + "out.txt");
  EXPECT_EQ(folder.Read("out.txt"), "\xE9\r\n\x80 ? ?\r\n");
}

// A list that was never loaded saves as UTF-8 without a mark, and an empty list writes an empty
// file, not a lone break.
TEST(LineList, NeverLoadedListSavesUtf8WithoutMark) {
  TempFolder folder;
  LineList list = ListOf({"\xC3\xA9", "", "b"});
  list.SaveToFile(folder.Path() + "out.txt");
  EXPECT_EQ(folder.Read("out.txt"), "\xC3\xA9\r\n\r\nb\r\n");

  LineList().SaveToFile(folder.Path() + "empty.txt");
  EXPECT_EQ(folder.Read("empty.txt"), "");
}

// The shorter new content must leave no tail of the older file, and no other entry may remain in
// the folder.
TEST(LineList, SaveReplacesTheFileAndLeavesNothingElse) {
  TempFolder folder;
  folder.Write("out.txt", "an older and much longer content\r\nsecond\r\nthird\r\n");
  ListOf({"new"}).SaveToFile(folder.Path() + "out.txt");
  EXPECT_EQ(folder.Read("out.txt"), "new\r\n");

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"out.txt"});
}

// Backslashes in a given path act as folder separators, so both saving and loading reach
// sub/out.txt.
TEST(LineList, PathsWithBackslashesReachTheNativeFile) {
  TempFolder folder;
  folder.MakeFolder("sub");
  ListOf({"x"}).SaveToFile(folder.Path() + "sub\\out.txt");
  EXPECT_EQ(folder.Read("sub/out.txt"), "x\r\n");

  LineList list;
  list.LoadFromFile(folder.Path() + "sub\\out.txt");
  EXPECT_EQ(list.Lines(), Lines{"x"});
}

// The message quotes the path, then adds the system text for the errno. A failed save must not
// create the missing folder, and a failed load keeps the lines the list already held.
TEST(LineList, FileErrorsNameThePathAndTheReason) {
  TempFolder folder;
  const std::string missingFolder = folder.Path() + "missing/out.txt";
  EXPECT_EQ(UserErrorOf([&] { ListOf({"x"}).SaveToFile(missingFolder); }),
            "Cannot create file \"" + missingFolder + "\". " + std::strerror(ENOENT));
  EXPECT_FALSE(folder.Exists("missing"));

  const std::string missingFile = folder.Path() + "absent.txt";
  LineList list = ListOf({"kept"});
  EXPECT_EQ(UserErrorOf([&] { list.LoadFromFile(missingFile); }),
            "Cannot open file \"" + missingFile + "\". " + std::strerror(ENOENT));
  EXPECT_EQ(list.Lines(), Lines{"kept"});
}

// Only whole lines match, in any case and including non-ASCII letters; prefixes, extensions and
// the empty string give -1, and of the lines equal apart from case the first wins, so BETA at 3 is
// never reached.
TEST(LineList, IndexOfIgnoresCase) {
  const LineList list = ListOf({"Alpha", "beta", "\xC3\x84rger", "BETA", "\xC3\x84"});
  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {
      {"alpha", 0}, {"ALPHA", 0},   {"Beta", 1}, {"\xC3\xA4rger", 2}, {"\xC3\xA4", 4},
      {"alph", -1}, {"alphab", -1}, {"", -1},    {"Arger", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(list.IndexOf(c.text), c.index);
  }
}

// ValueOf and IndexOfName are checked with the same name so that a hit and its index agree; a miss
// gives an empty value and -1.
TEST(LineList, NameValueLookup) {
  const LineList list =
      ListOf({"novalue", "=empty name", "Chr1=5000", "chr1=6000", "x=a=b", "chr2=", "spaced =1"});
  struct Case {
    const char* name;
    const char* value;
    int index;
  };
  const Case cases[] = {
      {"CHR1", "5000", 2},    // the first line of that name wins
      {"x", "a=b", 4},        // the value runs from the first "="
      {"chr2", "", 5},        // carried with an empty value
      {"", "empty name", 1},  // a line without "=" has no name to match
      {"novalue", "", -1},    // nor is its text a name
      {"spaced", "", -1},     // names are not trimmed
      {"spaced ", "1", 6},   {"missing", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.ValueOf(c.name), c.value);
    EXPECT_EQ(list.IndexOfName(c.name), c.index);
  }
}

TEST(LineList, SortedListKeepsLocaleOrderWithoutCaseDuplicates) {
  LineList list = LineList::Sorted();
  for (const char* line : {"beta", "Zebra", "Alpha", "gamma", "BETA", "\xC3\xA4pfel", "alpha"}) {
    list.Add(line);
  }
  // The order follows the locale and ignores case, so the non-ASCII line falls between Alpha and
  // beta, not after Zebra as byte order would put it.
  EXPECT_EQ(list.Lines(), (Lines{"Alpha", "\xC3\xA4pfel", "beta", "gamma", "Zebra"}));
  // A line equal to a present one apart from case is not added; Add returns the index of the kept
  // line, so GAMMA gives 3 and the count stays 5.
  EXPECT_EQ(list.Add("GAMMA"), 3);
  EXPECT_EQ(list.Count(), 5);

  struct Case {
    const char* text;
    int index;
  };
  // A sorted list's IndexOf still ignores case, but a plain ASCII first letter does not match the
  // non-ASCII one, so apfel gives -1.
  const Case cases[] = {{"ALPHA", 0},  {"\xC3\x84PFEL", 1}, {"Beta", 2}, {"zebra", 4},
                        {"apfel", -1}, {"delta", -1},       {"", -1},    {"zz", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(list.IndexOf(c.text), c.index);
  }
}

TEST(LineList, AddingManyToASortedListKeepsTheFirstOfEqualLines) {
  LineList list = LineList::Sorted();
  list.Add("Beta");
  // Within the batch and against lines already present, the first of case-equal lines is kept:
  // Beta stays, ALPHA beats alpha, gamma beats Gamma, and B\x81 merges into b\x81 while b\x82
  // stays apart.
  list.AddAll({"beta", "gamma", "ALPHA", "Gamma", "alpha", "b\x81", "B\x81", "b\x82"});
  EXPECT_EQ(list.Lines(), (Lines{"ALPHA", "Beta", "b\x81", "b\x82", "gamma"}));
  EXPECT_EQ(list.IndexOf("GAMMA"), 4);
  EXPECT_EQ(list.IndexOf("B\x82"), 3);
  // The marks are taken by position, here 0 and 2; the rest stays sorted and searchable, and a new
  // alpha goes to the front.
  list.DeleteMarked({true, false, true});
  EXPECT_EQ(list.Lines(), (Lines{"Beta", "b\x82", "gamma"}));
  EXPECT_EQ(list.IndexOf("gamma"), 2);
  EXPECT_EQ(list.Add("alpha"), 0);
}

// Long ids that share their first characters are ordered past the bytes a sort compares first.
TEST(LineList, AddingManyLongIdsMatchesAddingThemOneByOne) {
  // A fixed seed makes the run repeatable.
  std::mt19937 random(7);
  const std::string cases[] = {"a", "A", "\xC3\xA4", "1", "-", "\x81"};
  Lines ids;
  for (int i = 0; i < 3000; ++i) {
    // The two prefixes differ only in case, and at most three random pieces follow, so many ids
    // repeat exactly or apart from case.
    std::string id = i % 2 == 0 ? "AT1G0101" : "at1g0101";
    for (int length = random() % 4; length > 0; --length) id += cases[random() % 6];
    ids.push_back(id);
  }
  LineList many = LineList::Sorted();
  many.AddAll(ids);
  LineList oneByOne = LineList::Sorted();
  for (const std::string& id : ids) oneByOne.Add(id);
  // The batch must keep the same survivor of each case group as adding one by one does, in the
  // same order.
  EXPECT_EQ(many.Lines(), oneByOne.Lines());
  EXPECT_LT(many.Count(), 1000);  // case pairs and repeats merged
}

TEST(LineList, SortedListSortsLoadedText) {
  TempFolder folder;
  folder.Write("ids", "b\r\nA\r\nB\r\nc\r\na\r\n");
  LineList list = LineList::Sorted();
  list.LoadFromFile(folder.Path() + "ids");
  // Loaded lines merge the same way: b comes before B and A before a, so B and a are dropped.
  EXPECT_EQ(list.Lines(), (Lines{"A", "b", "c"}));
}

TEST(LineList, EditingOperations) {
  LineList list = ListOf({"a", "c"});
  // Inserting at the count appends; Text puts CRLF after every line, the last included.
  list.Insert(1, "b");
  list.Insert(3, "d");
  EXPECT_EQ(list.Lines(), (Lines{"a", "b", "c", "d"}));
  list.Delete(0);
  list.Set(2, "D");
  EXPECT_EQ(list.Lines(), (Lines{"b", "c", "D"}));
  EXPECT_EQ(list.Text(), "b\r\nc\r\nD\r\n");
  list.Clear();
  EXPECT_TRUE(list.Empty());
}

TEST(LineList, IndexOutOfBoundsThrows) {
  struct Case {
    const char* name;
    std::function<void(LineList&)> action;
    const char* message;
  };
  // Insert accepts the count but not one past it, while Line, operator[], Set and Delete already
  // reject the count; each failing call must leave the list as a, b, c.
  const Case cases[] = {
      {"line -1", [](LineList& l) { (void)l.Line(-1); }, "List index out of bounds (-1)"},
      {"line count", [](LineList& l) { (void)l[3]; }, "List index out of bounds (3)"},
      {"set", [](LineList& l) { l.Set(5, "x"); }, "List index out of bounds (5)"},
      {"delete count", [](LineList& l) { l.Delete(3); }, "List index out of bounds (3)"},
      {"insert past end", [](LineList& l) { l.Insert(4, "x"); }, "List index out of bounds (4)"},
      {"insert -1", [](LineList& l) { l.Insert(-1, "x"); }, "List index out of bounds (-1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineList list = ListOf({"a", "b", "c"});
    EXPECT_EQ(UserErrorOf([&] { c.action(list); }), c.message);
    EXPECT_EQ(list.Lines(), (Lines{"a", "b", "c"}));
  }
  // On an empty list even index 0 is out of bounds.
  EXPECT_EQ(UserErrorOf([] { (void)LineList().Line(0); }), "List index out of bounds (0)");
}

}  // namespace
}  // namespace strandelia
