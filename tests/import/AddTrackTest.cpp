/*
 * Checks the add-track command end to end through the ImportMap fixture. Add runs the command on
 * an input written by Input, and Track reads back the file made under the map. RowsOf and LinesOf
 * split that file so whole rows can be compared. The tests cover chromosome names and
 * _data/aliases, refusals that leave the map untouched, the kind and menu a track goes to, and
 * compressed and oddly broken inputs. The last test opens the map in the viewer with a script.
 */
#include <gtest/gtest.h>
#include <htslib/bgzf.h>
#include <zlib.h>

#include "import/ImportFixture.h"
#include "support/BatchScript.h"

namespace strandelia::testing {
namespace {

// CHR1 matches chr1 whatever its case, while chrM and chrUn match nothing, so of five rows two are
// written and three are counted as left out.
TEST_F(ImportMap, RowsOnChromosomesTheMapLacksAreCountedByNameAndLeftOut) {
  const CommandResult result =
      Add(Input("peaks.bed", "chrM\t0\t5\nCHR1\t0\t10\nchrUn\t1\t2\nchrM\t5\t9\nchr2\t0\t1\n"));
  ASSERT_EQ(result.status, 0);
  // The written track is named relative to the map, with backslashes between folders, under a menu
  // named after the input's extension; the count is only of the rows written.
  EXPECT_EQ(result.out, "bed\\peaks.posn: 2 rows\n");
  EXPECT_EQ(result.err,
            "strandelia add-track: read as the map's chromosomes: CHR1 \u2192 chr1\n"
            "strandelia add-track: 3 rows on chromosomes the map does not have were left out: "
            "chrM (2), chrUn (1)\n");
  // BED starts count from 0 and track starts from 1, so "chr1 0 10" becomes "chr1 1 10", and the
  // one-base "chr2 0 1" becomes "chr2 1 1".
  EXPECT_EQ(RowsOf(Track("bed/peaks.posn")),
            (std::vector<std::string>{"chr1\t1\t10", "chr2\t1\t1"}));
}

// Rows name chromosomes as other assemblies do: without "chr", in another case, by an accession
// of _data/aliases with or without its version. A name two chromosomes share names neither.
TEST_F(ImportMap, RowsGoByTheNamesOfTheMapsAliasesAndAreWrittenUnderItsIds) {
  // Both lines give "shared", so neither chromosome keeps it. NC_000002 is given without a
  // version, so the rows' NC_000002.12 must still find chr2.
  folder.Write("map/_data/aliases", "chr1\tNC_000001.11\tshared\r\nchr2\tNC_000002\tshared\r\n");
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"a.bed", "1\t0\t10\nNC_000001.11\t10\t20\nNC_000002.12\t0\t5\nshared\t0\t5\n"},
      {"a.bedgraph",
       "1\t0\t10\t2\nNC_000001.11\t10\t20\t3\nNC_000002.12\t0\t5\t4\n"
       "shared\t0\t5\t5\n"},
      {"a.gff3",
       "1\ts\tgene\t1\t10\t.\t+\t.\tID=a\nNC_000001.11\ts\tgene\t11\t20\t.\t+\t.\tID=b\n"
       "NC_000002.12\ts\tgene\t1\t5\t.\t+\t.\tID=c\nshared\ts\tgene\t1\t5\t.\t+\t.\tID=d\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The name keeps the input's own extension, so the tracks are t/a.bed.posn, t/a.bedgraph.graph
    // and t/a.gff3.posn, which is how the loop below builds the path.
    const CommandResult result = Add(Input(c.file, c.text), {"--menu", "t", "--name", c.file});
    ASSERT_EQ(result.status, 0) << result.err;
    // The alias both chromosomes are given is said once a run, as a run is a process.
    const std::string clash =
        &c == &cases[0]
            ? "strandelia add-track: warning: The chromosome aliases in \"" + folder.Path() +
                  "map/_data/aliases\" give names more than once: \"shared\" is "
                  "given to another chromosome on line 1 and to chr2 on line 2, so "
                  "it names neither\n"
            : "";
    // The list of names read as the map's says each name once, whatever number of rows used it, in
    // the order the names first appear.
    EXPECT_EQ(result.err,
              "strandelia add-track: read as the map's chromosomes: 1 \u2192 chr1, NC_000001.11 "
              "\u2192 chr1, NC_000002.12 \u2192 chr2\n"
              "strandelia add-track: 1 row on chromosomes the map does not have was left out: "
              "shared (1)\n" +
                  clash);
    // Only the first field is kept: the rows read "1" and "NC_000001.11" must both come out as
    // chr1, NC_000002.12 as chr2, and the "shared" row must be absent.
    std::vector<std::string> chromosomes;
    for (const std::string& row :
         RowsOf(Track(std::string("t/") + c.file + "." +
                      (c.file == std::string("a.bedgraph") ? "graph" : "posn")))) {
      chromosomes.push_back(row.substr(0, row.find('\t')));
    }
    EXPECT_EQ(chromosomes, (std::vector<std::string>{"chr1", "chr1", "chr2"}));
  }
}

// A track of no rows would be a menu item that shows nothing: the command fails and leaves the map
// as it was, naming the map's chromosomes beside the file's.
TEST_F(ImportMap, AFileWithNoRowOnTheMapIsRefused) {
  // One file whose rows all lie off the map, and one with no row at all; each gets its own reason
  // in the same message.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"chrM\t0\t5\nI\t0\t5\nchrM\t5\t9\n",
       "none lies on a chromosome of the map (3 rows on chromosomes the map does not have were "
       "left out: I (1), chrM (2))"},
      {"# nothing\n", "it holds none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string input = Input("peaks.bed", c.text);
    const CommandResult result = Add(input);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "strandelia add-track: " + input + ": no row was written, as " + c.why +
                              "; the map's chromosomes are chr1, chr2\n");
    // Not even the menu folder is made when nothing would be written.
    EXPECT_FALSE(folder.Exists("map/bed"));
  }
}

