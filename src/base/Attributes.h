#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace strandelia {

// How a feature's attributes are written: GFF3's "key=value;key=value", values percent-encoded,
// GTF's `key "value"; key value;`, where a quoted value may hold ";", or plain values with no
// escapes at all, as a BED name.
enum class AttributeStyle { Gff3, Gtf, Plain };

// Calls emit(key, value) for every attribute of the text, in order; values come as written.
void ForEachAttribute(AttributeStyle style, std::string_view attributes,
                      const std::function<void(std::string_view, std::string_view)>& emit);

// A value as a person reads it, safe inside a TAB-separated line: GFF3 escapes decoded, GTF
// quotes removed, control characters (TABs and line breaks among them) turned into blanks.
std::string ReadableAttribute(AttributeStyle style, std::string_view value);

// The style a text of attributes is written in, told by its first attribute: GFF3 when a "="
// comes before any blank.
AttributeStyle StyleOfAttributes(std::string_view attributes);

}  // namespace strandelia
