/*
 * Tests saving chromosome ranges as FASTA files through GeneListModel, using a temporary program
 * folder. Each test writes chromosome files under _data, sets a region, then calls Save. Save
 * shows the dialog and runs SaveSequences inside Dispatch on a RecordingHost. The host keeps the
 * message boxes shown, the paths reported as written and the wait depth, so the tests check both
 * the files left in _seqs and what the user was told. SetUp creates _seqs before each test; tests
 * that remove it or swap it for a link see the save end with a single error box.
 */
#include "dialogs/GeneListModel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/RecordingHost.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;
using testing::RecordingHost;
using testing::TempFolder;

// Repeats pattern and cuts it to count characters. For example, Bases(6) builds "ACGTACGT" and
// resizes it to "ACGTAC", and Bases(3, "GGCCAATT") is "GGC". A count of zero gives an empty
// string.
std::string Bases(size_t count, const std::string& pattern = "ACGT") {
  std::string bases;
  while (bases.size() < count) bases += pattern;
  bases.resize(count);
  return bases;
}

// The FASTA lines of a sequence cut into lines of width.
std::string Lines(const std::string& sequence, size_t width) {
  std::string text;
  // Every line ends in CR LF, the short last line included. For example, Lines("ACGTA", 2) is
  // "AC\r\nGT\r\nA\r\n", and an empty sequence gives no lines at all.
  for (size_t p = 0; p < sequence.size(); p += width) text += sequence.substr(p, width) + "\r\n";
  return text;
}

class SequenceExtraction : public ::testing::Test {
 protected:
  // The output folder has to exist before a save, because a missing _seqs ends the save with an
  // error, as NoIdsDoNothingAndAMissingOutputFolderEndsTheSave shows.
  void SetUp() override {
    folder.MakeFolder("_seqs");
    dialog.SetFolders(FoldersOf(folder.Path()));
  }
  // The ids come as one blank-separated string, and first and last are 1-based inclusive
  // positions. OnShow runs before SaveSequences, and the save runs through Dispatch so its boxes
  // and waits land on host.
  void Save(const std::string& chroms, int first, int last) {
    dialog.SetRegion(chroms, first, last, "");
    dialog.OnShow();
    Dispatch(host, "Strandelia", [&] { dialog.SaveSequences(); });
  }

  TempFolder folder;
  RecordingHost host;
  // Built on host, so host must be declared above it, since members are initialised in declaration
  // order.
  GeneListModel dialog{host};
};

// chr1 has 5000 bases in 60-wide CR LF lines and a header with a description; chr2 has 1500 bases
// in 70-wide LF lines. Range 1001-2000 takes string indexes 1000 to 1999. chr2's range is cut back
// to 1001-1500 because it holds only 1500 bases.
TEST_F(SequenceExtraction, CutsTheRangeOfEachChromosomeIntoLinesOf80) {
  const std::string chr1 = Bases(5000);
  const std::string chr2 = Bases(1500, "GGCCAATT");
  folder.Write("_data/chr1.fasta", ">chr1 assembly\r\n" + Lines(chr1, 60));
  folder.Write("_data/chr2.fasta", ">chr2\n" + Lines(chr2, 70));
  Save(" chr1 chr2 ", 1001, 2000);
  EXPECT_EQ(host.boxes,
            (std::vector<std::string>{
                "box information Information: chr1_1001-2000.fasta file saved in _seqs folder",
                "box information Information: chr2_1001-1500.fasta file saved in _seqs folder"}));
  // The header keeps its description and gains the range and count, and the bases are rewritten in
  // lines of 80 whatever the input width was.
  EXPECT_EQ(folder.Read("_seqs/chr1_1001-2000.fasta"),
            ">chr1 assembly  -> Selected Nucleotides: 1001 - 2000 (1000 nts)\r\n" +
                Lines(chr1.substr(1000, 1000), 80));
  EXPECT_EQ(
      folder.Read("_seqs/chr2_1001-1500.fasta"),
      ">chr2  -> Selected Nucleotides: 1001 - 1500 (500 nts)\r\n" + Lines(chr2.substr(1000), 80));
  EXPECT_EQ(host.written, (std::vector<std::string>{folder.Path() + "_seqs/chr1_1001-2000.fasta",
                                                    folder.Path() + "_seqs/chr2_1001-1500.fasta"}))
      << "the window is told the full paths";
  // A depth back at zero shows that every wait the save opened was closed again.
  EXPECT_EQ(host.waitDepth, 0);
  // Saving again writes the same files and shows the boxes again.
  Save(" chr1 chr2 ", 1001, 2000);
  // Two new boxes, so the files left by the first save do not stop the second one.
  EXPECT_EQ(host.boxes.size(), 4u);
}

