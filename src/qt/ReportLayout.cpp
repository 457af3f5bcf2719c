/*
 * Lays the report out in one pass over its blocks, then changes only formats. Each field that a
 * TAB ends is measured with a per-character width cache, and one growing left tab stop per column
 * goes into the document's default text option. The header blocks are collected in the same pass
 * and bolded afterwards, inside one edit block with undo switched off.
 */
#include "qt/ReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <vector>

namespace strandelia {
namespace {

// Blocks are counted from 0, so block 2 is the first line after the two selection lines.
constexpr int kSelectionLines = 2;
constexpr int kWidestColumnCharacters = 40;
constexpr int kGapSpaces = 2;

// A field's width as the sum of its characters' advances, each character measured once:
// measuring every field of a report of many thousand rows as a whole would take seconds.
class FieldMeter {
 public:
  // The 128 ASCII advances are measured up front; any other character is measured on first use and
  // kept in fOthers.
  explicit FieldMeter(const QFont& font) : fMetrics(font) {
    for (size_t c = 0; c < fAscii.size(); ++c)
      fAscii[c] = fMetrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
  }

  // The width of field, or limit when it is wider.
  qreal width(QStringView field, qreal limit) {
    qreal sum = 0;
    // Adding stops once sum reaches limit, so a field far wider than a column costs little more
    // than limit's worth of characters.
    for (qsizetype i = 0; i < field.size() && sum < limit; ++i) {
      const char16_t c = field[i].unicode();
      if (c < fAscii.size()) {
        sum += fAscii[c];
        continue;
      }
      // A surrogate pair is measured as one character, while a lone surrogate is measured by
      // itself.
      const bool pair =
          QChar::isHighSurrogate(c) && i + 1 < field.size() && field[i + 1].isLowSurrogate();
      sum += advance(field.sliced(i, pair ? 2 : 1));
      if (pair) ++i;
    }
    return std::min(sum, limit);
  }

 private:
  qreal advance(QStringView character) {
    // Keyed by code point, so a pair's two halves share a single cache entry.
    const char32_t key = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                               : character[0].unicode();
    auto found = fOthers.constFind(key);
    if (found == fOthers.constEnd())
      found = fOthers.insert(key, fMetrics.horizontalAdvance(character.toString()));
    return *found;
  }

  QFontMetricsF fMetrics;
  std::array<qreal, 128> fAscii{};
  QHash<char32_t, qreal> fOthers;
};

}  // namespace

void LayOutReport(QTextDocument& document) {
  const QFont font = document.defaultFont();
  QFont bold = font;
  bold.setBold(true);
  FieldMeter rowMeter(font);
  FieldMeter headerMeter(bold);
  const QFontMetricsF metrics(font);
  // The cap on a column's width: with a '0' 7 pixels wide, 40 × 7 = 280.
  const qreal widest = kWidestColumnCharacters * metrics.horizontalAdvance(u'0');

  // The widest field of each column and the header blocks, in one pass over the lines.
  std::vector<qreal> columns;
  std::vector<QTextBlock> headers;
  bool afterEmpty = false;
  int number = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++number) {
    const QString line = block.text();
    // The test reads afterEmpty before it is updated, so it sees the previous line.
    const bool header = !line.isEmpty() && (number == kSelectionLines || afterEmpty);
    afterEmpty = line.isEmpty();
    if (header) headers.push_back(block);
    FieldMeter& meter = header ? headerMeter : rowMeter;
    size_t column = 0;
    // Only the text before each TAB is measured, so a line without a TAB adds nothing. A line with
    // more TABs than any before it adds new columns.
    for (qsizetype start = 0, tab; (tab = line.indexOf(u'\t', start)) >= 0; start = tab + 1) {
      if (column == columns.size()) columns.push_back(0);
      columns[column] = std::max(columns[column],
                                 meter.width(QStringView(line).sliced(start, tab - start), widest));
      ++column;
    }
  }

  QList<QTextOption::Tab> stops;
  const qreal gap = kGapSpaces * metrics.horizontalAdvance(u' ');
  qreal stop = 0;
  for (const qreal width : columns) {
    // Stops are cumulative: with widths 50 and 80 and a gap of 8, they fall at 58 and 146.
    stop += width + gap;
    stops.append(QTextOption::Tab(stop, QTextOption::LeftTab));
  }
  QTextOption option = document.defaultTextOption();
  option.setTabs(stops);
  document.setDefaultTextOption(option);

  // Formatting is no edit the user could undo, and leaves the text unmodified.
  const bool undo = document.isUndoRedoEnabled();
  // The previous setting is restored once the bolding is done.
  document.setUndoRedoEnabled(false);
  QTextCharFormat boldFormat;
  boldFormat.setFontWeight(QFont::Bold);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (const QTextBlock& block : headers) {
    cursor.setPosition(block.position());
    // length() counts the block's separator, hence the −1: only the text is selected.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(boldFormat);
    // Also sets the block's own character format, which the selection does not cover.
    cursor.mergeBlockCharFormat(boldFormat);
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
  document.setModified(false);
}

}  // namespace strandelia
