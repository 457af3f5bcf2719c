/*
 * Tests how the program finds its program file and its map folder. MapFolderProblem returns one
 * line saying why a folder is no map folder, or nothing once its _data/chromosomes is a regular
 * file. WithMapFolder makes the given folder absolute and normalized and takes its last component
 * as the map name. LocateProgram takes the name the program was started under, searches PATH for a
 * bare name, and falls back to the running executable.
 */
#include "system/ProgramLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TestSupport.h"

namespace strandelia {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Counts only the folder's direct entries.
size_t EntriesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(MapFolder, AFolderWithoutAChromosomeTableIsRefusedWithOneLineThatNamesIt) {
  TempFolder folder;
  folder.MakeFolder("empty");
  folder.MakeFolder("no table/_data");
  folder.Write("file", "x");
  folder.MakeFolder("map/_data");
  folder.Write("map/_data/chromosomes", "chr1=10\r\n");
  const std::string root = folder.Path();
  folder.MakeFolder("fifo/_data");
  // The FIFO and the link to /dev/zero both exist under the table's name but are not regular
  // files.
  ASSERT_EQ(::mkfifo((root + "fifo/_data/chromosomes").c_str(), 0644), 0);
  folder.MakeFolder("zero/_data");
  ASSERT_EQ(::symlink("/dev/zero", (root + "zero/_data/chromosomes").c_str()), 0);
  struct Case {
    std::string folder;
    std::string start;
  };
  const Case cases[] = {
      {root + "typo", root + "typo: no such folder; "},
      {root + "file", root + "file: not a folder; "},
      {root + "empty", root + "empty: not a map folder, it has no _data/chromosomes; "},
      {root + "no table/", root + "no table: not a map folder, it has no _data/chromosomes; "},
      {root + "fifo",
       root + "fifo: not a map folder, its _data/chromosomes is not a regular file; "},
      {root + "zero",
       root + "zero: not a map folder, its _data/chromosomes is not a regular file; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const auto problem = MapFolderProblem(c.folder);
    ASSERT_TRUE(problem.has_value());
    // rfind at position 0 checks that the message begins with the expected start; the trailing
    // slash of "no table/" is not echoed in it.
    EXPECT_EQ(problem->rfind(c.start, 0), 0u) << *problem;
    EXPECT_NE(problem->find("a map folder holds _data/chromosomes"), std::string::npos);
    EXPECT_EQ(problem->find('\n'), std::string::npos);
  }
  EXPECT_EQ(MapFolderProblem(root + "map"), std::nullopt);
  // Checking creates nothing, neither inside a folder nor for a missing one.
  EXPECT_EQ(EntriesIn(root + "empty"), 0u) << "nothing is created";
  EXPECT_FALSE(folder.Exists("typo"));
}

TEST(MapFolder, AGivenFolderSuppliesTheMapName) {
  // The program file stays as given; the folder gets normalized, with dot parts and doubled
  // slashes dropped and one trailing slash, and the root gives an empty map name.
  const ProgramLocation program{"/opt/strandelia/strandelia", "/opt/strandelia/", ""};
  struct Case {
    std::string given;
    std::string folder;
    std::string name;
  };
  const Case cases[] = {
      {"/maps/fg.map", "/maps/fg.map/", "fg.map"},
      {"/maps/fg/", "/maps/fg/", "fg"},
      {"/maps/./fg//", "/maps/fg/", "fg"},
      {"/", "/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const ProgramLocation location = WithMapFolder(program, c.given);
    EXPECT_EQ(location.programFile, program.programFile);
    EXPECT_EQ(location.programFolder, c.folder);
    EXPECT_EQ(location.mapName, c.name);
  }
  const ProgramLocation relative = WithMapFolder(program, "fg");
  // A relative folder is resolved against the current directory.
  EXPECT_EQ(relative.programFolder, (fs::current_path() / "fg").string() + "/");
}

// Sets a variable for the scope of a test.
class ScopedVariable {
 public:
  // Keeps any previous value so that the destructor can restore it, or remove a variable that did
  // not exist before.
  ScopedVariable(const char* name, const std::string& value) : fName(name) {
    if (const char* old = std::getenv(name)) fOld = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (fOld) {
      ::setenv(fName, fOld->c_str(), 1);
    } else {
      ::unsetenv(fName);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* fName;
  std::optional<std::string> fOld;
};

TEST(ProgramFile, ALinkToTheProgramOpensTheMapBesideItUnderItsName) {
  TempFolder folder;
  // /proc/self/exe names the running test binary on Linux, which here stands for the program.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  fs::create_symlink(program, folder.Path() + "fg.map");
  folder.Write("other", "not the program");

  // Started by path through a link, the program is the link itself; its folder is the link's
  // folder, and no map name is set.
  const ProgramLocation byPath = LocateProgram((folder.Path() + "fg.map").c_str(), std::nullopt);
  EXPECT_EQ(byPath.programFile, folder.Path() + "fg.map");
  EXPECT_EQ(byPath.programFolder, folder.Path());
  EXPECT_EQ(byPath.mapName, "");

  {
    // A bare name is searched on PATH, past a folder that does not exist.
    const ScopedVariable path("PATH", "/nonexistent:" + folder.Path());
    EXPECT_EQ(LocateProgram("fg.map", std::nullopt).programFile, folder.Path() + "fg.map")
        << "found on the search path";
  }
  const ProgramLocation other = LocateProgram((folder.Path() + "other").c_str(), std::nullopt);
  // A file that is not the program, or a name found nowhere, falls back to the running executable.
  EXPECT_EQ(other.programFile, program.string()) << "a name that is not the program";
  EXPECT_EQ(LocateProgram("no-such-command", std::nullopt).programFile, program.string());
}

}  // namespace
}  // namespace strandelia
