#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <htslib/sam.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/PendingGenesTrack.h"
#include "import/BigWigWriter.h"
#include "import/ImportFixture.h"
#include "support/BatchScript.h"
#include "support/ChildProcess.h"
#include "support/FolderTree.h"
#include "system/FileIo.h"

namespace strandelia::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Sequence {
  std::string id;
  int64_t length;
};

// Two genomes of a few MB that share no chromosome id, so that a map of one mixed with the other
// shows at once.
const std::vector<Sequence> kNewGenome = {
    {"chrA", 1200000}, {"chrB", 900000}, {"chrC", 700000}, {"chrD", 500000}};
const std::vector<Sequence> kOldGenome = {{"old1", 600000}, {"old2", 400000}, {"old3", 300000}};

// Random residues in lines of 60, which the map rewrites in lines of 80.
std::string FastaOf(const std::vector<Sequence>& genome, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (const Sequence& sequence : genome) {
    text += ">" + sequence.id + " test sequence\n";
    for (int64_t done = 0; done < sequence.length; done += 60) {
      const int64_t line = std::min<int64_t>(60, sequence.length - done);
      for (int64_t i = 0; i < line; ++i) text += "ACGT"[random() & 3];
      text += '\n';
    }
  }
  return text;
}

std::string GenesBedOf(const std::vector<Sequence>& genome, int count) {
  std::string text;
  const int perSequence = count / static_cast<int>(genome.size());
  for (int i = 0; i < count; ++i) {
    const int64_t start = int64_t{40} * (i / static_cast<int>(genome.size()) % perSequence);
    text += genome[i % genome.size()].id + "\t" + std::to_string(start) + "\t" +
            std::to_string(start + 30) + "\tg" + std::to_string(i) + "\t0\t+\n";
  }
  return text;
}

// The chromosome table new-map writes for a genome.
std::string TableOf(const std::vector<Sequence>& genome) {
  std::string table;
  for (const Sequence& sequence : genome) {
    table += sequence.id + "=" + std::to_string(sequence.length) + "\r\n";
  }
  return table;
}

int64_t ResiduesOf(const std::string& fasta) {
  int64_t residues = 0;
  for (const std::string& line : LinesOf(fasta)) {
    if (!line.starts_with('>')) residues += static_cast<int64_t>(line.size());
  }
  return residues;
}

// Why a map's chromosome table and its FASTA files disagree; empty when they agree (the same ids,
// each file holding as many residues as the table says).
std::string GenomeProblem(const std::map<std::string, std::string>& map) {
  const auto table = map.find("_data/chromosomes");
  if (table == map.end()) return "no _data/chromosomes";
  std::set<std::string> listed;
  for (const std::string& line : LinesOf(table->second)) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "the table line \"" + line + "\" holds no \"=\"";
    const std::string file = "_data/" + line.substr(0, equals) + ".fasta";
    const int64_t length = std::stoll(line.substr(equals + 1));
    listed.insert(file);
    const auto fasta = map.find(file);
    if (fasta == map.end()) return file + " missing";
    if (ResiduesOf(fasta->second) != length) {
      return file + " holds " + std::to_string(ResiduesOf(fasta->second)) +
             " residues, the table says " + std::to_string(length);
    }
  }
  for (const auto& [path, bytes] : map) {
    if (path.starts_with("_data/") && path.ends_with(".fasta") && listed.count(path) == 0) {
      return path + " is not in the table";
    }
  }
  return "";
}

// The command in a child process, as the program runs it: its output goes to /dev/null and the
// child ends with the command's exit status.
pid_t StartImportInChild(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ofstream nowhere("/dev/null");
    ::_exit(RunImportCommand(static_cast<int>(argv.size()), argv.data(), nowhere, nowhere));
  }
  return pid;
}

// Whether the child has ended, without reaping it.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// How long a whole run takes, measured once; none when it fails.
std::optional<Clock::duration> TimeRun(const std::vector<std::string>& command) {
  const auto started = Clock::now();
  if (WaitForChild(StartImportInChild(command), 120s) != 0) return std::nullopt;
  return Clock::now() - started;
}

