/*
 * Tests the new-map import command, which builds a map folder from a genome given as plain, gzip
 * or BGZF FASTA, or as the ##FASTA section of a GFF3. It writes a chromosome table, one FASTA per
 * chromosome with an index, credits and colours, and, when an annotation is given, a genes table,
 * a genes track and chromosome aliases. The NewMap fixture writes each input under in/ of a
 * temporary folder, runs the command into map/ beside it and reads the written files back. Two
 * parameterised suites run each annotation format and each FASTA fault, and the failing runs are
 * checked to leave _data unwritten.
 */
#include <gtest/gtest.h>
#include <htslib/bgzf.h>

#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

// Each test gets its own TempFolder. folder.Path() ends in a separator, since Map() and Input()
// append names to it directly.
class NewMap : public ::testing::Test {
 protected:
  // Writes text to in/name and returns the full path, ready to pass as a command argument.
  std::string Input(const std::string& name, const std::string& text) const {
    folder.Write("in/" + name, text);
    return folder.Path() + "in/" + name;
  }
  std::string Map() const { return folder.Path() + "map"; }
  // Runs new-map into Map() with one --fasta. The options go after it, so a test can add a second
  // --fasta, --genes or --force. A second Make into a map that already holds files needs --force.
  CommandResult Make(const std::string& fasta, std::vector<std::string> options = {}) const {
    std::vector<std::string> args = {"new-map", Map(), "--fasta", fasta};
    args.insert(args.end(), options.begin(), options.end());
    return RunImport(args);
  }
  // Paths are relative to the map folder, so "_data/chromosomes" reads map/_data/chromosomes.
  std::string Read(const std::string& relative) const { return folder.Read("map/" + relative); }

  TempFolder folder;
};

// 102 residues of chrA in lines of 60, with CR LF, blank lines and stray blanks.
constexpr const char* kFasta =
    ">chrA first chromosome\r\n"
    "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT\r\n"
    "\r\n"
    "acgtacgtac gtacgtacgtacgtacgtacgtacgtacgtac \r\n"
    ">chrB\n"
    "NNNN\n";

// chrA's 60 + 42 residues are rejoined into lines of 80, giving 80 and then 22. Letter case is
// kept, the blank line and the blanks are dropped, and CR LF is written. The header's text after
// the name stays in the header.
TEST_F(NewMap, WritesTheChromosomeTableAndOneFastaPerChromosome) {
  const CommandResult result = Make(Input("genome.fa", kFasta));
  ASSERT_EQ(result.status, 0) << result.err;
  // 106 nt is chrA's 102 plus chrB's 4.
  EXPECT_EQ(result.out, Map() + ": 2 chromosomes, 106 nt\n");
  EXPECT_EQ(Read("_data/chromosomes"), "chrA=102\r\nchrB=4\r\n");
  EXPECT_EQ(Read("_data/chrA.fasta"),
            ">chrA first chromosome\r\n"
            "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTacgtacgtacgtacgtacgt\r\n"
            "acgtacgtacgtacgtacgtac\r\n");
  // In the index below, chrA's residues start at byte 24, just past its 22-character header and CR
  // LF. chrB's start at 7, since each offset is counted within its own file. Each line holds 80
  // residues in 82 bytes, because of CR LF.
  EXPECT_EQ(Read("_data/chrB.fasta"), ">chrB\r\nNNNN\r\n");
  // Where each file's residues stand, as samtools faidx would index the file.
  EXPECT_EQ(Read("_data/sequences.fai"),
            "chrA\t102\t24\t80\t82\n"
            "chrB\t4\t7\t80\t82\n");
  // Without --credits, the credits name the genome by its file name, not by its full path.
  EXPECT_EQ(Read("_data/credits"), "Made by strandelia new-map from genome.fa.\r\n");
  EXPECT_NE(Read("_data/colors").find("gene=$00B27200\r\n"), std::string::npos);
  // Without --genes, neither the genes table nor the genes track folder is made.
  EXPECT_FALSE(folder.Exists("map/_data/genes"));
  EXPECT_FALSE(folder.Exists("map/genes"));
}

