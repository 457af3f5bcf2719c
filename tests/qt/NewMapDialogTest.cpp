// Maps from the window: File > New Map... makes one as new-map does and opens it in place of the
// map shown; File > Open Map... offers the recent maps among its places.
#include "qt/NewMapDialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "qt/BackgroundWork.h"
#include "qt/MainWindow.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/WindowTest.h"
#include "support/TestSupport.h"
#include "viewer/RecentMaps.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::ActionCalled;
using testing::CrLf;
using testing::WhenModalIs;

// Each test starts the window on a map at "map/" whose only chromosome is chr1, 1000 long. A
// failed ASSERT in SetUp makes gtest skip the test body.
class MapsFromTheWindow : public testing::WindowTest {
 protected:
  void SetUp() override {
    fFolder.Write("map/_data/chromosomes", CrLf({"chr1=1000"}));
    fFolder.Write("map/_data/colors", "");
    ASSERT_TRUE(StartWindow("map/", "strandelia"));
  }
  // Takes the first menu of the menu bar and finds its item by caption as a person reads it,
  // without the access-key mark or the shortcut. Returns null when no item reads so.
  QAction* fileItem(const QString& caption) {
    return ActionCalled(window().menuBar()->actions().front()->menu()->actions(), caption);
  }
};

TEST_F(MapsFromTheWindow, NewMapMakesTheMapAndOpensItInPlaceOfThisOne) {
  // Two records, of 8 and 2 bases, give the expected table "chrA=8\r\nchrB=2\r\n".
  fFolder.Write("in/genome.fa", ">chrA\nACGTACGT\n>chrB\nAC\n");
  fFolder.Write("in/genes.bed", "chrA\t0\t4\tg1\n");
  const std::string made = fFolder.Path() + "made";
  // Registered before the trigger, because the dialog is modal and must be answered from inside
  // its own wait. The timer checks every 5 ms, up to 500 times, for the active modal.
  WhenModalIs<QDialog>(window(), [&](QDialog& modal) {
    auto* dialog = dynamic_cast<NewMapDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    dialog->genomeField().setText(QString::fromStdString(fFolder.Path() + "in/genome.fa"));
    dialog->annotationField().setText(QString::fromStdString(fFolder.Path() + "in/genes.bed"));
    dialog->folderField().setText(QString::fromStdString(made));
    dialog->accept();
  });
  fileItem("New Map...")->trigger();
  // Making the map can take a while, so this waits up to 10 seconds for the host to be asked to
  // open it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fSession->host().requestedMap().has_value(); }, 10000));
  EXPECT_EQ(*fSession->host().requestedMap(), made);
  EXPECT_EQ(fFolder.Read("made/_data/chromosomes"), "chrA=8\r\nchrB=2\r\n");
  // The BED annotation ends up in the new map as genes/genes.posn.
  EXPECT_TRUE(fFolder.Exists("made/genes/genes.posn"));
  // Opening the new map in place of this one closes the current window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().wasClosed(); }));
}

// The genome may come in several files, quoted as the file dialog writes them, and the gene types
// are those new-map's --gene-types takes.
TEST_F(MapsFromTheWindow, NewMapTakesSeveralGenomeFilesAndTheGeneTypes) {
  // The space in this name checks that a quoted path is kept whole.
  fFolder.Write("in/chr 1.fa", ">chrA\nACGTACGT\n");
  fFolder.Write("in/chr2.fa", ">chrB\nAC\n");
  fFolder.Write("in/genes.gff3",
                "##gff-version 3\n"
                "chrA\tsrc\tgene\t1\t4\t.\t+\t.\tID=g1\n"
                "chrA\tsrc\ttRNA_gene\t5\t8\t.\t+\t.\tID=t1\n"
                "chrB\tsrc\tpseudogene\t1\t2\t.\t+\t.\tID=p1\n");
  const std::string made = fFolder.Path() + "made";
  NewMapOptions asked;
  WhenModalIs<QDialog>(window(), [&](QDialog& modal) {
    auto* dialog = dynamic_cast<NewMapDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    // The text is written the way the file dialog joins several files: each path is quoted, and
    // the whole has spaces at both ends. It must split into exactly two paths, with "chr 1.fa"
    // kept whole.
    dialog->genomeField().setText(QString::fromStdString(
        " \"" + fFolder.Path() + "in/chr 1.fa\" \"" + fFolder.Path() + "in/chr2.fa\" "));
    dialog->annotationField().setText(QString::fromStdString(fFolder.Path() + "in/genes.gff3"));
    // Spaces around each type and a trailing comma. The expected result is {"tRNA_gene",
    // "pseudogene"}: names trimmed, and the empty entry after the comma dropped.
    dialog->geneTypesField().setText(" tRNA_gene, pseudogene ,");
    dialog->folderField().setText(QString::fromStdString(made));
    // Read before accept, while the dialog still exists; asked is captured by reference.
    asked = dialog->options();
    dialog->accept();
  });
  fileItem("New Map...")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fSession->host().requestedMap().has_value(); }, 10000));
  EXPECT_EQ(asked.fasta, (std::vector<std::string>{fFolder.Path() + "in/chr 1.fa",
                                                   fFolder.Path() + "in/chr2.fa"}));
  EXPECT_EQ(asked.geneTypes, (std::vector<std::string>{"tRNA_gene", "pseudogene"}));
  EXPECT_EQ(fFolder.Read("made/_data/chromosomes"), "chrA=8\r\nchrB=2\r\n");
  const std::string genes = fFolder.Read("made/_data/genes");
  // When gene types are given, the plain "gene" feature g1 is left out and the two listed types
  // are kept. The file's text is printed on failure.
  EXPECT_EQ(genes.find("g1"), std::string::npos) << genes;
  EXPECT_NE(genes.find("t1"), std::string::npos) << genes;
  EXPECT_NE(genes.find("p1"), std::string::npos) << genes;
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().wasClosed(); }));
}

TEST_F(MapsFromTheWindow, OpenMapOffersTheRecentMapsAndOpensTheOneChosen) {
  // A second map, remembered as recent, so that the open dialog should list it among its places.
  fFolder.Write("other/_data/chromosomes", CrLf({"chr9=10"}));
  fFolder.Write("other/_data/colors", "");
  RememberMap(fSession->host(), fFolder.Path() + "other");
  QList<QUrl> places;
  // Records the sidebar places, then selects the other map's folder and accepts the dialog.
  WhenModalIs<QFileDialog>(window(), [&](QFileDialog& dialog) {
    places = dialog.sidebarUrls();
    dialog.setDirectory(QString::fromStdString(fFolder.Path()));
    dialog.selectFile(QString::fromStdString(fFolder.Path() + "other"));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  fileItem("Open Map...")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fSession->host().requestedMap().has_value(); }, 10000));
  EXPECT_TRUE(
      places.contains(QUrl::fromLocalFile(QString::fromStdString(fFolder.Path() + "other"))));
  // Adding "/" makes the comparison pass whether or not the requested path ends in a slash.
  EXPECT_EQ(*fSession->host().requestedMap() + "/", fFolder.Path() + "other/");
}

}  // namespace
}  // namespace strandelia
