// The tooltip's lines and the map's labels name the rows under them, read again from their files
// by offset, for every kind of track.
#include <gtest/gtest.h>

#include "support/BatchScript.h"
#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::CrLf;

// Joins the lines into one file text with each line ended by CR LF, the last line included, so
// three lines give three "\r\n" endings and an empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// At 1 nt per column on chr1 (1000 columns), display row k of band 1 spans map rows
// 20 (k + 1) to 20 (k + 1) + 19.
class MapFeatures : public testing::ScriptedMap {
 protected:
  // Every test starts from a genome table of chr1 at 99,999 nt and chr2 at 50,000 nt, and writes
  // its own tracks under t/ on top of it.
  void SetUp() override { WriteGenome("chr1=99999\r\nchr2=50000\r\n"); }

  // What one track says under nucleotide nt of chr1, shown alone at 1 nt per column.
  std::string FeaturesOf(const std::string& track, int nt) {
    // Builds a script that shows only the chosen track of menu t, zooms to nt 1-1000 and asks for
    // features at column nt - 1 and map row 25. Row 25 lies in display row 0 of band 1 (rows 20 to
    // 39), so FeaturesOf(name, 150) asks at column 149.
    return Run("choose t>" + track + "\nzoom 1 1000\nfeatures " + std::to_string(nt - 1) + " 25\n");
  }
};

// Writes one file of each kind under t/ and reads it back at nucleotide 150 of chr1. The expected
// text is "features:" followed by the row's name or value and its span, then any extra fields on
// indented lines.
TEST_F(MapFeatures, EachKindSaysWhatItsRowsAre) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    const char* features;
  };
  // Only the freq file has a row away from nt 150, at 300-400, and only its 100-200 row is named.
  // Its value 0.7 lies between the header thresholds 0.5 and 0.9, so the text says "class ≥ 0.5".
  const Case cases[] = {
      {"genes.posn",
       {"#clNavy", "# chromosome\tstart\tend\tstrand\tname\tattributes",
        "chr1\t100\t2000\t-\tYAL001C\tID=YAL001C"},
       "  YAL001C (-), nt 100-2,000\n    ID: YAL001C\n"},
      // A posn without a column line has the gene lines' layout.
      {"plain.posn", {"#clRed", "chr1\t100\t200\t+\tARS101"}, "  ARS101 (+), nt 100-200\n"},
      {"bed.posn",
       {"#clRed", "# chromosome\tstart\tend\tname\tscore\tstrand", "chr1\t100\t200\tARS1\t0\t+"},
       "  ARS1 (+), nt 100-200\n    score: 0\n"},
      {"snp.posn",
       {"#clRed", "# chromosome\tstart\tend\tid\tref\talt", "chr1\t150\t150\trs7\tA\tG"},
       "  rs7 A>G, nt 150-150\n"},
      {"hits.blast",
       {"#clRed", "#10", "# chromosome\tstart\tend\tquery\tstrand\tidentity\tevalue\tbitscore",
        "chr1\t120\t180\tq1\t+\t98.5\t1e-30\t200"},
       "  q1 (+), e-value 1e-30, nt 120-180\n    identity: 98.5\n    bitscore: 200\n"},
      {"levels.freq",
       {"#clSilver\t0.5\tclYellow\t0.9\tclRed", "chr1\t100\t200\t0.7", "chr1\t300\t400\t0.2"},
       "  value 0.7, class \u2265 0.5, nt 100-200\n"},
      {"depth.graph",
       {"#clRed", "#min\t0\tmax\t10", "chr1\t150\t150\t3.5"},
       "  value 3.5, nt 150-150\n"},
      {"kinds.expr", {"#", "#", "chr1\t100\t200\tclRed"}, "  nt 100-200\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    folder.Write(std::string("t/") + c.file, Lines(c.lines));
    // The menu name is the file name up to its first dot, so "hits.blast" is chosen as t>hits and
    // "levels.freq" as t>levels.
    const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
    // The folder outlives each loop pass, so the files of earlier cases stay under t/. Each
    // FeaturesOf shows only the one chosen track.
    EXPECT_EQ(FeaturesOf(name, 150), std::string("features:\n") + c.features);
  }
}