// Each mode writes kFasta compressed: "w" gives BGZF, and "wu" picks "wg", plain gzip. Both must
// give the same chrA.fasta as the uncompressed run.
TEST_F(NewMap, ReadsBgzipAndGzipGenomesAsPlainOnes) {
  ASSERT_EQ(Make(Input("genome.fa", kFasta)).status, 0);
  const std::string plain = Read("_data/chrA.fasta");
  folder.MakeFolder("in");
  for (const char* mode : {"w", "wu"}) {
    const std::string path = folder.Path() + "in/genome." + mode + ".fa.gz";
    BGZF* file = bgzf_open(path.c_str(), mode[1] == 'u' ? "wg" : "w");
    ASSERT_NE(file, nullptr);
    const std::string text = kFasta;
    ASSERT_EQ(bgzf_write(file, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(bgzf_close(file), 0);
    // --force is needed because the first Make already filled the map.
    ASSERT_EQ(Make(path, {"--force"}).status, 0) << mode;
    EXPECT_EQ(Read("_data/chrA.fasta"), plain) << mode;
  }
}

// A file of the map (_data/colors) and a file that is not (notes.txt) both make the folder count
// as not empty.
TEST_F(NewMap, RefusesAFolderThatIsNotEmptyUnlessForced) {
  folder.Write("map/notes.txt", "mine");
  folder.Write("map/_data/colors", "old=clRed\r\n");
  const std::string fasta = Input("genome.fa", kFasta);
  const CommandResult refused = Make(fasta);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "strandelia new-map: \"" + Map() +
                             "\" is not empty: give --force to write the map into it (only the "
                             "files of the map are replaced)\n");
  // The refused run writes nothing at all, not even the chromosome table.
  EXPECT_FALSE(folder.Exists("map/_data/chromosomes"));

  // With --force the map's files are written, while notes.txt and the existing _data/colors are
  // left as they were.
  ASSERT_EQ(Make(fasta, {"--force"}).status, 0);
  EXPECT_EQ(folder.Read("map/notes.txt"), "mine");
  EXPECT_EQ(Read("_data/chromosomes"), "chrA=102\r\nchrB=4\r\n");
  EXPECT_EQ(Read("_data/colors"), "old=clRed\r\n") << "the user's colours stay";
}

// The folders above the map are made as mkdir -p makes them; a run that fails takes them away
// again, and a file in their way is named.
TEST_F(NewMap, MakesTheMissingFoldersAboveTheMap) {
  const std::string fasta = Input("genome.fa", kFasta);
  const std::string deep = folder.Path() + "maps/fungi/yeast";
  // Three missing levels, maps/fungi/yeast, are made in one run.
  const CommandResult made = RunImport({"new-map", deep, "--fasta", fasta});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(folder.Read("maps/fungi/yeast/_data/chromosomes"), "chrA=102\r\nchrB=4\r\n");

  // A sequence before any header fails the run, so the folders made for other/deeper/map must be
  // gone again, up to other itself.
  const std::string bad = Input("bad.fa", "ACGT\n");
  const CommandResult failed =
      RunImport({"new-map", folder.Path() + "other/deeper/map", "--fasta", bad});
  EXPECT_EQ(failed.status, 1);
  EXPECT_FALSE(folder.Exists("other"));

  // An empty file named plain sits where a folder of the map's path must go, and the message names
  // it.
  folder.Write("plain", "");
  const CommandResult blocked =
      RunImport({"new-map", folder.Path() + "plain/map", "--fasta", fasta});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err, "strandelia new-map: Cannot create folder \"" + folder.Path() +
                             "plain\". A file of that name is in the way\n");
}

// The credits file is copied as given, keeping its LF line end rather than the CR LF of the
// default credits.
TEST_F(NewMap, CreditsComeFromTheGivenFile) {
  ASSERT_EQ(
      Make(Input("genome.fa", kFasta), {"--credits", Input("credits.txt", "Lab X, 2024\n")}).status,
      0);
  EXPECT_EQ(Read("_data/credits"), "Lab X, 2024\n");
}

// One annotation format per case: the file name, whose extension picks the reader, the file's
// text, and the rows expected in _data/genes and in the genes track.
struct GenesCase {
  const char* name;
  const char* file;
  const char* annotation;
  std::vector<std::string> genes;
  std::vector<std::string> track;  // the genes track's rows: its models
};

class NewMapGenes : public NewMap, public ::testing::WithParamInterface<GenesCase> {};

