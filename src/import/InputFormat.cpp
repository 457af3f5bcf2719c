/*
 * Tells an input's format from its file name, using the extensions of the ImportFormats table
 * after dropping a compression suffix, and builds the message for names it cannot place.
 */
#include "import/InputFormat.h"

#include "base/TextCase.h"
#include "import/ImportFormats.h"
#include "import/InputText.h"

namespace strandelia {

// The text after the last dot of the uncompressed name, with A to Z lowered, is matched against
// each format's extensions in table order. "Reads.BED.gz" gives "bed", then Bed. A name with no
// dot gives nullopt.
std::optional<InputFormat> InputFormatOf(const std::string& path) {
  const std::string name = UncompressedName(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string extension = LowerAZ(name.substr(dot + 1));
  for (const ImportFormat& format : ImportFormats()) {
    for (std::string_view each : format.extensions) {
      if (extension == each) return format.format;
    }
  }
  return std::nullopt;
}

std::string_view FormatName(InputFormat format) {
  return ImportFormatOf(format).name;
}

std::string UnknownFormatMessage(const std::string& path) {
  std::string extensions;
  for (const ImportFormat& format : ImportFormats()) {
    for (std::string_view extension : format.extensions) {
      extensions += (extensions.empty() ? "." : ", .") + std::string(extension);
    }
  }
  // The last ", " becomes " or ": ".bed, .gff3 or .cram".
  extensions.replace(extensions.rfind(", "), 2, " or ");
  std::string kinds;
  for (TrackKind kind : kTrackKinds) {
    kinds += (kinds.empty() ? "." : ", .") + std::string(KindName(kind));
  }
  return "cannot tell the format of \"" + path + "\" from its name: it should end in " +
         extensions + " (with .gz when compressed), or be a track file (" + kinds + ")";
}

}  // namespace strandelia