// Kill number kill of kills comes at a random moment of its share of the run, so that together
// they cover it from the start to the end.
Clock::duration KillDelay(Clock::duration runTime, int kill, int kills, std::mt19937& random) {
  const double share = (kill + std::uniform_real_distribution<double>(0, 1)(random)) / kills;
  return std::chrono::duration_cast<Clock::duration>(runTime * share);
}

long long Microseconds(Clock::duration delay) {
  return std::chrono::duration_cast<std::chrono::microseconds>(delay).count();
}

// When a kill came, for failure messages: after a delay, or at the moment named.
std::string KillMoment(int kill, const std::string& moment, Clock::duration delay,
                       Clock::duration runTime) {
  return "kill " + std::to_string(kill) + " " +
         (moment.empty() ? "after " + std::to_string(Microseconds(delay)) + " us" : moment) +
         " of a " + std::to_string(Microseconds(runTime)) + " us run";
}

// Waits until ready says so or the child ends.
void WaitUntil(pid_t child, const std::function<bool()>& ready) {
  const auto deadline = Clock::now() + 60s;
  while (!ready() && !HasEnded(child) && Clock::now() < deadline) {
  }
}

// A fresh map is made where no folder is, or in an empty folder.
struct FreshPlace {
  const char* name;
  bool folderExists;
};

void PrintTo(const FreshPlace& place, std::ostream* out) {
  *out << place.name;
}

class KilledNewMap : public ::testing::TestWithParam<FreshPlace> {};

TEST_P(KilledNewMap, LeavesNoMapOrTheWholeMapAndARerunSucceeds) {
  const bool folderExists = GetParam().folderExists;
  TempFolder folder;
  folder.Write("in/genome.fa", FastaOf(kNewGenome, 1));
  folder.Write("in/genes.bed", GenesBedOf(kNewGenome, 20000));
  const std::string beside = folder.Path() + "maps/";
  const std::string map = beside + "map";
  const std::vector<std::string> command = {"new-map", map,
                                            "--fasta", folder.Path() + "in/genome.fa",
                                            "--genes", folder.Path() + "in/genes.bed"};
  const auto reset = [&] {
    fs::remove_all(beside);
    fs::create_directories(folderExists ? map : beside);
  };
  reset();
  const auto runTime = TimeRun(command);
  ASSERT_TRUE(runTime.has_value()) << "new-map failed";
  const Tree whole = ReadTree(map);
  ASSERT_EQ(whole.entries.at("_data/chromosomes"), TableOf(kNewGenome));
  ASSERT_EQ(GenomeProblem(whole.entries), "");
  ASSERT_EQ(whole.entries.count("genes/genes.posn"), 1u);
  ASSERT_TRUE(whole.strays.empty()) << Joined(whole.strays);

  std::mt19937 random(folderExists ? 11 : 12);
  constexpr int kKills = 40;
  for (int kill = 0; kill < kKills; ++kill) {
    reset();
    const pid_t child = StartImportInChild(command);
    const auto delay = KillDelay(*runTime, kill, kKills, random);
    const bool once = kill % 4 == 3;
    if (once) {
      // As soon as the data folder has taken its place: the last steps of the run.
      WaitUntil(child, [&] { return fs::exists(map + "/_data"); });
    } else {
      std::this_thread::sleep_for(delay);
    }
    KillChild(child);
    SCOPED_TRACE(KillMoment(kill, once ? "as soon as _data appeared" : "", delay, *runTime));
    for (const fs::directory_entry& entry : fs::directory_iterator(beside)) {
      const std::string name = entry.path().filename().string();
      if (name == "map") continue;
      EXPECT_TRUE(name.starts_with(".map.") && IsTemporaryFileName(name))
          << name << " beside the map";
      EXPECT_FALSE(IsLocked(beside + name)) << name << " is still locked";
    }
    const Tree left = ReadTree(map);
    EXPECT_TRUE(left.lockedStrays.empty()) << Joined(left.lockedStrays) << " still locked";
    if (left.entries == whole.entries) continue;
    EXPECT_TRUE(left.entries.empty() && fs::exists(map) == folderExists)
        << "a partial map: " << Difference(left.entries, whole.entries);
    const CommandResult rerun = RunImport(command);
    EXPECT_EQ(rerun.status, 0) << "the rerun: " << rerun.err;
    if (rerun.status != 0) continue;
    const Tree made = ReadTree(map);
    EXPECT_TRUE(made.entries == whole.entries)
        << "the rerun's map: " << Difference(made.entries, whole.entries);
    EXPECT_TRUE(made.strays.empty()) << Joined(made.strays) << " in the rerun's map";
  }
}

