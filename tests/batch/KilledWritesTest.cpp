#include <dirent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

using namespace std::chrono_literals;
using testing::StartScriptInChild;
using testing::TempFolder;
using testing::WaitForChild;

// One kind of output: the script that writes it and the file it writes, relative to the program
// folder ("*" stands for what the first run names it).
struct Output {
  const char* name;
  std::string script;
  std::string target;
};

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* directory = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(directory)) names.emplace_back(entry->d_name);
    ::closedir(directory);
  }
  return names;
}

bool HoldsTemporaryFile(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) {
    if (IsTemporaryFileName(name)) return true;
  }
  return false;
}

// A map whose every output takes a while to write: 10 chromosomes, 20,000 genes (every other one
// named g1), a FASTA of 2 MB and a track of 30,000 rows on no chromosome of the table.
void MakeMap(const TempFolder& folder) {
  std::string chromosomes = "chr1=2000000\r\n";
  for (int i = 2; i <= 10; ++i) chromosomes += "chr" + std::to_string(i) + "=100000\r\n";
  folder.Write("_data/chromosomes", chromosomes);
  folder.Write("_data/colors", "");
  std::string genes;
  for (int i = 0; i < 20000; ++i) {
    genes += "chr" + std::to_string(1 + i % 10) + "\t" + std::to_string(1 + i * 100) + "\t" +
             std::to_string(50 + i * 100) + "\t+\t" +
             (i % 2 == 0 ? "g1" : "g" + std::to_string(i)) + "\r\n";
  }
  folder.Write("_data/genes", genes);
  std::string fasta = ">chr1\n";
  for (int i = 0; i < 25000; ++i) fasta += std::string(80, "ACGT"[i % 4]) + "\n";
  folder.Write("_data/chr1.fasta", fasta);
  std::string unknown = "#clRed\r\n";
  for (int i = 0; i < 30000; ++i) unknown += "nowhere\t" + std::to_string(i) + "\t10\r\n";
  folder.Write("t/unknown.posn", unknown);
  folder.MakeFolder("temp");
}

std::string ListSearchScript() {
  std::string script = "timer\nchoose Search>Search...\n";
  for (int i = 1; i < 20000; i += 2) script += "paste g" + std::to_string(i) + "\n";
  return script + "list-name found\nsearch\nquit\n";
}

class KilledWrites : public ::testing::TestWithParam<Output> {};

TEST_P(KilledWrites, LeaveTheOldOrTheWholeNewFileAndNoStrayFileAfterTheNextStart) {
  Output output = GetParam();
  TempFolder folder;
  MakeMap(folder);
  // "{map}" in a script stands for the program folder.
  for (size_t at; (at = output.script.find("{map}")) != std::string::npos;) {
    output.script.replace(at, 5, folder.Path());
  }
  // The first run, to the end: what the output holds when it is written whole.
  const auto started = std::chrono::steady_clock::now();
  const pid_t first = StartScriptInChild(folder.Path(), output.script);
  ASSERT_EQ(WaitForChild(first, 60s), 0);
  const auto runTime = std::chrono::steady_clock::now() - started;
  std::string target = output.target;
  if (target.back() == '*') {
    const std::string folderPart = target.substr(0, target.size() - 1);
    for (const std::string& name : NamesIn(folder.Path() + folderPart)) {
      if (name[0] != '.') target = folderPart + name;
    }
  }
  ASSERT_TRUE(folder.Exists(target)) << target;
  const std::string whole = folder.Read(target);
  const std::string old = "the content before the run\r\n";
  const std::string targetFolder = folder.Path() + target.substr(0, target.rfind('/') + 1);

  std::mt19937 random(std::hash<std::string>()(output.name));
  constexpr int kKills = 4;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(::testing::Message() << "kill " << kill);
    folder.Write(target, old);
    const pid_t child = StartScriptInChild(folder.Path(), output.script);
    if (kill % 2 == 0) {
      // At a random moment of the whole run.
      const auto at = runTime * std::uniform_real_distribution<double>(0.1, 1.1)(random);
      std::this_thread::sleep_for(at);
    } else {
      // Soon after the temporary file appears, while it is being written.
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (!HoldsTemporaryFile(targetFolder) && !WaitForChild(child, 0ms).has_value() &&
             std::chrono::steady_clock::now() < deadline) {
      }
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    }
    testing::KillChild(child);
    const std::string now = folder.Read(target);
    EXPECT_TRUE(now == old || now == whole) << "a partial file of " << now.size() << " bytes";
  }
  // The next start clears what the killed runs left.
  const auto result = testing::RunScript(folder.Path(), "quit\n");
  EXPECT_EQ(result.status, 0);
  for (const char* where : {"", "temp/", "_stats/", "_seqs/"}) {
    EXPECT_FALSE(HoldsTemporaryFile(folder.Path() + where)) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachOutput, KilledWrites,
    ::testing::Values(
        Output{"Statistics", "quit\n", "_stats/stats"},
        Output{"GeneFiles", "quit\n", "_stats/chr1.genes.txt"},
        Output{"ErrorLog", "timer\nchoose t>unknown\nquit\n", "_stats/error-log"},
        Output{"Extraction", "timer\ndrag 0 30 999 30 -\nsave-seqs\nclose\nquit\n", "_seqs/*"},
        Output{"QuickSearch", "timer\ntype-id g1\nquick-search\nquit\n", "temp/temp.posn"},
        Output{"ListSearch", ListSearchScript(), "temp/found.posn"},
        Output{"GenomeMap", "timer\nchoose File>Save Genome Map\nquit\n", "genome_map.bmp"},
        Output{"ScreenMap", "resize 3000 2000\ntimer\nchoose File>Save Screen Map\nquit\n",
               "screen_map.bmp"},
        Output{"Figure", "resize 3000 2000\ntimer\nfigure {map}figure.png 12000\nquit\n",
               "figure.png"}),
    [](const ::testing::TestParamInfo<Output>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace strandelia