// Each layout holds the bases ACGTACGTACGTACGT, so positions 3-10 (indexes 2 to 9) always give
// GTACGTAC. In the two-record case the bases are joined: ACGTAC followed by GTACGTACGT gives
// GTACGTAC at 3-10, whereas the second record alone would give ACGTACGT. The header is the last
// one read, and with no header it is empty.
TEST_F(SequenceExtraction, ReadsTheSequenceWhateverItsLayout) {
  struct Case {
    const char* name;
    std::string fasta;
    const char* header;
  } cases[] = {
      {"blank lines, blanks and CR LF",
       "\r\n  >seq one  \r\n ACGTAC \r\n\r\n\tGTACGT\t\r\nACGT\r\n", ">seq one"},
      {"lone CR", ">seq one\rACGTACGTACGTACGT\r", ">seq one"},
      {"two records keep the last header", ">first\nACGTAC\n>second\nGTACGTACGT\n", ">second"},
      {"no header", "ACGTACGTACGTACGT\n", ""},
  };
  // Every case writes c.fasta and reads c_3-10.fasta, so each case overwrites the previous case's
  // files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("_data/c.fasta", c.fasta);
    Save("c", 3, 10);
    EXPECT_EQ(folder.Read("_seqs/c_3-10.fasta"),
              std::string(c.header) + "  -> Selected Nucleotides: 3 - 10 (8 nts)\r\nGTACGTAC\r\n");
  }
}

TEST_F(SequenceExtraction, LastLinesHoldTheRest) {
  const std::string sequence = Bases(400);
  folder.Write("_data/c.fasta", ">c\n" + Lines(sequence, 100));
  // The input is 400 bases in lines of 100. Lengths 160 and 80 end on a full line of 80, 161
  // leaves one base on a last line, and 1 gives a single one-base line.
  for (int length : {160, 161, 80, 1}) {
    SCOPED_TRACE(length);
    Save(" c ", 1, length);
    const std::string name = "_seqs/c_1-" + std::to_string(length) + ".fasta";
    EXPECT_EQ(folder.Read(name), ">c  -> Selected Nucleotides: 1 - " + std::to_string(length) +
                                     " (" + std::to_string(length) + " nts)\r\n" +
                                     Lines(sequence.substr(0, length), 80));
  }
  // A last position beyond the end is cut back to the sequence's length.
  Save("c", 350, 1000);
  EXPECT_TRUE(folder.Exists("_seqs/c_350-400.fasta"));
}

// gone has no file, and short's 4 bases end before position 5. ../secret names a file that exists
// one level above _data, yet it is reported as not found. Boxes come in id order, and only long is
// saved.
TEST_F(SequenceExtraction, MissingShortOrUnsafeChromosomesAreSkippedWithAWarning) {
  folder.Write("_data/short.fasta", ">short\nACGT\n");
  folder.Write("_data/long.fasta", ">long\n" + Bases(100) + "\n");
  folder.Write("secret.fasta", ">secret\nACGTACGT\n");
  Save(" gone short ../secret long ", 5, 10);
  EXPECT_EQ(host.boxes,
            (std::vector<std::string>{
                "box warning Warning: Fasta file not found: gone.fasta",
                "box warning Warning: The selection starts beyond the end of short (4 nts): no "
                "sequence saved.",
                "box warning Warning: Fasta file not found: ../secret.fasta",
                "box information Information: long_5-10.fasta file saved in _seqs folder"}));
  // The skipped ids leave no output, neither under short's range cut back to 4 nor above _seqs.
  EXPECT_FALSE(folder.Exists("_seqs/short_5-4.fasta"));
  EXPECT_FALSE(folder.Exists("_seqs/../secret_5-8.fasta"));
}

TEST_F(SequenceExtraction, NoIdsDoNothingAndAMissingOutputFolderEndsTheSave) {
  // Ids that are only blanks save nothing and show no box.
  Save("   ", 1, 10);
  EXPECT_TRUE(host.boxes.empty());
  folder.Write("_data/a.fasta", ">a\nACGT\n");
  folder.Write("_data/b.fasta", ">b\nACGT\n");
  std::filesystem::remove_all(folder.Path() + "_seqs");
  // With _seqs removed, creating a's file fails and that one error box ends the save, so b is
  // never tried.
  Save(" a b ", 1, 2);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "box error Strandelia: Cannot create file \"" + folder.Path() +
                               "_seqs/a_1-2.fasta\". No such file or directory.");
  // The wait is closed even when the save stops on an error.
  EXPECT_EQ(host.waitDepth, 0);
}

// A FIFO named p.fasta is refused as not a regular file, since opening a FIFO for reading would
// block waiting for a writer. _seqs is then replaced by a link to another temporary folder, and
// the whole folder is refused.
TEST_F(SequenceExtraction, NeitherAFifoIsReadNorALinkedOutputFolderWrittenThrough) {
  folder.Write("_data/a.fasta", ">a\nACGT\n");
  ASSERT_EQ(::mkfifo((folder.Path() + "_data/p.fasta").c_str(), 0600), 0);
  Save("p", 1, 2);
  TempFolder outside;
  std::filesystem::remove_all(folder.Path() + "_seqs");
  ASSERT_EQ(::symlink(outside.Path().c_str(), (folder.Path() + "_seqs").c_str()), 0);
  Save("a", 1, 2);
  EXPECT_EQ(host.boxes,
            (std::vector<std::string>{
                "box error Strandelia: Cannot open file \"" + folder.Path() +
                    "_data/p.fasta\". not a regular file.",
                "box error Strandelia: The workspace folder \"" + folder.Path() +
                    "_seqs/\" is a link or lies outside the program folder: nothing is written "
                    "through it."}));
  // The linked folder is left empty, so nothing reached the folder behind the link.
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

}  // namespace
}  // namespace strandelia