// Every field a row carries is listed. Percent escapes are decoded, GTF values lose their quotes,
// at most sixteen attributes come before an "and N more" line, and a long text is cut.
TEST_F(MapFeatures, AFeatureListsEverythingItCameWithDecoded) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    const char* features;
  };
  // Builds twenty attributes, k0=v0 to k19=v19, joined by semicolons. The expected text lists k0
  // to k15, sixteen of them, then "and 4 more" for k16 to k19.
  const std::string manyAttributes = [] {
    std::string text = "k0=v0";
    for (int i = 1; i < 20; ++i) text += ";k" + std::to_string(i) + "=v" + std::to_string(i);
    return text;
  }();
  const Case cases[] = {
      {"gff.posn",
       {"#clRed",
        "# chromosome\tstart\tend\tstrand\tname\texons\tcoding\tgene\ttranscript\ttype\tattributes",
        "chr1\t101\t900\t+\tEFB1\t101-300,601-900\t151-800\tYAL003W\tYAL003W_mRNA\tmRNA\t"
        "ID=YAL003W_mRNA;Parent=YAL003W;Note=Translation%20elongation%3B%20binds%2C%20GTP;"
        "Ontology_term=GO:0003746,GO:0005853"},
       "  EFB1 (+), nt 101-900, exon 1 of 2, 5' UTR\n"
       "    exons: 101-300,601-900\n    coding: 151-800\n    gene: YAL003W\n"
       "    transcript: YAL003W_mRNA\n    type: mRNA\n    ID: YAL003W_mRNA\n"
       "    Parent: YAL003W\n    Note: Translation elongation; binds, GTP\n"
       "    Ontology_term: GO:0003746,GO:0005853\n"},
      {"gtf.posn",
       {"#clRed", "# chromosome\tstart\tend\tstrand\tname\tattributes",
        "chr1\t101\t900\t-\tg1\tgene_id \"g1\"; transcript_id \"t1; two\"; level 2;"},
       "  g1 (-), nt 101-900\n    gene_id: g1\n    transcript_id: t1; two\n    level: 2\n"},
      {"vcf.posn",
       {"#clRed", "# chromosome\tstart\tend\tid\tref\talt\tqual\tfilter\tinfo",
        "chr1\t150\t150\trs7\tA\tG,T\t29.5\tPASS\tDP=14;AF=0.5,0.1;DB;NOTE=a%3Bb"},
       "  rs7 A>G,T, nt 150-150\n    qual: 29.5\n    filter: PASS\n    DP: 14\n"
       "    AF: 0.5,0.1\n    DB\n    NOTE: a;b\n"},
      // A map's gene lines carry their attributes as fields after the name.
      {"lines.posn",
       {"#clRed", "chr1\t100\t200\t+\tSEO1\tID=YAL067C\tNote=Putative permease\tbare"},
       "  SEO1 (+), nt 100-200\n    ID: YAL067C\n    Note: Putative permease\n    bare\n"},
      {"many.posn",
       {"#clRed", "# chromosome\tstart\tend\tname\tattributes",
        "chr1\t100\t200\tm\t" + manyAttributes},
       "  m, nt 100-200\n    k0: v0\n    k1: v1\n    k2: v2\n    k3: v3\n    k4: v4\n"
       "    k5: v5\n    k6: v6\n    k7: v7\n    k8: v8\n    k9: v9\n    k10: v10\n"
       "    k11: v11\n    k12: v12\n    k13: v13\n    k14: v14\n    k15: v15\n"
       "    and 4 more\n"},
      {"long.posn",
       {"#clRed", "# chromosome\tstart\tend\tname\tnote",
        "chr1\t100\t200\tl\t" + std::string(300, 'x')},
       "  l, nt 100-200\n    note: xxx\u2026\n"},
      // An expr row's last field is its colour.
      {"kinds.expr",
       {"#", "#", "# chromosome\tstart\tend\tname\ttype", "chr1\t100\t200\tg\tgene\tclRed"},
       "  g, nt 100-200\n    type: gene\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    folder.Write(std::string("t/") + c.file, Lines(c.lines));
    const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
    std::string expected = std::string("features:\n") + c.features;
    // In the long-note case, the three x's before the ellipsis are widened to 200 - 6 = 194 x's.
    // The expected "note: " line then holds 200 characters before the ellipsis, cut from the 300-x
    // field.
    const size_t cut = expected.find("xxx\u2026");
    if (cut != std::string::npos)
      expected.replace(cut, 3, std::string(200 - std::string("note: ").size(), 'x'));
    EXPECT_EQ(FeaturesOf(name, 150), expected);
  }
}

