/*
 * Picks the track kind for a conversion and hands the conversion on, all through the format's
 * ImportFormat entry: its kinds list checks a --kind request, and its rowsChooseKind flag and
 * convert function do the rest.
 */
#include "import/Conversion.h"

#include "base/UserError.h"
#include "import/ImportFormats.h"

namespace strandelia {

TrackKind ChooseKind(InputFormat format, const Conversion& input) {
  const ImportFormat& allowed = ImportFormatOf(format);
  // With no request, the first listed kind is taken, so the list must not be empty.
  if (!input.kind) return allowed.kinds.front();
  std::string names;
  for (TrackKind kind : allowed.kinds) {
    if (kind == *input.kind) return kind;
    // For kinds posn and expr the message lists "posn or expr".
    names += (names.empty() ? "" : " or ") + std::string(KindName(kind));
  }
  throw UserError("a " + std::string(allowed.title) + " file becomes a " + names + " track, not " +
                  std::string(KindName(*input.kind)));
}

bool RowsChooseKind(InputFormat format, const Conversion& input) {
  return !input.kind && ImportFormatOf(format).rowsChooseKind;
}

void Convert(InputFormat format, const Conversion& input, ChromosomeFilter& filter,
             TrackOutput& out) {
  ImportFormatOf(format).convert(input, filter, out);
}

}  // namespace strandelia
