// add-track keeps the structure an annotation gives: a row for each transcript, with its exons
// and coding part in map counting, its gene and transcript ids, its name and every attribute it
// and its gene came with.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "import/BigBedWriter.h"
#include "import/ImportFixture.h"

namespace strandelia::testing {
namespace {

using Row = std::map<std::string, std::string>;

// std::getline drops an empty last field, so a line ending in a TAB gets one added. Empty fields
// inside the line are kept by getline itself, and an empty line gives no fields.
std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream split(line);
  for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// The rows of a track, each field under the name its column line gives it.
std::vector<Row> NamedRows(const std::string& track) {
  // The column line starts with "# chromosome" and a TAB, and substr(2) drops the "# ". It is read
  // before the check below skips every # line, so it names the fields of the rows after it. Fields
  // past the named columns are dropped, and a row before any column line becomes an empty map.
  std::vector<std::string> columns;
  std::vector<Row> rows;
  for (const std::string& line : LinesOf(track)) {
    if (line.starts_with("# chromosome\t")) columns = TabFields(line.substr(2));
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = TabFields(line);
    Row row;
    for (size_t i = 0; i < fields.size() && i < columns.size(); ++i) row[columns[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

// The model columns of a row, in one line: "start-end exons|coding|transcript|gene|name".
std::string Model(const Row& row) {
  // A column the track lacks shows as ?, while a column present but empty shows as nothing. A
  // six-field BED row gives 1-50 ?|?|?|?|plain, and a row with a thick part but no blocks gives
  // 1-50 |11-20|?|?|thick.
  const auto at = [&](const char* name) {
    const auto found = row.find(name);
    return found == row.end() ? std::string("?") : found->second;
  };
  return at("start") + "-" + at("end") + " " + at("exons") + "|" + at("coding") + "|" +
         at("transcript") + "|" + at("gene") + "|" + at("name");
}

// models holds Model() of each row in track order. An empty attributes list leaves the attribute
// column unchecked.
struct Case {
  const char* name;
  const char* file;
  std::string input;
  const char* track;
  std::vector<std::string> models;  // Model() of each row
  std::vector<std::string> attributes;
};

class GeneModels : public ImportMap, public ::testing::WithParamInterface<Case> {};

// Only rows that have an attributes column add to the list, so a track without that column gives
// an empty list.
TEST_P(GeneModels, RowsCarryTheModels) {
  const Case& c = GetParam();
  const CommandResult result = Add(Input(c.file, c.input));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Row> rows = NamedRows(Track(c.track));
  std::vector<std::string> models;
  std::vector<std::string> attributes;
  for (const Row& row : rows) {
    models.push_back(Model(row));
    if (row.count("attributes") != 0) attributes.push_back(row.at("attributes"));
  }
  EXPECT_EQ(models, c.models);
  if (!c.attributes.empty()) {
    EXPECT_EQ(attributes, c.attributes);
  }
}

// Gene g1 has two mRNAs. t1's coding part runs from its first CDS start 150 to its last CDS end
// 800, across the intron. t2 has one exon and no CDS, so its coding column is empty. Each row's
// attributes are the transcript's followed by its gene's, joined with ;.
constexpr const char* kTwoTranscripts =
    "##gff-version 3\n"
    "chr1\ts\tgene\t100\t900\t.\t+\t.\tID=g1;Name=ABC1;Note=two%20forms\n"
    "chr1\ts\tmRNA\t100\t900\t.\t+\t.\tID=t1;Parent=g1\n"
    "chr1\ts\texon\t100\t200\t.\t+\t.\tParent=t1\n"
    "chr1\ts\texon\t501\t900\t.\t+\t.\tParent=t1\n"
    "chr1\ts\tCDS\t150\t200\t.\t+\t0\tParent=t1\n"
    "chr1\ts\tCDS\t501\t800\t.\t+\t2\tParent=t1\n"
    "chr1\ts\tmRNA\t100\t700\t.\t+\t.\tID=t2;Parent=g1\n"
    "chr1\ts\texon\t100\t700\t.\t+\t.\tParent=t2\n";

// Traced shapes: UTR 10-49 touches CDS 50-120, and CDS 301-380 touches UTR 381-400, giving exons
// 10-120 and 301-400. An exon with Parent=a,b goes into both transcripts. In GTF the coding part
// 150-353 reaches the stop codon's end, past the last CDS end 350. In BED12, chromStart 99 with
// starts 0,91 and sizes 30,10 gives 100-129 and 191-200. Thick 119-195 gives 120-195, and a thick
// part of 10-10 or . gives an empty coding column.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneModels,
    ::testing::Values(
        Case{"gff3_gene_with_two_mrnas",
             "a.gff3",
             kTwoTranscripts,
             "gff3/a.posn",
             {"100-900 100-200,501-900|150-800|t1|g1|ABC1", "100-700 100-700||t2|g1|ABC1"},
             {"ID=t1;Parent=g1;ID=g1;Name=ABC1;Note=two%20forms",
              "ID=t2;Parent=g1;ID=g1;Name=ABC1;Note=two%20forms"}},
        // Exons come from the CDS and UTRs, those that touch merged.
        Case{"gff3_cds_and_utrs_without_exons",
             "a.gff3",
             "chr1\ts\tgene\t10\t400\t.\t-\t.\tID=g1\n"
             "chr1\ts\tmRNA\t10\t400\t.\t-\t.\tID=t1;Parent=g1;Name=t-one\n"
             "chr1\ts\tthree_prime_UTR\t10\t49\t.\t-\t.\tParent=t1\n"
             "chr1\ts\tCDS\t50\t120\t.\t-\t0\tParent=t1\n"
             "chr1\ts\tCDS\t301\t380\t.\t-\t0\tParent=t1\n"
             "chr1\ts\tfive_prime_UTR\t381\t400\t.\t-\t.\tParent=t1\n",
             "gff3/a.posn",
             {"10-400 10-120,301-400|50-380|t1|g1|g1"},
             {}},
        Case{"gff3_parents_after_their_parts",
             "a.gff3",
             "chr1\ts\texon\t20\t40\t.\t+\t.\tParent=t1\n"
             "chr1\ts\texon\t61\t80\t.\t+\t.\tParent=t1\n"
             "chr1\ts\tmRNA\t20\t80\t.\t+\t.\tID=t1;Parent=g1\n"
             "chr1\ts\tgene\t20\t80\t.\t+\t.\tID=g1;gene=LATE1\n",
             "gff3/a.posn",
             {"20-80 20-40,61-80||t1|g1|LATE1"},
             {"ID=t1;Parent=g1;ID=g1;gene=LATE1"}},
        Case{"gff3_exon_of_two_transcripts",
             "a.gff3",
             "chr1\ts\tgene\t1\t300\t.\t+\t.\tID=g\n"
             "chr1\ts\tmRNA\t1\t300\t.\t+\t.\tID=a;Parent=g\n"
             "chr1\ts\tmRNA\t1\t200\t.\t+\t.\tID=b;Parent=g\n"
             "chr1\ts\texon\t1\t50\t.\t+\t.\tParent=a,b\n"
             "chr1\ts\texon\t101\t200\t.\t+\t.\tParent=b\n"
             "chr1\ts\texon\t251\t300\t.\t+\t.\tParent=a\n",
             "gff3/a.posn",
             {"1-300 1-50,251-300||a|g|g", "1-200 1-50,101-200||b|g|g"},
             {}},
        // SGD: a snoRNA with no gene above it, and a gene whose CDS parts name it as Parent.
        Case{"gff3_orphan_snorna_and_cds_of_the_gene",
             "a.gff3",
             "chr1\tSGD\tgene\t42176\t43162\t.\t+\t.\tID=YAL003W;Name=YAL003W;gene=EFB1\n"
             "chr1\tSGD\tCDS\t42176\t42255\t.\t+\t0\tParent=YAL003W;Name=YAL003W\n"
             "chr1\tSGD\tCDS\t42622\t43162\t.\t+\t1\tParent=YAL003W;Name=YAL003W\n"
             "chr1\tSGD\tsnoRNA\t42369\t42470\t.\t+\t.\tID=snR18;Name=snR18;Note=C%2FD%20box\n"
             "chr1\tSGD\tnoncoding_exon\t42369\t42470\t.\t+\t.\tParent=snR18\n"
             "chr1\tSGD\tARS\t50000\t50200\t.\t.\t.\tID=ARS1;Name=ARS1\n",
             "gff3/a.posn",
             {"42176-43162 42176-42255,42622-43162|42176-43162||YAL003W|YAL003W",
              "42369-42470 42369-42470||snR18|snR18|snR18", "50000-50200 |||ARS1|ARS1"},
             {"ID=YAL003W;Name=YAL003W;gene=EFB1", "ID=snR18;Name=snR18;Note=C%2FD%20box",
              "ID=ARS1;Name=ARS1"}},
        Case{"gtf_two_transcripts_and_their_codons",
             "a.gtf",
             "chr2\tens\texon\t100\t200\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T1\"; "
             "gene_name \"abc\";\n"
             "chr2\tens\tCDS\t150\t200\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
             "chr2\tens\tstart_codon\t150\t152\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
             "chr2\tens\texon\t301\t400\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T1\";\n"
             "chr2\tens\tCDS\t301\t350\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
             "chr2\tens\tstop_codon\t351\t353\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
             "chr2\tens\tfive_prime_utr\t100\t149\t.\t+\t.\tgene_id \"G1\"; transcript_id "
             "\"T1\";\n"
             "chr2\tens\texon\t120\t400\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T2\"; "
             "gene_name \"abc\";\n",
             "gtf/a.posn",
             {"100-400 100-200,301-400|150-353|T1|G1|abc", "120-400 120-400||T2|G1|abc"},
             {"gene_id \"G1\"; transcript_id \"T1\"; gene_name \"abc\";",
              "gene_id \"G1\"; transcript_id \"T2\"; gene_name \"abc\";"}},
        Case{"gtf_transcript_and_gene_lines",
             "a.gtf",
             "chr1\tens\tgene\t10\t90\t.\t-\t.\tgene_id \"G\"; gene_name \"n\";\n"
             "chr1\tens\ttranscript\t10\t90\t.\t-\t.\tgene_id \"G\"; transcript_id \"T\";\n"
             "chr1\tens\texon\t10\t30\t.\t-\t.\tgene_id \"G\"; transcript_id \"T\";\n"
             "chr1\tens\texon\t71\t90\t.\t-\t.\tgene_id \"G\"; transcript_id \"T\";\n",
             "gtf/a.posn",
             {"10-90 10-30,71-90||T|G|n"},
             {"gene_id \"G\"; transcript_id \"T\"; gene_id \"G\"; gene_name \"n\";"}},
        // A line of another type names its transcript and gene, which no part gives: it is one
        // row, under the gene, and neither id makes an empty row of its own.
        Case{"gtf_other_features_name_ids_without_parts",
             "a.gtf",
             "chr2\tens\texon\t100\t200\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T1\";\n"
             "chr2\tens\tSelenocysteine\t150\t152\t.\t+\t.\tgene_id \"G1\"; transcript_id "
             "\"T2\";\n"
             "chr2\tens\tmisc\t300\t400\t.\t+\t.\tgene_id \"G3\";\n",
             "gtf/a.posn",
             {"100-200 100-200||T1|G1|G1", "150-152 |||G1|G1", "300-400 |||G3|G3"},
             {}},
        // Blocks from chromStart, the thick part as coding; rows without them stay as they were.
        Case{"bed12_blocks_and_thick_part",
             "a.bed",
             "chr1\t99\t200\tg\t0\t-\t119\t195\t0\t2\t30,10,\t0,91,\n"
             "chr1\t0\t50\tplain\t0\t+\n"
             "chr1\t0\t50\tthick\t0\t+\t10\t20\n"
             "chr1\t0\t50\tnothick\t0\t+\t10\t10\t0\t1\t50,\t0,\n"
             "chr1\t0\t50\tdots\t0\t+\t.\t\t0\t2\t10,10\t0,40\n",
             "bed/a.posn",
             {"100-200 100-129,191-200|120-195|?|?|g", "1-50 ?|?|?|?|plain",
              "1-50 |11-20|?|?|thick", "1-50 1-50||?|?|nothick", "1-50 1-10,41-50||?|?|dots"},
             {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Only chromStart is shifted. thickStart 99 stays as given in the seventh field, and the
// map-counted blocks and thick part follow the twelve fields.
TEST_F(ImportMap, BedTwelveKeepsItsFieldsBeforeTheModel) {
  ASSERT_EQ(Add(Input("a.bed", "chr1\t99\t200\tg\t0\t-\t99\t200\t0\t2\t10,10,\t0,91,\n")).status,
            0);
  EXPECT_EQ(RowsOf(Track("bed/a.posn")),
            std::vector<std::string>{
                "chr1\t100\t200\tg\t0\t-\t99\t200\t0\t2\t10,10,\t0,91,\t100-109,191-200\t100-200"});
}

TEST_F(ImportMap, BigBedOfTwelveFieldsCarriesItsModels) {
  // The BigBed holds the same twelve-field gene as the first BED12 model case, so it must give the
  // same model. Its track sits under bigbed with a .posn name.
  const std::vector<BigBedChromosome> chromosomes = {{"chr1", 100000}};
  const std::vector<BigBedRecord> records = {
      {0, 99, 200, "g\t0\t-\t119\t195\t0\t2\t30,10,\t0,91,"}};
  folder.MakeFolder("in");
  const std::string path = folder.Path() + "in/genes.bb";
  WriteBigBed(path, chromosomes, records, 12);
  const CommandResult result = Add(path);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Row> rows = NamedRows(Track("bigbed/genes.posn"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Model(rows[0]), "100-200 100-129,191-200|120-195|?|?|g");
}

TEST_F(ImportMap, MalformedBlocksAndThickPartsAreRefusedByLine) {
  struct Bad {
    const char* name;
    const char* line;
    const char* message;
  } cases[] = {
      {"thick outside", "chr1\t10\t20\tx\t0\t+\t5\t15\n",
       "thickStart 5 and thickEnd 15 reach outside the row 10-20"},
      {"thick not a number", "chr1\t10\t20\tx\t0\t+\tA\t15\n",
       "the thickStart \"A\" is not a whole number"},
      {"block past the end", "chr1\t10\t20\tx\t0\t+\t10\t10\t0\t1\t11,\t0,\n",
       "the block 1 of blockStarts \"0,\" and blockSizes \"11,\" ends past the row's end"},
      {"too few blocks", "chr1\t10\t20\tx\t0\t+\t10\t10\t0\t2\t5,\t0,\n",
       "the blockCount 2 is more than blockSizes \"5,\" and blockStarts \"0,\" give"},
      {"huge block start", "chr1\t10\t20\tx\t0\t+\t10\t10\t0\t1\t1,\t999999999999999,\n",
       "the block 1 of blockStarts \"999999999999999,\" and blockSizes \"1,\" ends past the "
       "row's end"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.name);
    const CommandResult result = Add(Input("bad.bed", bad.line));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "strandelia add-track: " + folder.Path() + "in/bad.bed:1: " + bad.message + "\n");
  }
}

TEST_F(ImportMap, AParentChainThatLeadsBackIsRefused) {
  const CommandResult result = Add(Input("loop.gff3",
                                         "chr1\ts\tmRNA\t1\t90\t.\t+\t.\tID=a;Parent=b\n"
                                         "chr1\ts\tmRNA\t1\t90\t.\t+\t.\tID=b;Parent=a\n"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "strandelia add-track: " + folder.Path() +
                            "in/loop.gff3:1: the chain of Parents above \"a\" leads back to a "
                            "feature in it\n");
}

}  // namespace
}  // namespace strandelia::testing