INSTANTIATE_TEST_SUITE_P(EachPlace, KilledNewMap,
                         ::testing::Values(FreshPlace{"NoFolder", false},
                                           FreshPlace{"EmptyFolder", true}),
                         [](const ::testing::TestParamInfo<FreshPlace>& each) {
                           return std::string(each.param.name);
                         });

TEST(KilledImport, NewMapForcedOverAnotherGenomeLeavesTheOldMapOrTheNewOneWhole) {
  TempFolder folder;
  folder.Write("in/old.fa", FastaOf(kOldGenome, 2));
  folder.Write("in/old.bed", GenesBedOf(kOldGenome, 5000));
  folder.Write("in/new.fa", FastaOf(kNewGenome, 3));
  folder.Write("in/new.bed", GenesBedOf(kNewGenome, 20000));
  const std::string map = folder.Path() + "map";
  const CommandResult made = RunImport({"new-map", map, "--fasta", folder.Path() + "in/old.fa",
                                        "--genes", folder.Path() + "in/old.bed"});
  ASSERT_EQ(made.status, 0) << made.err;
  folder.Write("map/mine/peaks.posn", "#clRed\r\nold1\t1\t100\r\n");
  const Tree old = ReadTree(map);
  const std::vector<std::string> command = {"new-map", map,
                                            "--fasta", folder.Path() + "in/new.fa",
                                            "--genes", folder.Path() + "in/new.bed",
                                            "--force"};
  const auto runTime = TimeRun(command);
  ASSERT_TRUE(runTime.has_value()) << "new-map --force failed";
  const Tree whole = ReadTree(map);
  ASSERT_EQ(whole.entries.at("_data/chromosomes"), TableOf(kNewGenome));
  ASSERT_EQ(GenomeProblem(whole.entries), "");
  ASSERT_TRUE(whole.strays.empty()) << Joined(whole.strays);

  std::mt19937 random(21);
  constexpr int kKills = 40;
  const std::string newTable = TableOf(kNewGenome);
  for (int kill = 0; kill < kKills; ++kill) {
    fs::remove_all(map);
    WriteTree(map, old.entries);
    const pid_t child = StartImportInChild(command);
    const auto delay = KillDelay(*runTime, kill, kKills, random);
    const bool once = kill % 5 == 4;
    if (once) {
      // As soon as the new data folder has taken the old one's place.
      WaitUntil(child, [&] {
        std::ifstream table(map + "/_data/chromosomes", std::ios::binary);
        std::ostringstream text;
        text << table.rdbuf();
        return text.str() == newTable;
      });
    } else {
      std::this_thread::sleep_for(delay);
    }
    KillChild(child);
    SCOPED_TRACE(KillMoment(kill, once ? "as soon as _data was exchanged" : "", delay, *runTime));
    EXPECT_EQ(GenomeProblem(ReadTree(map).entries), "") << "_data mixes the genomes";
    // A kill between the exchange of the data folders and the move of the genes track leaves the
    // track waiting in the new data folder, for the next start to move.
    CompletePendingGenesTrack(map + "/", PathForm::AsGiven);
    Tree left = ReadTree(map);
    // A process killed with the map's lock leaves the lock's empty file, which the next import
    // takes and removes.
    left.entries.erase("_data/.import.lock");
    EXPECT_TRUE(left.entries == old.entries || left.entries == whole.entries)
        << "neither the old map (" << Difference(left.entries, old.entries) << ") nor the new one ("
        << Difference(left.entries, whole.entries) << ")";
    const ScriptResult start = RunScript(map + "/", "");
    EXPECT_EQ(start.status, 0) << start.err;
    const Tree started = ReadTree(map);
    EXPECT_TRUE(started.strays.empty()) << Joined(started.strays) << " left after a start";
  }
}