// A file that names its chromosomes otherwise says which lines of _data/aliases would map them,
// where the lengths it gives leave no doubt: one map chromosome of that length, and no other name
// of the file of it.
TEST_F(ImportMap, AFileOfOtherNamesSaysWhichAliasesWouldMapIt) {
  // Lengths are matched against the map's chr1 and chr2. NC_M's 16000 matches neither, so it gets
  // no line. A and B share 50000, so neither is hinted. 777 matches nothing.
  const struct {
    const char* name;
    const char* file;
    const char* text;
    const char* hint;
  } cases[] = {
      {"vcf_contigs", "a.vcf",
       "##fileformat=VCFv4.2\n##contig=<ID=NC_1,length=100000>\n##contig=<ID=NC_2,length=50000>\n"
       "##contig=<ID=NC_M,length=16000>\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
       "NC_1\t5\t.\tA\tC\t.\t.\t.\nNC_2\t5\t.\tA\tC\t.\t.\t.\nNC_M\t5\t.\tA\tC\t.\t.\t.\n",
       "; to read them as the map's chromosomes of the same length, add to _data/aliases the lines "
       "chr1<TAB>NC_1, chr2<TAB>NC_2"},
      {"gff3_sequence_regions", "a.gff3",
       "##gff-version 3\n##sequence-region II 1 50000\n"
       "II\tsrc\tgene\t1\t10\t.\t+\t.\tID=g\n",
       "; to read them as the map's chromosomes of the same length, add to _data/aliases the line "
       "chr2<TAB>II"},
      // Either could be chr2.
      {"two_of_one_length", "a.vcf",
       "##fileformat=VCFv4.2\n##contig=<ID=A,length=50000>\n##contig=<ID=B,length=50000>\n"
       "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
       "A\t5\t.\tA\tC\t.\t.\t.\nB\t5\t.\tA\tC\t.\t.\t.\n",
       ""},
      {"no_length_of_the_map", "a.vcf",
       "##fileformat=VCFv4.2\n##contig=<ID=A,length=777>\n"
       "#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\nA\t5\t.\tA\tC\t.\t.\t.\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = Input(c.file, c.text);
    const CommandResult result = Add(input);
    EXPECT_EQ(result.status, 1);
    // Only the tail is checked, so an empty hint means the message must end right after the list
    // of the map's chromosomes.
    EXPECT_TRUE(
        result.err.ends_with("the map's chromosomes are chr1, chr2" + std::string(c.hint) + "\n"))
        << result.err;
  }
}

// A file that is a track already is copied in as it is, into the menu of its kind.
TEST_F(ImportMap, ATrackFileIsCopiedIntoTheMenuOfItsKind) {
  // Holds CR LF breaks, a comment, a blank line and no final break. The count of 2 rows leaves out
  // the comment and the blank, and the copy must match byte for byte.
  const std::string text = "# clRed\r\nchr1\t1\t10\r\n# note\r\n\r\nchr2\t5\t6";
  const CommandResult result = Add(Input("mine.posn", text));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "posn\\mine.posn: 2 rows\n");
  EXPECT_EQ(Track("posn/mine.posn"), text);
  // A colour is refused for a file that is already a track, as there is nothing to convert.
  const CommandResult coloured = Add(Input("x.graph", "chr1\t1\t2\t3\n"), {"--colour", "red"});
  EXPECT_EQ(coloured.status, 1);
  EXPECT_NE(coloured.err.find("is a track file already"), std::string::npos) << coloured.err;
}

