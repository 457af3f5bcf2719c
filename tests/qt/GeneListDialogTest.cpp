/*
 * Opens the main window on a small genome, chooses two tracks and drags over chr1 to bring up the
 * gene list dialog. The test checks that the dialog's text matches the viewer's report byte for
 * byte. It also checks that the text reads as a table: headings are bold, tab stops are spaced
 * within set bounds, and each field starts at its stop. A timer polls for the modal dialog, reads
 * what it shows through the document's layout and closes it, so the shared result is filled once
 * the drag's release returns.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/GeneListDialog.h"
#include "qt/MainWindow.h"
#include "qt/MapPanel.h"
#include "qt/QtSession.h"
#include "qt/QtTestSupport.h"
#include "qt/WindowTest.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

using testing::ActionCalled;
using testing::CrLf;

// Gives a.posn's second row one field far longer than any other.
const std::string kLongName(150, 'x');

// One line of the report as the dialog shows it.
struct ShownLine {
  QString text;
  bool bold = false;
  // Where each field after a TAB starts, from the line's start.
  std::vector<qreal> fieldStarts;
};

struct ShownReport {
  std::string text;
  std::string modelText;
  QList<QTextOption::Tab> stops;
  QFont font;
  std::vector<ShownLine> lines;
};

// Reads the dialog's document block by block. For each block it records the text, whether every
// fragment is bold, and the x offset where each field after a TAB begins, measured on the block's
// first layout line.
ShownReport ReadShown(GeneListDialog& dialog, const std::string& modelText) {
  QTextDocument& document = *dialog.report().document();
  ShownReport shown{dialog.report().toPlainText().toStdString(),
                    modelText,
                    document.defaultTextOption().tabs(),
                    dialog.report().font(),
                    {}};
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Bold starts true for non-empty lines and is cleared by any fragment lighter than bold, so an
    // empty line never counts as bold.
    ShownLine line{block.text(), !block.text().isEmpty(), {}};
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      line.bold = line.bold && fragment.fragment().charFormat().fontWeight() >= QFont::Bold;
    }
    // The plain text layout lays blocks out lazily, as they come into view.
    document.documentLayout()->blockBoundingRect(block);
    const QTextLine first = block.layout()->lineAt(0);
    for (qsizetype tab = 0; (tab = line.text.indexOf('\t', tab)) >= 0; ++tab) {
      // cursorToX at tab+1 is the x just after the TAB, where the next field begins.
      line.fieldStarts.push_back(first.cursorToX(static_cast<int>(tab + 1)) - first.cursorToX(0));
    }
    shown.lines.push_back(std::move(line));
  }
  return shown;
}

class GeneListDialogTest : public testing::WindowTest {
 protected:
  // chr1 with rows of two tracks of different column counts, one with a very long name.
  void SetUp() override {
    fFolder.Write("_data/chromosomes", CrLf({"chr1=99999", "chr2=50000"}));
    fFolder.Write("_data/colors", CrLf({"x=y"}));
    fFolder.Write("_data/genes", CrLf({"chr1\t100\t900\t+\tg1"}));
    const std::string longRow = "chr1\t20000\t20500\t-\t" + kLongName + "\tafter it";
    fFolder.Write("t/a.posn", CrLf({"#clRed", "chr1\t15000\t15100\t+\tID=YBL039W-B;Name=URA7\tnote",
                                    longRow.c_str(), "chr1\t30000\t30900\t+\tg3\tlast"}));
    fFolder.Write("t/b.blast",
                  CrLf({"#clGreen", "# e-5", "chr1\t40000\t40100\tquery_one\t1\t100\t1e-9"}));
    ASSERT_TRUE(StartWindow());
    for (const char* track : {"a", "b"}) {
      QAction* top = ActionCalled(window().menuBar()->actions(), "t");
      ASSERT_TRUE(top != nullptr && top->menu() != nullptr);
      QAction* item = ActionCalled(top->menu()->actions(), track);
      ASSERT_NE(item, nullptr);
      item->trigger();
    }
    ASSERT_EQ(viewer().Tracks().Count(), 2);
  }

  // Gets the column from the nucleotide's offset past the first shown nucleotide, divided by the
  // nucleotides per pixel.
  int columnOf(int32_t nt) { return (nt - viewer().Map().FirstNt()) / viewer().Map().NtPerPixel(); }

  // Drags over chr1 from first to last, reads the report once the dialog is up and closes it
  // with the caret left in the first track's header, as a reader may.
  ShownReport showReport(int32_t first, int32_t last) {
    // Shared with the timer, which outlives this call when the dialog never comes.
    auto shown = std::make_shared<ShownReport>();
    auto* timer = new QTimer(&window());
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, tries, shown] {
      auto* dialog = dynamic_cast<GeneListDialog*>(QApplication::activeModalWidget());
      // The timer polls every 5 ms and gives up after 500 tries, about 2.5 seconds, leaving shown
      // empty.
      if (dialog == nullptr && ++*tries < 500) return;
      timer->stop();
      timer->deleteLater();
      if (dialog == nullptr) return;
      *shown = ReadShown(*dialog, viewer().GeneList().Report());
      // Block 2 is the third line, the first track's heading after the two Selected lines.
      QTextCursor caret(dialog->report().document()->findBlockByNumber(2));
      caret.movePosition(QTextCursor::EndOfBlock);
      dialog->report().setTextCursor(caret);
      dialog->close();
    });
    timer->start(5);
    MapPanel& panel = window().mapPanel();
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(columnOf(first), 25));
    QTest::mouseMove(&panel, QPoint(columnOf(last), 35));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(columnOf(last), 35));
    return *shown;
  }
};

// Each showing lays out the report it shows, after a showing of another one.
TEST_F(GeneListDialogTest, TheReportReadsAsATableWithItsTextUnchanged) {
  struct Case {
    const char* name;
    int32_t first;
    int32_t last;
    int rows;
  };
  const Case cases[] = {
      {"rows of both tracks and a very long name", 10000, 90000, 4},
      {"short fields only", 25000, 45000, 2},
      {"the headers alone", 60000, 70000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShownReport shown = showReport(c.first, c.last);
    ASSERT_FALSE(shown.modelText.empty()) << "the dialog came up";
    EXPECT_EQ(shown.text, shown.modelText) << "byte for byte";
    // The line count is the two Selected lines, a heading and a blank line per track, the rows,
    // and one empty block after the final newline. In the first case, a's three rows and b's row
    // at 40000 give 2 + 4 + 4 + 1 = 11.
    EXPECT_EQ(static_cast<int>(shown.lines.size()), 2 + 2 * 2 + c.rows + 1);

    QFont bold = shown.font;
    bold.setBold(true);
    const QFontMetricsF rowMetrics(shown.font);
    const QFontMetricsF headerMetrics(bold);
    // A column is at most forty digits wide. Each stop stands at least a two-space gap past the
    // previous one, and at most one widest column plus that gap.
    const qreal widestColumn = 40 * rowMetrics.horizontalAdvance('0');
    const qreal gap = 2 * rowMetrics.horizontalAdvance(' ');
    ASSERT_FALSE(shown.stops.isEmpty());
    for (qsizetype i = 0; i < shown.stops.size(); ++i) {
      const qreal previous = i == 0 ? 0 : shown.stops[i - 1].position;
      EXPECT_GE(shown.stops[i].position, previous + gap) << "stop " << i;
      EXPECT_LE(shown.stops[i].position, previous + widestColumn + gap + 0.01) << "stop " << i;
    }

    qreal widestFirst = 0;
    for (const ShownLine& line : shown.lines) {
      SCOPED_TRACE(line.text.toStdString());
      const bool header = line.text.startsWith("posn\t") || line.text.startsWith("blast\t");
      // Only the posn and blast headings are bold.
      EXPECT_EQ(line.bold, header);
      if (line.fieldStarts.empty()) continue;
      const QFontMetricsF& metrics = header ? headerMetrics : rowMetrics;
      const QStringList fields = line.text.split('\t');
      widestFirst = std::max(widestFirst, metrics.horizontalAdvance(fields[0]));
      ASSERT_LE(line.fieldStarts.size(), static_cast<size_t>(shown.stops.size()));
      // Each field starts at its column's stop until one wider than a column pushes the rest.
      for (size_t i = 0; i < line.fieldStarts.size(); ++i) {
        EXPECT_NEAR(line.fieldStarts[i], shown.stops[static_cast<qsizetype>(i)].position, 0.5)
            << "field " << i + 1;
        // A field wider than the widest column pushes every later field past its stop, so the
        // checks for that line end there.
        if (metrics.horizontalAdvance(fields[static_cast<qsizetype>(i) + 1]) > widestColumn) break;
      }
    }
    // The first stop clears the widest first field of any line.
    EXPECT_GE(shown.stops[0].position, widestFirst);
  }
}

}  // namespace
}  // namespace strandelia