// A map of two chromosomes and a BED of 100,000 rows on them.
struct TrackInput {
  TempFolder folder;
  std::string map = folder.Path() + "map";
  std::vector<std::string> command = {"add-track", map, folder.Path() + "in/peaks.bed", "--menu",
                                      "calls/peaks"};
  std::string track = map + "/calls/peaks/peaks.posn";

  TrackInput() {
    folder.Write("map/_data/chromosomes", "chr1=2000000\r\nchr2=1500000\r\n");
    folder.Write("map/_data/colors", "");
    std::string bed;
    for (int i = 0; i < 100000; ++i) {
      const int start = i * 37 % 1400000;
      bed += std::string(i % 3 == 0 ? "chr2" : "chr1") + "\t" + std::to_string(start) + "\t" +
             std::to_string(start + 25) + "\tpeak" + std::to_string(i) + "\n";
    }
    folder.Write("in/peaks.bed", bed);
  }
};

TEST(KilledImport, AddTrackLeavesNoTrackOrTheWholeOneAndNoStrayAfterTheNextStart) {
  const TrackInput input;
  const auto runTime = TimeRun(input.command);
  ASSERT_TRUE(runTime.has_value()) << "add-track failed";
  const std::string whole = ReadWholeFile(input.track, PathForm::AsGiven);
  ASSERT_EQ(RowsOf(whole).size(), 100000u);

  std::mt19937 random(31);
  constexpr int kKills = 50;
  for (int kill = 0; kill < kKills; ++kill) {
    fs::remove_all(input.map + "/calls");
    const pid_t child = StartImportInChild(input.command);
    const auto delay = KillDelay(*runTime, kill, kKills, random);
    std::this_thread::sleep_for(delay);
    KillChild(child);
    SCOPED_TRACE(KillMoment(kill, "", delay, *runTime));
    if (fs::exists(input.track)) {
      const std::string now = ReadWholeFile(input.track, PathForm::AsGiven);
      EXPECT_TRUE(now == whole) << "a partial track of " << RowsOf(now).size() << " rows";
    }
    const ScriptResult start = RunScript(input.map + "/", "");
    EXPECT_EQ(start.status, 0) << start.err;
    const Tree started = ReadTree(input.map);
    EXPECT_TRUE(started.strays.empty()) << Joined(started.strays) << " left after a start";
  }
}