// The first row's 255,128,0 is written as $000080FF, with the colour's bytes in the order blue 00,
// green 80, red FF. The second row's itemRgb of 0 becomes clGray. Each row also gains its 1-based
// range, such as 1-10.
TEST_F(ImportMap, BedRowsWithItemRgbBecomeAnExprTrack) {
  ASSERT_EQ(Add(Input("x.bed",
                      "chr1\t0\t10\ta\t0\t+\t0\t10\t255,128,0\n"
                      "chr1\t10\t20\tb\t0\t+\t10\t20\t0\n"))
                .status,
            0);
  EXPECT_EQ(
      RowsOf(Track("bed/x.expr")),
      (std::vector<std::string>{"chr1\t1\t10\ta\t0\t+\t0\t10\t255,128,0\t\t\t\t\t1-10\t$000080FF",
                                "chr1\t11\t20\tb\t0\t+\t10\t20\t0\t\t\t\t\t11-20\tclGray"}));
  // An expr track replaces the posn one; the file is not written twice.
  EXPECT_FALSE(folder.Exists("map/bed/x.posn"));
}

// --kind wins over the itemRgb columns that would otherwise make an expr track.
TEST_F(ImportMap, AskedForPosnABedWithItemRgbStaysPosn) {
  ASSERT_EQ(
      Add(Input("x.bed", "chr1\t0\t10\ta\t0\t+\t0\t10\t255,128,0\n"), {"--kind", "posn"}).status,
      0);
  EXPECT_TRUE(folder.Exists("map/bed/x.posn"));
}

// The CDS row has no row of its own: it shows up as the 1-90 ranges of its parent gene g. Colours
// go to the feature types in the order they first appear, gene then ARS.
TEST_F(ImportMap, GffFeatureTypesGetAColourEachAsAnExprTrack) {
  ASSERT_EQ(Add(Input("a.gff3",
                      "chr1\ts\tgene\t1\t90\t.\t+\t.\tID=g\n"
                      "chr1\ts\tCDS\t1\t90\t.\t+\t0\tParent=g\n"
                      "chr1\ts\tARS\t95\t99\t.\t.\t.\tID=a\n"
                      "chr2\ts\tgene\t5\t9\t.\t-\t.\tName=h\n"),
                {"--kind", "expr"})
                .status,
            0);
  const std::string track = Track("gff3/a.expr");
  EXPECT_EQ(LinesOf(track)[0], "# colours by feature type: gene=clNavy, ARS=clRed");
  EXPECT_EQ(RowsOf(track),
            (std::vector<std::string>{"chr1\t1\t90\t+\tg\t1-90\t1-90\tg\t\tgene\tID=g\tclNavy",
                                      "chr1\t95\t99\t.\ta\t\t\ta\t\tARS\tID=a\tclRed",
                                      "chr2\t5\t9\t-\th\t\t\t\t\tgene\tName=h\tclNavy"}));
}

