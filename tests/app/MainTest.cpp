// The command line of the real program: its exit status and what it prints.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/TestSupport.h"

namespace strandelia {
namespace {

namespace fs = std::filesystem;
using testing::CrLf;
using testing::TempFolder;

// status stays -1 when the program did not exit normally, for example when a signal ended it.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// env -u removes each display variable, so the program starts with no display to reach.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

// Runs the program (or a copy of it) with the arguments (already quoted for the shell) and no
// display, or with the environment given.
Outcome RunProgram(const std::string& arguments, const std::string& input = "",
                   const std::string& environment = kNoDisplay,
                   const std::string& program = STRANDELIA_PROGRAM) {
  // The scratch folder holds the program's standard input, output and error as files. The shell
  // command wraps each path in single quotes, so paths may hold spaces but not a single quote.
  const TempFolder scratch;
  scratch.Write("in", input);
  const std::string command = "env " + environment + " '" + program + "' " + arguments + " <'" +
                              scratch.Path() + "in' >'" + scratch.Path() + "out' 2>'" +
                              scratch.Path() + "err'";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  // std::system returns a wait status, and only a normal exit gives the program's own status.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = scratch.Read("out");
  outcome.err = scratch.Read("err");
  return outcome;
}

// Counts newline characters, so a message without a trailing newline counts as zero lines.
size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each start must end with status 2, print nothing on standard output and write one error line
// that names the folder and says what a map folder holds. Afterwards the mistyped folder must
// still not exist and the empty one must still be empty. The script is given so that the batch
// case would end even if it got past the start.
TEST(Program, AMapFolderThatHoldsNoMapEndsWithOneLineAndCreatesNothing) {
  TempFolder folder;
  folder.MakeFolder("empty");
  struct Case {
    const char* name;
    std::string arguments;
    std::string named;
  };
  const Case cases[] = {
      {"missing folder", "--map '" + folder.Path() + "typo'", folder.Path() + "typo"},
      {"empty folder", "--map '" + folder.Path() + "empty'", folder.Path() + "empty"},
      {"empty folder in batch mode", "--map '" + folder.Path() + "empty' --batch -",
       folder.Path() + "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunProgram(c.arguments, "timer\nquit\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(LineCount(outcome.err), 1u) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("strandelia: " + c.named + ": ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("a map folder holds _data/chromosomes"), std::string::npos);
  }
  EXPECT_FALSE(folder.Exists("typo"));
  EXPECT_TRUE(fs::is_empty(folder.Path() + "empty"));
}

TEST(Program, BatchModeWithoutAMapBesideTheProgramIsTheSameError) {
  // Batch mode without --map looks in the program's own folder, here the build folder. The
  // assertion stops the test if that folder is a map, since the test would then prove nothing.
  const std::string programFolder = fs::path(STRANDELIA_PROGRAM).parent_path().string();
  ASSERT_FALSE(fs::exists(programFolder + "/_data/chromosomes")) << "the build folder is no map";
  const auto entries = [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(programFolder))
      names.insert(entry.path().filename());
    return names;
  };
  const std::set<std::string> before = entries();
  const Outcome outcome = RunProgram("--batch -", "quit\n");
  EXPECT_EQ(outcome.status, 2);
  // The whole error line is compared, and the folder listing before and after must match.
  EXPECT_EQ(outcome.err, "strandelia: " + programFolder +
                             ": not a map folder, it has no _data/chromosomes; a map folder holds "
                             "_data/chromosomes (one id=length line per chromosome), _data/colors "
                             "and folders of track files\n");
  EXPECT_EQ(entries(), before) << "nothing is created beside the program";
}

TEST(Program, AGivenMapFolderRunsAndNamesTheMap) {
  TempFolder folder;
  // The smallest map: a chromosomes file of one CRLF line and an empty colours file.
  folder.Write("fg/_data/chromosomes", CrLf({"chr1=1000"}));
  folder.Write("fg/_data/colors", "");
  const Outcome outcome =
      RunProgram("--map '" + folder.Path() + "fg' --batch -", "caption\nchoose Help\nmenu\nquit\n");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out.rfind("caption: fg\n", 0), 0u) << outcome.out;
  EXPECT_NE(outcome.out.find("  About fg\n"), std::string::npos) << outcome.out;
}

// A failed start shows a box only where a person sees the screen: a script's or a test's
// offscreen platform gets the message on standard error alone, and the program ends.
TEST(Program, AFailedStartOffscreenShowsNoBoxAndEnds) {
  // A display variable is set, so the offscreen platform alone keeps the box away. The start must
  // still fail with status 2 and the no-such-folder line.
  const Outcome outcome =
      RunProgram("--map /nonexistent-map-folder", "", "DISPLAY=:99 QT_QPA_PLATFORM=offscreen");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err.rfind("strandelia: /nonexistent-map-folder: no such folder", 0), 0u)
      << outcome.err;
}

// Help and version go to standard output with status 0. An unknown option gives status 2, nothing
// on standard output, and the error line followed by the usage on standard error.
TEST(Program, HelpVersionAndUnknownOptions) {
  const Outcome help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: strandelia", 0), 0u);
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const Outcome version = RunProgram("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("strandelia ") + STRANDELIA_VERSION + "\n");

  const Outcome unknown = RunProgram("--mpa x");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err.rfind("strandelia: unknown option --mpa\nusage: strandelia", 0), 0u)
      << unknown.err;
}

// A run that needs no window maps no window toolkit, one that writes no figure no cairo, one that
// orders plain names only no ICU, and only the import commands map the genomics format
// libraries: the dynamic loader lists every library it maps.
TEST(Program, ARunLoadsOnlyTheLibrariesItUses) {
  // LD_DEBUG=files makes the dynamic loader write each library it maps to standard error. Each run
  // must succeed without Qt, cairo or ICU. The two genomics libraries must appear in the import
  // runs and nowhere else.
  TempFolder folder;
  folder.Write("fg/_data/chromosomes", CrLf({"chr1=1000"}));
  folder.Write("fg/_data/colors", "");
  struct Case {
    std::string arguments;
    std::string script;
    bool import;
  };
  const Case cases[] = {
      {"--version", "", false},
      {"--help", "", false},
      {"--map '" + folder.Path() + "fg' --batch -", "status\nquit\n", false},
      {"add-track --help", "", true},
      {"new-map --help", "", true},
  };
  for (const Case& run : cases) {
    const Outcome outcome =
        RunProgram(run.arguments, run.script,
                   "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C LD_DEBUG=files");
    EXPECT_EQ(outcome.status, 0) << run.arguments << outcome.err;
    for (const char* unused : {"libQt6", "libcairo", "libicu"}) {
      EXPECT_EQ(outcome.err.find(unused), std::string::npos) << run.arguments << " " << unused;
    }
    for (const char* library : {"libhts.so", "libBigWig.so"}) {
      EXPECT_EQ(outcome.err.find(library) != std::string::npos, run.import)
          << run.arguments << " " << library;
    }
  }
}

TEST(Program, AnIcuThatCannotBeHadIsSaidOnceAndNamesAreComparedByTheirBytes) {
  TempFolder folder;
  folder.Write("fg/_data/chromosomes", CrLf({"chr1=1000"}));
  folder.Write("fg/_data/colors", "");
  folder.Write("fg/tracks/\xC3\xA9t\xC3\xA9.posn", "");
  folder.Write("fg/tracks/B.posn", "");
  // One library of ICU's name that is no library at all, one that lacks ICU's functions.
  folder.Write("not-a-library/" STRANDELIA_ICU_LIBRARY, "not a library");
  for (const std::string& libraries :
       {folder.Path() + "not-a-library", std::string(STRANDELIA_BROKEN_ICU_FOLDER)}) {
    SCOPED_TRACE(libraries);
    // Under a German UTF-8 locale the script opens the B track and the one whose name starts with
    // byte 0xC3, then lists the shown tracks.
    const Outcome outcome = RunProgram(
        "--map '" + folder.Path() + "fg' --batch -",
        "resize 800 600\ntimer\nchoose tracks>b\nchoose tracks>\xC3\xA9t\xC3\xA9\ntracks\nquit\n",
        "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=de_DE.UTF-8 LD_LIBRARY_PATH='" +
            libraries + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::string warning = "box warning Warning: ";
    ASSERT_EQ(outcome.out.rfind(warning, 0), 0u) << outcome.out;
    // Searching again from position 1 finds no second warning, so the missing ICU is reported
    // once.
    EXPECT_EQ(outcome.out.find(warning, 1), std::string::npos) << "said once";
    EXPECT_NE(outcome.out.find(STRANDELIA_ICU_LIBRARY), std::string::npos);
    // B (byte 0x42) before the name starting with 0xC3 shows that the names are ordered by their
    // bytes.
    EXPECT_NE(outcome.out.find("tracks:\ntracks\\B.posn\ntracks\\\xC3\xA9t\xC3\xA9.posn\n"),
              std::string::npos)
        << outcome.out;
  }
}

// The program copied with the import module as the build leaves them, as an installation lays them
// out, and behind a map's link to the installed program: the module's own help shows it loaded.
TEST(Program, TheModulesAreFoundBesideTheProgramOrWhereTheInstallationPutsThem) {
  // Each case builds a fresh tree with the program copy, the import module in the case's folder
  // and a map folder. The link case runs the program through a symlink in the map folder and must
  // still find the module from the real bin folder. The module's own usage line shows that it was
  // loaded.
  struct Case {
    const char* name;
    std::string moduleFolder;
    const char* command;
  };
  const std::string installed = std::string("bin/") + STRANDELIA_MODULE_FOLDER + "/";
  const Case cases[] = {
      {"beside the program", "bin/", "bin/strandelia"},
      {"installed", installed, "bin/strandelia"},
      {"installed, through a link in a map folder", installed, "map/map.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder tree;
    tree.MakeFolder("bin");
    tree.MakeFolder(c.moduleFolder);
    tree.MakeFolder("map");
    fs::copy_file(STRANDELIA_PROGRAM, tree.Path() + "bin/strandelia");
    fs::copy_file(STRANDELIA_IMPORT_MODULE, tree.Path() + c.moduleFolder + "strandelia-import.so");
    fs::create_symlink(tree.Path() + "bin/strandelia", tree.Path() + "map/map.map");
    const Outcome outcome = RunProgram("add-track --help", "", kNoDisplay, tree.Path() + c.command);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with("usage: strandelia add-track")) << outcome.out;
  }
}

// With no module anywhere, add-track exits with status 1 and writes one line. That line names the
// installed layout's module path, normalised, followed by the loader's reason.
TEST(Program, AModuleFoundNowhereIsNamedWhereTheInstallationPutsIt) {
  const TempFolder tree;
  tree.MakeFolder("bin");
  fs::copy_file(STRANDELIA_PROGRAM, tree.Path() + "bin/strandelia");
  const Outcome outcome =
      RunProgram("add-track --help", "", kNoDisplay, tree.Path() + "bin/strandelia");
  EXPECT_EQ(outcome.status, 1);
  const fs::path expected =
      fs::path(tree.Path() + "bin") / STRANDELIA_MODULE_FOLDER / "strandelia-import.so";
  EXPECT_TRUE(outcome.err.starts_with("strandelia: cannot load " +
                                      expected.lexically_normal().string() + ": "))
      << outcome.err;
  EXPECT_EQ(LineCount(outcome.err), 1u) << outcome.err;
}

}  // namespace
}  // namespace strandelia
