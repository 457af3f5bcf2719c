#pragma once

class QTextDocument;

namespace strandelia {

// Shows the region report that document holds as a table, leaving its text, TABs included, as it
// is. Left tab stops set the TAB-separated fields in columns, each as wide as its widest field
// (counted at most 40 characters' width) plus a gap of two spaces; only fields that a TAB follows
// are measured, since a line's last field needs no stop. Each track's header line is bold: the
// line after the two selection lines and every non-empty line after an empty one, since each
// track's block ends with one.
void LayOutReport(QTextDocument& document);

}  // namespace strandelia
