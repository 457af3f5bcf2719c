/*
 * Writes gene-model rows as TAB-separated text and tidies exon spans. Numbers go through to_chars,
 * and free text goes through AppendField, which turns TABs and line breaks into blanks.
 */
#include "import/GeneModel.h"

#include <algorithm>
#include <charconv>

namespace strandelia {
namespace {

void AppendNumber(std::string& text, int64_t number) {
  // 24 bytes hold any int64 in decimal, sign included.
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void AppendSpan(std::string& text, const Span& span) {
  AppendNumber(text, span.start);
  text.push_back('-');
  AppendNumber(text, span.end);
}

void AppendField(std::string& text, std::string_view field) {
  text.push_back('\t');
  for (char c : field) text.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
}

}  // namespace

void MergeSpans(std::vector<Span>& spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
  size_t kept = 0;
  for (const Span& span : spans) {
    // Spans that touch merge too, so 1-10 and 11-20 become 1-20. Merged spans are packed in place
    // at the front, and the vector is then cut to their count.
    if (kept > 0 && span.start <= spans[kept - 1].end + 1) {
      spans[kept - 1].end = std::max(spans[kept - 1].end, span.end);
    } else {
      spans[kept++] = span;
    }
  }
  spans.resize(kept);
}

std::string SpansText(const std::vector<Span>& spans) {
  std::string text;
  for (const Span& span : spans) {
    if (!text.empty()) text.push_back(',');
    AppendSpan(text, span);
  }
  return text;
}

std::string ModelFieldsText(const ModelRow& row) {
  std::string text;
  AppendNumber(text, row.start);
  text.push_back('\t');
  AppendNumber(text, row.end);
  AppendField(text, std::string_view(&row.strand, 1));
  AppendField(text, row.name);
  AppendField(text, SpansText(row.exons));
  text.push_back('\t');
  // With no coding span, the field stays empty between its TABs.
  if (row.coding) AppendSpan(text, *row.coding);
  AppendField(text, row.gene);
  AppendField(text, row.transcript);
  AppendField(text, row.type);
  AppendField(text, row.attributes);
  return text;
}

}  // namespace strandelia