// A slash in --menu makes nested folders, and a space in --name is kept in the file name.
TEST_F(ImportMap, MenuAndNameChooseWhereTheTrackGoes) {
  const CommandResult result =
      Add(Input("reads.bg", "chr1\t0\t1\t5\n"), {"--menu", "coverage/rna", "--name", "day 1"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "coverage\\rna\\day 1.graph: 1 row\n");
  EXPECT_TRUE(folder.Exists("map/coverage/rna/day 1.graph"));
}

// BGZF output through htslib. A failed ASSERT only returns from this helper, so the caller then
// fails on a missing or broken input.
void WriteBgzip(const std::string& path, const std::string& text) {
  BGZF* bgzf = bgzf_open(path.c_str(), "w");
  ASSERT_NE(bgzf, nullptr);
  ASSERT_EQ(bgzf_write(bgzf, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_EQ(bgzf_close(bgzf), 0);
}

TEST_F(ImportMap, CompressedInputsReadAsPlainOnes) {
  const std::string plain = "chr1\t0\t10\t1.5\nchr2\t5\t10\t2\n";
  folder.MakeFolder("in");
  const std::string bgzipped = folder.Path() + "in/b.bedgraph.gz";
  WriteBgzip(bgzipped, plain);
  const std::string gzipped = folder.Path() + "in/g.bedgraph.gz";
  // Plain gzip through zlib, with no BGZF blocks, so both kinds of compression are read.
  gzFile gz = gzopen(gzipped.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, plain.data(), static_cast<unsigned>(plain.size())),
            static_cast<int>(plain.size()));
  ASSERT_EQ(gzclose(gz), Z_OK);

  // One colour for all, which add-track would otherwise make differ.
  const std::vector<std::string> colour = {"--colour", "clTeal"};
  ASSERT_EQ(Add(Input("p.bedgraph", plain), colour).status, 0);
  ASSERT_EQ(Add(bgzipped, colour).status, 0);
  ASSERT_EQ(Add(gzipped, colour).status, 0);
  // The track is named from the input with .gz and its extension dropped: b.bedgraph.gz becomes
  // b.graph.
  EXPECT_EQ(Track("bedgraph/b.graph"), Track("bedgraph/p.graph"));
  EXPECT_EQ(Track("bedgraph/g.graph"), Track("bedgraph/p.graph"));
}

// A single-base change at 5 ends at 5; the GA to G row at 9 ends at 10, since its two reference
// bases cover 9 and 10.
TEST_F(ImportMap, BgzipVcfReadsAsPlainVcf) {
  const std::string vcf =
      "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\n"
      "chr1\t5\ts1\tC\tT\t.\t.\t.\nchrM\t7\ts2\tA\tG\t.\t.\t.\nchr2\t9\ts3\tGA\tG\t.\t.\t.\n";
  folder.MakeFolder("in");
  WriteBgzip(folder.Path() + "in/b.vcf.gz", vcf);
  const std::vector<std::string> colour = {"--colour", "clMaroon"};
  ASSERT_EQ(Add(Input("p.vcf", vcf), colour).status, 0);
  const CommandResult result = Add(folder.Path() + "in/b.vcf.gz", colour);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "strandelia add-track: 1 row on chromosomes the map does not have was left out: "
            "chrM (1)\n");
  EXPECT_EQ(RowsOf(Track("vcf/b.posn")),
            (std::vector<std::string>{"chr1\t5\t5\ts1\tC\tT\t.\t.\t.",
                                      "chr2\t9\t10\ts3\tGA\tG\t.\t.\t."}));
  EXPECT_EQ(Track("vcf/b.posn"), Track("vcf/p.posn"));
}

// 9 << 20 makes a comment of about nine million characters; a lone CR ends a line just as CR LF
// does.
TEST_F(ImportMap, BedGraphLinesBreakAsTheViewersFilesDo) {
  // CR LF, a lone CR, a line longer than the reading buffer, no break at the end.
  const std::string longComment = "#" + std::string(size_t{9} << 20, 'x');
  const CommandResult result =
      Add(Input("b.bedgraph", "chr1\t0\t1\t1\r\nchr1\t1\t2\t2\r" + longComment +
                                  "\nchr2\t2\t3\t3\r\n\r\nchr2\t3\t4\t4"));
  ASSERT_EQ(result.status, 0) << result.err;
  // Each bedgraph start moves up by one, so "chr1 0 1 1" becomes "chr1 1 1 1"; the empty line
  // between the chr2 rows gives no row.
  EXPECT_EQ(RowsOf(Track("bedgraph/b.graph")),
            (std::vector<std::string>{"chr1\t1\t1\t1", "chr1\t2\t2\t2", "chr2\t3\t3\t3",
                                      "chr2\t4\t4\t4"}));
}

TEST_F(ImportMap, TheViewerShowsTheTrackAndItsRows) {
  ASSERT_EQ(Add(Input("hits.blast", "q7\tchr1\t99\t9\t0\t0\t1\t9\t1001\t2000\t1e-30\t50\n"),
                {"--colour", "hit"})
                .status,
            0);
  // The script sizes the window, opens the new item from the blast menu with "choose blast>hits",
  // and has "tracks" print what is loaded.
  const ScriptResult shown =
      RunScript(Map() + "/", "resize 1000 700\ntimer\nchoose blast>hits\ntracks\nquit\n");
  EXPECT_EQ(shown.status, 0) << shown.err;
  // The loaded track is listed by its path under the map, with backslashes.
  EXPECT_EQ(shown.out, "tracks:\nblast\\hits.blast\n");
}

}  // namespace
}  // namespace strandelia::testing