// Rows a (100-300) and b (200-400) overlap. Expanded mode puts b in lane 1, so column 249 (nt 250)
// at row 45 finds b. Collapsed mode leaves only lane 0, so the same point finds nothing and just
// "features:" is printed.
TEST_F(MapFeatures, AScriptSpreadsATrackIntoLanesAndReadsThemLaneByLane) {
  folder.Write("t/lanes.posn", Lines({"#clRed", "chr1\t100\t300\t+\ta", "chr1\t200\t400\t+\tb"}));
  folder.Write("t/depth.graph", Lines({"#clRed", "chr1\t150\t150\t3.5"}));
  // Lane 1 of band 1 is map rows 40 to 59.
  EXPECT_EQ(Run("choose t>lanes\nzoom 1 1000\ntrack-mode 1 expanded\nfeatures 249 45\n"
                "track-mode 1 collapsed\nfeatures 249 45\n"),
            "features:\n  b (+), nt 200-400\nfeatures:\n");
  // Each refused command runs on a map showing lanes as track 1 and depth as track 2. It must end
  // the script with status 2, and the error text must say why.
  const struct {
    const char* command;
    const char* error;
  } refused[] = {
      {"track-mode 3 expanded", "track-mode: no displayed track 3"},
      {"track-mode 1 wide", "track-mode: unknown mode: wide (collapsed, expanded, squished)"},
      {"track-mode 2 squished", "track-mode: a graph's strokes cannot be spread into lanes"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.command);
    const testing::ScriptResult result = testing::RunScript(
        folder.Path(),
        std::string("resize 1000 700\ntimer\nchoose t>lanes\nchoose t>depth\n") + c.command + "\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
}

TEST_F(MapFeatures, RowsRegroupedOrLeavingTheirRowAreFoundAndManyAreCut) {
  // chr1's rows come in two runs around chr2's: they are regrouped as they are read.
  std::vector<std::string> rows{"#clRed"};
  // Writes f9 down to f0, with chr2's row placed between f5 and f4. All ten chr1 rows (100+i to
  // 300+i) cover nt 150. The tooltip names five of them and ends with "and more".
  for (int i = 9; i >= 0; --i) {
    if (i == 4) rows.push_back("chr2\t100\t200\t+\tother");
    rows.push_back("chr1\t" + std::to_string(100 + i) + "\t" + std::to_string(300 + i) + "\t+\tf" +
                   std::to_string(i));
  }
  folder.Write("t/many.posn", Lines(rows));
  EXPECT_EQ(FeaturesOf("many", 150),
            "features:\n  f4 (+), nt 104-304\n  f5 (+), nt 105-305\n  f6 (+), nt 106-306\n"
            "  f7 (+), nt 107-307\n  f8 (+), nt 108-308\n  and more\n");
  // A stroke far above its row is drawn in file order with the others.
  folder.Write("t/tall.graph",
               CrLf({"#clRed", "#min\t0\tmax\t1", "chr1\t150\t150\t40", "chr1\t160\t160\t0.5"}));
  EXPECT_EQ(FeaturesOf("tall", 150), "features:\n  value 40, nt 150-150\n");
  EXPECT_EQ(FeaturesOf("tall", 160), "features:\n  value 0.5, nt 160-160\n");
  EXPECT_EQ(FeaturesOf("tall", 170), "features:\n");
}

TEST_F(MapFeatures, TextsAreDecodedAsTheFileWas) {
  // A Windows-1252 e acute.
  folder.Write("t/accent.posn", "#clRed\r\nchr1\t100\t200\t+\tcaf\xE9\r\n");
  EXPECT_EQ(FeaturesOf("accent", 150), "features:\n  caf\u00E9 (+), nt 100-200\n");
}

TEST_F(MapFeatures, TheMapNamesRowsOnlyWhereTheyAreFew) {
  std::vector<std::string> dense{"#clRed"};
  // The 150 dense rows run from 1+5i to 3+5i, covering nt 1 to 748, so all of them fall inside the
  // 1-1000 view.
  for (int i = 0; i < 150; ++i) {
    dense.push_back("chr1\t" + std::to_string(1 + 5 * i) + "\t" + std::to_string(3 + 5 * i) +
                    "\t+\td" + std::to_string(i));
  }
  folder.Write("t/dense.posn", Lines(dense));
  folder.Write("t/genes.posn", CrLf({"#clNavy", "chr1\t100\t200\t-\tYAL001C",
                                     "chr2\t300\t400\t+\tYBL001W", "chr1\t50000\t50100\t+\tfar"}));
  // The labels name only genes' rows. The row at 50,000-50,100 lies beyond the 1,000 nt shown and
  // is left out.
  EXPECT_EQ(Run("choose t>dense\nchoose t>genes\nzoom 1 1000\nmap-labels\n"),
            "map-labels:\n  1 1 100 200 - YAL001C\n  2 1 300 400 + YBL001W\n")
      << "150 rows of dense are visible: too many to name";
}

}  // namespace
}  // namespace strandelia