// A signal at moments spread over the run: the command ends with 128 + the signal within a
// moment and leaves place as it was, strays included. A signal that comes after the command's
// last step may find it done: it then ends with finished, the status of a whole run (0, or 1 for
// a command that fails), and leaves what a whole run does. Gives the longest wait from a signal
// to the end of the command.
Clock::duration ExpectSignalLeavesNothing(const std::vector<std::string>& command,
                                          const std::string& place,
                                          const std::function<void()>& reset, int signal,
                                          unsigned seed, int signals = 30, int finished = 0) {
  reset();
  const Tree before = ReadTree(place);
  const auto started = Clock::now();
  const std::optional<int> wholeStatus = WaitForChild(StartImportInChild(command), 120s);
  const auto runTime = Clock::now() - started;
  EXPECT_EQ(wholeStatus, std::optional<int>(finished)) << command[0] << " did not end as it should";
  const Tree whole = ReadTree(place);
  if (finished == 0) {
    EXPECT_FALSE(whole.entries == before.entries);
  } else {
    EXPECT_TRUE(whole.entries == before.entries) << Difference(whole.entries, before.entries);
  }

  std::mt19937 random(seed);
  Clock::duration longestStop{};
  int interrupted = 0;
  for (int each = 0; each < signals; ++each) {
    reset();
    const pid_t child = StartImportInChild(command);
    const auto delay = KillDelay(runTime, each, signals, random);
    std::this_thread::sleep_for(delay);
    const auto signalled = Clock::now();
    ::kill(child, signal);
    // Far longer than a stop takes: only a command that does not stop at all gets here.
    const std::optional<int> status = WaitForChild(child, 20s);
    if (!status) KillChild(child);
    EXPECT_TRUE(status.has_value()) << "the command did not end after the signal";
    if (!status) continue;
    longestStop = std::max(longestStop, Clock::now() - signalled);
    SCOPED_TRACE(KillMoment(each, "", delay, runTime));
    const Tree left = ReadTree(place);
    EXPECT_TRUE(left.strays.empty()) << Joined(left.strays) << " left";
    if (*status == finished) {
      EXPECT_TRUE(left.entries == whole.entries)
          << "ended, but not as a whole run: " << Difference(left.entries, whole.entries);
      continue;
    }
    EXPECT_EQ(*status, 128 + signal);
    ++interrupted;
    EXPECT_TRUE(left.entries == before.entries)
        << "left behind: " << Difference(left.entries, before.entries);
  }
  if (finished == 0) {
    EXPECT_GT(interrupted, 0) << "every run ended before its signal: nothing was interrupted";
  }
  return longestStop;
}

TEST(KilledImport, NewMapEndsWithStatus143OnSigtermAndLeavesNothing) {
  TempFolder folder;
  folder.Write("in/genome.fa", FastaOf(kNewGenome, 4));
  folder.Write("in/genes.bed", GenesBedOf(kNewGenome, 20000));
  const std::string beside = folder.Path() + "maps/";
  ExpectSignalLeavesNothing(
      {"new-map", beside + "map", "--fasta", folder.Path() + "in/genome.fa", "--genes",
       folder.Path() + "in/genes.bed"},
      beside,
      [&] {
        fs::remove_all(beside);
        fs::create_directories(beside);
      },
      SIGTERM, 41);
}

TEST(KilledImport, AddTrackEndsWithStatus143OnSigtermAndLeavesNothing) {
  const TrackInput input;
  ExpectSignalLeavesNothing(
      input.command, input.map, [&] { fs::remove_all(input.map + "/calls"); }, SIGTERM, 42);
}

// Reads of 100 nt over chr1 and chr2 of the map of TrackInput, sorted: a BAM of reads reads, with
// its index when indexed.
void WriteLongBam(const std::string& path, int reads, bool indexed) {
  constexpr const char* kHeader =
      "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:chr1\tLN:2000000\n@SQ\tSN:chrZ\tLN:1000\n"
      "@SQ\tSN:chr2\tLN:1500000\n";
  samFile* out = sam_open(path.c_str(), "wb1");
  ASSERT_NE(out, nullptr);
  sam_hdr_t* header = sam_hdr_parse(std::strlen(kHeader), kHeader);
  ASSERT_EQ(sam_hdr_write(out, header), 0);
  bam1_t* record = bam_init1();
  const std::string bases(100, 'A');
  const uint32_t cigar = bam_cigar_gen(100, BAM_CMATCH);
  for (int i = 0; i < reads; ++i) {
    const int tid = i < reads / 2 ? 0 : 2;
    const int64_t start = int64_t{i % (reads / 2)} * 1400000 / (reads / 2);
    const std::string name = "r" + std::to_string(i);
    ASSERT_GE(bam_set1(record, name.size(), name.c_str(), 0, tid, start, 60, 1, &cigar, -1, -1, 0,
                       bases.size(), bases.c_str(), nullptr, 0),
              0);
    ASSERT_GE(sam_write1(out, header, record), 0);
  }
  bam_destroy1(record);
  sam_hdr_destroy(header);
  ASSERT_EQ(sam_close(out), 0);
  if (indexed) {
    ASSERT_EQ(sam_index_build(path.c_str(), 0), 0);
  }
}

