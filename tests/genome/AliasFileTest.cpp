// The aliases file: read when it is a readable regular file, said once when it is not, and its
// names given twice said with their lines.
#include "genome/AliasFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Warnings.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::TempFolder;

// A new name table with ids chrI, chrII and chrIII, numbered 1 to 3. Each case takes its own, so
// nothing one case adds is seen by the next.
ChromosomeNames ThreeChromosomes() {
  ChromosomeNames names;
  names.AddId("chrI", 1);
  names.AddId("chrII", 2);
  names.AddId("chrIII", 3);
  return names;
}

// Each case puts an unreadable thing at the aliases path and reads it twice. A single warning in
// all shows that the second read stays silent, and "II" still finds chrII through its id without
// "chr".
TEST(AliasFile, OneThatCannotBeReadIsSaidOnceByNameAndTheIdsStillWork) {
  TempFolder folder;
  const std::string path = folder.Path() + "aliases";
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "Is a directory"},
      {"a link to nothing",
       [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
       "No such file or directory"},
  };
  // Drains warnings left by earlier tests, so the count below sees only this case's.
  TakeWarnings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case made, since mkfifo and create_symlink need the path free.
    std::filesystem::remove_all(path);
    c.make(path);
    ChromosomeNames names = ThreeChromosomes();
    AddAliasFile(path, PathForm::AsGiven, names);
    AddAliasFile(path, PathForm::AsGiven, names);
    const std::vector<std::string> warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Cannot open file \"" + path + "\". " + c.why +
                               ". The chromosomes go by their ids alone, with or without \"chr\"");
    EXPECT_EQ(names.NumberOf("II"), 2);
  }
  // With nothing at the path, the file is simply absent, and that warns of nothing.
  std::filesystem::remove_all(path);
  ChromosomeNames names = ThreeChromosomes();
  AddAliasFile(path, PathForm::AsGiven, names);
  EXPECT_TRUE(TakeWarnings().empty()) << "no file, no warning";
}

TEST(AliasFile, NamesGivenTwiceAreSaidWithBothLines) {
  TempFolder folder;
  folder.Write("aliases",
               "chrI\tI\tYeast1\r\n"
               "chrII\tII\tyeast1\r\n"
               "nothing\tI\r\n"
               "chrI\ti\tchrIII\r\n");
  TakeWarnings();
  ChromosomeNames names = ThreeChromosomes();
  AddAliasFile(folder.Path() + "aliases", PathForm::AsGiven, names);
  EXPECT_EQ(TakeWarnings(),
            std::vector<std::string>{
                "The chromosome aliases in \"" + folder.Path() +
                "aliases\" give names more than once: \"yeast1\" is given to another chromosome "
                "on line 1 and to chrII on line 2, so it names neither; \"i\" is given to chrI "
                "twice, on lines 1 and 4; \"chrIII\", given to chrI on line 4, is another "
                "chromosome's id, which it stays"});
  // A repeated alias keeps naming its chromosome, a shared one names none, and an id given as an
  // alias stays its own chromosome's.
  EXPECT_EQ(names.NumberOf("I"), 1);
  EXPECT_EQ(names.NumberOf("yeast1"), 0);
  EXPECT_EQ(names.NumberOf("chrIII"), 3);
}

TEST(AliasFile, ManyClashesAreCounted) {
  std::string text;
  for (int i = 0; i < 9; ++i)
    text += "chrI\tname" + std::to_string(i) + "\nchrII\tname" + std::to_string(i) + "\n";
  TakeWarnings();
  ChromosomeNames names = ThreeChromosomes();
  AddAliasText(text, "aliases", names);
  const std::vector<std::string> warnings = TakeWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"name4\" is given to another chromosome on line 9 and to chrII on "
                             "line 10, so it names neither; and 4 more"),
            std::string::npos)
      << warnings[0];
}

}  // namespace
}  // namespace strandelia
