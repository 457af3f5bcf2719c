/*
 * Splits and decodes the attribute column of feature lines. ForEachAttribute cuts the text into
 * key and value pairs, ReadableAttribute turns one raw value into displayable text, and
 * StyleOfAttributes picks the style the other two take.
 */
#include "base/Attributes.h"

#include "base/TextCase.h"

namespace strandelia {
namespace {

// -1 lets the caller refuse a malformed escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void ForEachAttribute(AttributeStyle style, std::string_view attributes,
                      const std::function<void(std::string_view, std::string_view)>& emit) {
  // A lone "." is an empty attribute column: nothing is emitted.
  if (attributes == ".") return;
  size_t at = 0;
  while (at < attributes.size()) {
    size_t semicolon = attributes.find(';', at);
    if (style == AttributeStyle::Gtf) {
      const size_t quote = attributes.find('"', at);
      // A semicolon inside GTF quotes does not end the pair: for `note "a;b"; id x` the cut moves
      // to the ";" after the closing quote, or to the end when no quote closes.
      if (quote < semicolon) {
        const size_t closing = attributes.find('"', quote + 1);
        semicolon = closing == std::string_view::npos ? closing : attributes.find(';', closing);
      }
    }
    if (semicolon == std::string_view::npos) semicolon = attributes.size();
    const std::string_view pair = Trim(attributes.substr(at, semicolon - at));
    at = semicolon + 1;
    // Empty pieces, as after a final ";" or between ";;", are skipped.
    if (pair.empty()) continue;
    const char separator = style == AttributeStyle::Gtf ? ' ' : '=';
    const size_t split = pair.find(separator);
    if (split == std::string_view::npos) {
      emit(pair, {});
    } else {
      emit(pair.substr(0, split), Trim(pair.substr(split + 1)));
    }
  }
}

std::string ReadableAttribute(AttributeStyle style, std::string_view value) {
  std::string text;
  text.reserve(value.size());
  if (style == AttributeStyle::Gtf && value.size() >= 2 && value.front() == '"' &&
      value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    // A GFF3 escape needs two hex digits, so "%2C" becomes "," while a stray "%" stays as written.
    if (style == AttributeStyle::Gff3 && c == '%' && i + 2 < value.size() &&
        HexValue(value[i + 1]) >= 0 && HexValue(value[i + 2]) >= 0) {
      c = static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2]));
      i += 2;
    }
    text.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
  }
  return text;
}

AttributeStyle StyleOfAttributes(std::string_view attributes) {
  // Only the first "=" or blank counts: `gene_id "a=b"` is GTF, `ID=x y` is GFF3, and text with
  // neither is GFF3.
  const size_t separator = attributes.find_first_of("= ");
  return separator != std::string_view::npos && attributes[separator] == ' ' ? AttributeStyle::Gtf
                                                                             : AttributeStyle::Gff3;
}

}  // namespace strandelia