// Values base by base over chr1, which --full keeps as they are.
void WriteLongBigWig(const std::string& path) {
  std::vector<Interval> steps;
  for (uint32_t start = 0; start < 100000; ++start) {
    steps.push_back({"chr1", start, start + 1, static_cast<float>(start % 97)});
  }
  WriteBigWig(path, steps);
}

// One long import of each kind that reads its input in its own way.
struct LongImport {
  const char* name;
  // Writes the input into the folder and gives the command's options after the map.
  std::function<std::vector<std::string>(const TempFolder&)> prepare;
  int finished = 0;  // the status of a whole run
};

struct SignalledCase {
  LongImport import;
  int signal;
};

void PrintTo(const SignalledCase& each, std::ostream* out) {
  *out << each.import.name << (each.signal == SIGINT ? "Sigint" : "Sigterm");
}

class SignalledImport : public ::testing::TestWithParam<SignalledCase> {};

TEST_P(SignalledImport, EndsWith128PlusTheSignalAndLeavesNothing) {
  const TrackInput input;
  std::vector<std::string> command = {"add-track", input.map};
  for (const std::string& option : GetParam().import.prepare(input.folder)) {
    command.push_back(option);
  }
  command.insert(command.end(), {"--menu", "calls/signalled"});
  const Clock::duration longest = ExpectSignalLeavesNothing(
      command, input.map, [&] { fs::remove_all(input.map + "/calls"); }, GetParam().signal, 51, 12,
      GetParam().import.finished);
  RecordProperty("longest_stop_us", static_cast<int>(Microseconds(longest)));
}

const LongImport kLongImports[] = {
    {"Bed",
     [](const TempFolder& folder) {
       return std::vector<std::string>{folder.Path() + "in/peaks.bed"};
     }},
    {"BamReadWhole",
     [](const TempFolder& folder) {
       folder.MakeFolder("in");
       WriteLongBam(folder.Path() + "in/reads.bam", 400000, false);
       return std::vector<std::string>{folder.Path() + "in/reads.bam"};
     }},
    {"BamThroughItsIndex",
     [](const TempFolder& folder) {
       folder.MakeFolder("in");
       WriteLongBam(folder.Path() + "in/reads.bam", 400000, true);
       return std::vector<std::string>{folder.Path() + "in/reads.bam", "--full"};
     }},
    // Cut in half, with its end block, beside the index of the whole file: the index leads past
    // its end, and the file read whole is found cut short.
    {"BamCutShortBesideItsIndex",
     [](const TempFolder& folder) {
       folder.MakeFolder("in");
       const std::string path = folder.Path() + "in/reads.bam";
       WriteLongBam(path, 400000, true);
       const std::string bytes = folder.Read("in/reads.bam");
       constexpr size_t kEndBlock = 28;
       const std::string index = folder.Read("in/reads.bam.bai");
       folder.Write("in/reads.bam",
                    bytes.substr(0, bytes.size() / 2) + bytes.substr(bytes.size() - kEndBlock));
       folder.Write("in/reads.bam.bai", index);
       return std::vector<std::string>{path};
     },
     1},
    {"BigWig",
     [](const TempFolder& folder) {
       folder.MakeFolder("in");
       WriteLongBigWig(folder.Path() + "in/values.bw");
       return std::vector<std::string>{folder.Path() + "in/values.bw", "--full"};
     }},
};

std::vector<SignalledCase> SignalledCases() {
  std::vector<SignalledCase> cases;
  for (const LongImport& import : kLongImports) {
    for (int signal : {SIGINT, SIGTERM}) cases.push_back({import, signal});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachInput, SignalledImport, ::testing::ValuesIn(SignalledCases()),
                         [](const ::testing::TestParamInfo<SignalledCase>& each) {
                           return std::string(each.param.import.name) +
                                  (each.param.signal == SIGINT ? "Sigint" : "Sigterm");
                         });

}  // namespace
}  // namespace strandelia::testing