// Both files are compared line by line with their header lines, so a missing or extra row fails
// the case.
TEST_P(NewMapGenes, WritesGeneLinesAndTheGenesTrack) {
  const GenesCase& c = GetParam();
  const CommandResult result =
      Make(Input("genome.fa", kFasta), {"--genes", Input(c.file, c.annotation)});
  ASSERT_EQ(result.status, 0) << result.err;
  // _data/genes opens with its column header, and the case's rows follow it.
  std::vector<std::string> expected = {"# chromosome\tstart\tend\tstrand\tname\tattributes"};
  expected.insert(expected.end(), c.genes.begin(), c.genes.end());
  EXPECT_EQ(LinesOf(Read("_data/genes")), expected);
  // The track opens with the alias line "# gene" and then its own column header.
  expected = {"# gene",
              "# chromosome\tstart\tend\tstrand\tname\texons\tcoding\tgene\ttranscript\ttype\t"
              "attributes"};
  expected.insert(expected.end(), c.track.begin(), c.track.end());
  EXPECT_EQ(LinesOf(Read("genes/genes.posn")), expected);
}

// In the GFF3 case the name comes from Name, then gene, then ID. The table keeps the 1-based
// start, splits the attributes into columns and percent-decodes them, with the decoded tab shown
// as a space, while the track keeps the raw text. g1's CDS gives its coding span, and the ##FASTA
// part is not read as features. In the GTF case, g1 spans its transcripts from 10 to 60, and t2
// takes ABC1 from its gene. In the BED case, start 9 becomes 10, and a nameless row is named
// chrB:1-4.
INSTANTIATE_TEST_SUITE_P(
    EachAnnotation, NewMapGenes,
    ::testing::Values(
        GenesCase{"gff3_gene_features_named_by_name_gene_then_id",
                  "a.gff3",
                  "##gff-version 3\n"
                  "chrA\ts\tgene\t10\t20\t.\t+\t.\tID=g1;Name=ABC1;Note=two%20words%3B%09tab\n"
                  "chrA\ts\tCDS\t10\t20\t.\t+\t0\tParent=g1\n"
                  "chrA\ts\tgene\t30\t40\t.\t-\t.\tID=g2;gene=PAU8\n"
                  "chrB\ts\tgene\t1\t4\t.\t.\t.\tID=g3\n"
                  "##FASTA\n>chrA\nACGT\n",
                  {"chrA\t10\t20\t+\tABC1\tID=g1\tName=ABC1\tNote=two words; tab",
                   "chrA\t30\t40\t-\tPAU8\tID=g2\tgene=PAU8", "chrB\t1\t4\t.\tg3\tID=g3"},
                  {"chrA\t10\t20\t+\tABC1\t10-20\t10-20\tg1\t\tgene\t"
                   "ID=g1;Name=ABC1;Note=two%20words%3B%09tab",
                   "chrA\t30\t40\t-\tPAU8\t\t\tg2\t\tgene\tID=g2;gene=PAU8",
                   "chrB\t1\t4\t.\tg3\t\t\tg3\t\tgene\tID=g3"}},
        GenesCase{
            "gtf_gene_id_spans",
            "a.gtf",
            "chrA\te\texon\t50\t60\t.\t-\t.\tgene_id \"g1\"; transcript_id \"t1\"; "
            "gene_name \"ABC1\";\n"
            "chrA\te\texon\t10\t20\t.\t-\t.\tgene_id \"g1\"; transcript_id \"t2\";\n"
            "chrB\te\tCDS\t2\t3\t.\t+\t0\tgene_id \"g2\"; transcript_id \"t3\";\n",
            {"chrA\t10\t60\t-\tABC1\tgene_id=g1\tgene_name=ABC1", "chrB\t2\t3\t+\tg2\tgene_id=g2"},
            {"chrA\t50\t60\t-\tABC1\t50-60\t\tg1\tt1\ttranscript\t"
             "gene_id \"g1\"; transcript_id \"t1\"; gene_name \"ABC1\";",
             "chrA\t10\t20\t-\tABC1\t10-20\t\tg1\tt2\ttranscript\t"
             "gene_id \"g1\"; transcript_id \"t2\";",
             "chrB\t2\t3\t+\tg2\t2-3\t2-3\tg2\tt3\ttranscript\t"
             "gene_id \"g2\"; transcript_id \"t3\";"}},
        GenesCase{
            "bed_rows",
            "a.bed",
            "chrA\t9\t20\tABC1\t500\t-\t9\t20\nchrB\t0\t4\n",
            {"chrA\t10\t20\t-\tABC1\t500\t9\t20", "chrB\t1\t4\t.\tchrB:1-4"},
            {"chrA\t10\t20\t-\tABC1\t\t10-20\tABC1\t\t\t", "chrB\t1\t4\t.\tchrB:1-4\t\t\t\t\t\t"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The genes track is drawn in the alias gene, the first starter colour, which add-track then
// leaves to it.
TEST_F(NewMap, TheGenesTrackTakesTheFirstStarterColour) {
  // A map with a genes track, into which a plain BED is then added.
  ASSERT_EQ(Make(Input("genome.fa", kFasta), {"--genes", Input("a.bed", "chrA\t0\t5\tg\n")}).status,
            0);
  EXPECT_EQ(LinesOf(Read("genes/genes.posn"))[0], "# gene");
  const CommandResult added = RunImport({"add-track", Map(), Input("b.bed", "chrB\t0\t4\n")});
  ASSERT_EQ(added.status, 0) << added.err;
  // The added track gets a colour value rather than the gene alias, which stays with the genes
  // track.
  EXPECT_EQ(LinesOf(Read("bed/b.posn"))[0], "# $00009FE6");
}

TEST_F(NewMap, GenesOnSequencesTheGenomeLacksAreReportedAndLeftOut) {
  const CommandResult result =
      Make(Input("genome.fa", kFasta),
           {"--genes", Input("a.bed", "chrA\t0\t5\tg1\nchrM\t0\t5\tm1\nchrM\t5\t9\tm2\n")});
  ASSERT_EQ(result.status, 0);
  // chrM's two rows are counted out, so only chrA's one gene is reported, and the run still
  // succeeds with status 0.
  EXPECT_EQ(result.out, Map() + ": 2 chromosomes, 106 nt, 1 gene\n");
  EXPECT_EQ(result.err,
            "strandelia new-map: genes: 2 rows on chromosomes the map does not have were left "
            "out: chrM (2)\n");
}

// The other names of the chromosomes come from the FASTA headers' accessions and short capital
// names, a "##sequence-region" of a length only one chromosome has, and the Dbxref of chromosome
// features; a name two chromosomes share ("S288C", "4932") is no one's. The genes go by them.
TEST_F(NewMap, AliasesComeFromWhatTheInputsSayOfTheirSequences) {
  const std::string fasta = Input("genome.fa",
                                  ">chrI NC_001133.9 Saccharomyces cerevisiae S288C chromosome I, "
                                  "complete sequence\nACGTACGTAC\n"
                                  ">chrII NC_001134.8 [chromosome=II] Saccharomyces cerevisiae "
                                  "S288C\nACGTACGTACGT\n"
                                  ">mito REF\nACGTA\n");
  // "##sequence-region ref|mt| 1 5" matches mito, the only chromosome of 5 residues, while chrI's
  // sequence-region names its own id. chrI's dbxref adds NC_001133, and taxon:4932, found on both
  // chromosome features, names neither. The genes use the names I, NC_001134.8 and ref|mt|.
  const std::string genes =
      Input("genes.gff3",
            "##gff-version 3\n##sequence-region ref|mt| 1 5\n##sequence-region chrI 1 10\n"
            "chrI\tSGD\tchromosome\t1\t10\t.\t.\t.\tID=chrI;dbxref=NCBI:NC_001133,taxon:4932\n"
            "chrII\tSGD\tchromosome\t1\t12\t.\t.\t.\tID=chrII;Dbxref=taxon:4932\n"
            "NC_001134.8\ts\tgene\t1\t5\t.\t+\t.\tID=g2\n"
            "ref|mt|\ts\tgene\t1\t3\t.\t+\t.\tID=g3\n"
            "I\ts\tgene\t2\t4\t.\t-\t.\tID=g1\n");
  const CommandResult made = Make(fasta, {"--genes", genes});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err,
            "strandelia new-map: genes: read as the map's chromosomes: I \u2192 chrI, NC_001134.8 "
            "\u2192 chrII, ref|mt| \u2192 mito\n"
            "strandelia new-map: genes: features of other types left out: 2 chromosome\n");
  EXPECT_EQ(LinesOf(Read("_data/aliases")),
            (std::vector<std::string>{"chrI\tNC_001133.9\tI\tNC_001133", "chrII\tNC_001134.8\tII",
                                      "mito\tref|mt|"}));
  // The genes keep the annotation's order, each on the map's own chromosome id.
  EXPECT_EQ(RowsOf(Read("_data/genes")),
            (std::vector<std::string>{"chrII\t1\t5\t+\tg2\tID=g2", "mito\t1\t3\t+\tg3\tID=g3",
                                      "chrI\t2\t4\t-\tg1\tID=g1"}));

  // Made again, the map keeps the lines a user added for chromosomes it still has.
  folder.Write("map/_data/aliases", "mito\tmyMito\r\ngone\tx\r\n");
  // This run has no --genes, so the dbxref name NC_001133 is gone. The user's mito line stays, and
  // the line for gone, which is no chromosome of the map, is dropped.
  ASSERT_EQ(Make(fasta, {"--force"}).status, 0);
  EXPECT_EQ(
      LinesOf(Read("_data/aliases")),
      (std::vector<std::string>{"chrI\tNC_001133.9\tI", "chrII\tNC_001134.8\tII", "mito\tmyMito"}));

  // What a user gave that the inputs give again is written once; what two chromosomes are given
  // is kept, and said with its lines.
  folder.Write("map/_data/aliases", "chrI\tI\tyeast\r\nmito\tmyMito\tyeast\r\n");
  const CommandResult again = Make(fasta, {"--force"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(LinesOf(Read("_data/aliases")),
            (std::vector<std::string>{"chrI\tNC_001133.9\tI", "chrII\tNC_001134.8\tII",
                                      "chrI\tyeast", "mito\tmyMito\tyeast"}));
  EXPECT_EQ(again.err, "strandelia new-map: warning: The chromosome aliases in \"" + folder.Path() +
                           "map/_data/aliases\" give names more than once: \"yeast\" is given "
                           "to another chromosome on line 3 and to mito on line 4, so it names "
                           "neither\n");
}

// No row lies on chrA or chrB, so the whole run fails and _data is never made.
TEST_F(NewMap, AnAnnotationOfAnotherGenomeIsRefused) {
  const std::string genes = Input("a.bed", "I\t0\t5\tg1\n");
  const CommandResult result = Make(Input("genome.fa", kFasta), {"--genes", genes});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia new-map: " + genes +
                            ": no gene lies on a sequence of the genome, whose sequences are "
                            "chrA, chrB: 1 row on chromosomes the map does not have was left out: "
                            "I (1)\n");
  EXPECT_FALSE(folder.Exists("map/_data"));
}

// The extension decides the format: a .vcf is refused and the accepted formats are listed.
TEST_F(NewMap, AnAnnotationOfAFormatWithoutGenesIsRefusedNamingThoseWith) {
  const std::string genes = Input("a.vcf", "##fileformat=VCFv4.2\n");
  const CommandResult result = Make(Input("genome.fa", kFasta), {"--genes", genes});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia new-map: the annotation \"" + genes +
                            "\" must be BED (.bed), GFF3 (.gff3, .gff) or GTF (.gtf), with .gz "
                            "when compressed\n");
  EXPECT_FALSE(folder.Exists("map/_data"));
}

// Gene types that no feature has, asked for or by default, would make a map without the genes
// asked for: the command stops as for arguments it cannot use, naming the types the file has, and
// writes nothing. An annotation without features still makes a map without genes.
TEST_F(NewMap, GeneTypesThatMatchNoFeatureAreRefused) {
  const std::string fasta = Input("genome.fa", kFasta);
  // The only types here are repeat_region and exon, so neither the asked types nor the default
  // ones match any feature.
  const std::string gff = Input("genes.gff3",
                                "##gff-version 3\n"
                                "chrA\ts\trepeat_region\t1\t4\t.\t+\t.\tID=m1\n"
                                "chrA\ts\texon\t1\t4\t.\t+\t.\tParent=m1\n"
                                "chrA\ts\trepeat_region\t5\t9\t.\t-\t.\tID=m2\n");
  const struct {
    const char* name;
    std::vector<std::string> options;
    const char* says;
  } cases[] = {
      {"Asked", {"--gene-types", "nosuch,other"}, "is of the gene types \"nosuch,other\""},
      {"ByDefault",
       {},
       "is a gene (gene, pseudogene, a type such as tRNA_gene, or a transcript such as tRNA "
       "with no Parent)"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    std::vector<std::string> options = {"--genes", gff};
    options.insert(options.end(), each.options.begin(), each.options.end());
    const CommandResult result = Make(fasta, options);
    // Status 2 is the status of a usage error, and the usage line follows the message. Not even
    // the map folder is made.
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("strandelia new-map: " + gff + ": no feature " + each.says +
                                       "; the file's feature types are repeat_region, exon: "
                                       "name the gene types with --gene-types\nusage: "))
        << result.err;
    EXPECT_FALSE(folder.Exists("map"));
  }
  // Naming repeat_region gives its two features, m1 and m2. The exon, being of another type, is
  // not counted.
  ASSERT_EQ(Make(fasta, {"--genes", gff, "--gene-types", "repeat_region"}).status, 0);
  EXPECT_EQ(RowsOf(Read("_data/genes")).size(), 2u);

  // An annotation without any features is not refused: the map is made with 0 genes.
  const std::string empty = Input("empty.gff3", "##gff-version 3\n");
  const CommandResult none = Make(fasta, {"--genes", empty, "--force"});
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, Map() + ": 2 chromosomes, 106 nt, 0 genes\n");
}

// A genome in several files, read in the order given; a GFF3 that carries its sequences after
// "##FASTA" is a genome and an annotation at once, whose gene types the user chooses.
TEST_F(NewMap, TheGenomeComesFromSeveralFilesOrFromAGff3) {
  // Make's own --fasta, b.fa, comes first and then a.fa, so the table lists chrB, chrA, chrC.
  const CommandResult two =
      Make(Input("b.fa", ">chrB\nACGT\n"), {"--fasta", Input("a.fa", ">chrA\nAC\n>chrC\nA\n")});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(Read("_data/chromosomes"), "chrB=4\r\nchrA=2\r\nchrC=1\r\n");
  const std::string again = Input("c.fa", ">chrb\nA\n");
  const CommandResult twice = Make(Input("b.fa", ">chrB\nACGT\n"), {"--fasta", again, "--force"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err, "strandelia new-map: " + again +
                           ":1: the sequence name \"chrb\" cannot be a chromosome id: an earlier "
                           "sequence has the same name, ignoring letter case\n");

  // The same GFF3 serves as genome and as annotation. By default gene, tRNA_gene and pseudogene
  // all count, giving 3 genes, and 12 nt is chrA's 10 plus chrB's 2.
  const std::string gff = Input("all.gff3",
                                "##gff-version 3\n"
                                "chrA\ts\tgene\t1\t4\t.\t+\t.\tID=g1\n"
                                "chrA\ts\ttRNA_gene\t5\t6\t.\t-\t.\tID=t1\n"
                                "chrA\ts\tpseudogene\t7\t8\t.\t+\t.\tID=p1\n"
                                "##FASTA\n>chrA\nACGTACGTAC\n>chrB\nAC\n");
  const CommandResult genes = Make(gff, {"--genes", gff, "--force"});
  ASSERT_EQ(genes.status, 0) << genes.err;
  EXPECT_EQ(genes.out,
            Map() + ": 2 chromosomes, 12 nt, 3 genes (1 gene, 1 tRNA_gene, 1 pseudogene)\n");
  // Naming gene and tRNA_gene leaves out p1, which is reported by its type and count.
  const CommandResult typed =
      Make(gff, {"--genes", gff, "--gene-types", "gene,tRNA_gene", "--force"});
  ASSERT_EQ(typed.status, 0) << typed.err;
  EXPECT_EQ(typed.err,
            "strandelia new-map: genes: features of other types left out: 1 pseudogene\n");
  EXPECT_EQ(RowsOf(Read("_data/genes")),
            (std::vector<std::string>{"chrA\t1\t4\t+\tg1\tID=g1", "chrA\t5\t6\t-\tt1\tID=t1"}));
  // A GFF3 without a ##FASTA section cannot serve as the genome.
  const std::string bare = Input("bare.gff3", "chrA\ts\tgene\t1\t4\t.\t+\t.\tID=g1\n");
  const CommandResult none = Make(bare, {"--force"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "strandelia new-map: " + bare +
                          " holds no ##FASTA section with the genome's sequences\n");
}

TEST_F(NewMap, AGenePastItsChromosomesEndIsRefused) {
  // chrB has 4 residues, so g2 ending at 4000 stops the run before _data is made.
  const std::string genes = Input("a.bed", "chrA\t0\t5\tg1\nchrB\t0\t4000\tg2\n");
  const CommandResult result = Make(Input("genome.fa", kFasta), {"--genes", genes});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("strandelia new-map: " + genes +
                                     ": the gene \"g2\" ends at 4000, past the end of chrB ("))
      << result.err;
  EXPECT_FALSE(folder.Exists("map/_data"));
}

struct ErrorCase {
  const char* name;
  const char* fasta;
  const char* message;  // after the FASTA's path
};

class NewMapError : public NewMap, public ::testing::WithParamInterface<ErrorCase> {};

// Each fault stops the run with status 1 before _data exists. The case's message follows the FASTA
// path directly, so it carries its own ":line" prefix or a leading space.
TEST_P(NewMapError, StopsBeforeWritingAnything) {
  const std::string fasta = Input("genome.fa", GetParam().fasta);
  const CommandResult result = Make(fasta);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia new-map: " + fasta + GetParam().message + "\n");
  EXPECT_FALSE(folder.Exists("map/_data"));
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, NewMapError,
    ::testing::Values(
        ErrorCase{"sequence_before_a_header", "ACGT\n>chrA\nACGT\n",
                  ":1: expected a \">\" header line before the sequence"},
        ErrorCase{"not_a_residue", ">chrA\nACGT\nAC1T\n",
                  ":3: the character \"1\" is not a residue"},
        ErrorCase{"no_name", ">chrA\nA\n>\nC\n", ":3: a sequence header without a name"},
        ErrorCase{"equals_in_the_name", ">chr=A\nA\n",
                  ":1: the sequence name \"chr=A\" cannot be a chromosome id: it holds \"=\""},
        ErrorCase{"same_name_twice", ">chrA\nA\n>CHRA\nC\n",
                  ":3: the sequence name \"CHRA\" cannot be a chromosome id: an earlier sequence "
                  "has the same name, ignoring letter case"},
        ErrorCase{"byte_order_mark",
                  ">\xEF\xBB\xBF"
                  "chrA\nA\n",
                  ":1: the sequence name \"\xEF\xBB\xBF"
                  "chrA\" cannot be a chromosome id: it starts "
                  "with a byte-order mark"},
        ErrorCase{"empty", "", " holds no FASTA sequence"}),
    [](const auto& row) { return std::string(row.param.name); });

// Without --fasta the command stops with status 2 and prints the full usage line after the
// message.
TEST_F(NewMap, UsageErrorsExitWithStatusTwo) {
  const CommandResult result = RunImport({"new-map", Map()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(
      result.err,
      "strandelia new-map: --fasta GENOME is required\n"
      "usage: strandelia new-map DIR --fasta GENOME [--fasta GENOME ...] [--genes ANNOTATION] "
      "[--gene-types TYPES] [--credits FILE] [--force]\n");
}

// For each command, --help must exit with 0, start its output with the usage line (rfind at
// position 0 tests the prefix) and contain every listed word somewhere.
TEST(ImportHelp, ExplainsEveryOptionAfterTheUsageLine) {
  const struct {
    const char* command;
    std::vector<const char*> words;
  } cases[] = {
      {"new-map",
       {"--fasta GENOME", "--genes ANNOTATION", "--credits FILE", "--force", "--help",
        "_data/aliases", "Exit status"}},
      {"add-track",
       {"--menu PATH", "--name NAME", "--colour C", "--kind KIND", "--full", "--help", "bigWig",
        "Exit status"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const CommandResult result = RunImport({c.command, "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind(std::string("usage: strandelia ") + c.command + " DIR", 0), 0u);
    for (const char* word : c.words) EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace strandelia::testing
