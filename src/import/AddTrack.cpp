#include "import/AddTrack.h"

#include <filesystem>
#include <vector>

#include "import/Conversion.h"
#include "import/InputFormat.h"
#include "import/InputText.h"
#include "import/MapChromosomes.h"
#include "import/Progress.h"
#include "import/TrackText.h"
#include "map/Colours.h"
#include "text/Fields.h"
#include "text/FileIo.h"
#include "text/LineList.h"
#include "text/UserError.h"

namespace strandelia {
namespace {

namespace fs = std::filesystem;

// A folder or file name that the viewer's menus list and can open again: the menu skips names
// starting with "." or "_", and a track path loses every "&".
void CheckMenuName(std::string_view name, const char* what) {
  if (name.empty() || !IsPlainFileName(name) || name[0] == '.' || name[0] == '_' ||
      name.find('&') != std::string_view::npos) {
    throw UserError(std::string("the ") + what + " \"" + std::string(name) +
                    "\" cannot appear in the map's menu: it must not be empty, start with \".\" "
                    "or \"_\", or hold \"/\", \"\\\" or \"&\"");
  }
}

std::vector<std::string> MenuFolders(const AddTrackOptions& options, InputFormat format) {
  std::string menu = options.menu.value_or(std::string(FormatName(format)));
  for (char& c : menu) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> folders;
  for (std::string_view part : SplitFields(menu, '/')) {
    CheckMenuName(part, "menu folder");
    folders.emplace_back(part);
  }
  if (folders.empty()) CheckMenuName("", "menu folder");
  return folders;
}

std::string TrackName(const AddTrackOptions& options) {
  if (options.name) return *options.name;
  const std::string name = UncompressedName(options.file);
  return name.substr(0, name.find_last_of('.'));
}

void CheckColour(const std::string& folder, const std::string& colour) {
  LineList aliases;
  if (FileExists(folder + "/_data/colors")) aliases.LoadFromFile(folder + "/_data/colors");
  ColourResolver resolver;
  resolver.Load(aliases);
  try {
    resolver.Resolve(colour);
  } catch (const UserError&) {
    throw UserError("the colour \"" + colour +
                    "\" is not a colour identifier such as clRed, an alias of _data/colors or a "
                    "colour number $00BBGGRR");
  }
}

TrackKind Convert(InputFormat format, const Conversion& input, ChromosomeFilter& filter,
                  TrackText& out) {
  switch (format) {
    case InputFormat::Bed:
      return ConvertBed(input, filter, out);
    case InputFormat::Gff3:
      return ConvertGff(input, false, filter, out);
    case InputFormat::Gtf:
      return ConvertGff(input, true, filter, out);
    case InputFormat::BedGraph:
      return ConvertBedGraph(input, filter, out);
    case InputFormat::BigWig:
      return ConvertBigWig(input, filter, out);
    case InputFormat::Vcf:
      return ConvertVcf(input, filter, out);
    case InputFormat::Blast:
      return ConvertBlast(input, filter, out);
  }
  return TrackKind::Posn;
}

bool ReadsItself(InputFormat format) {
  return format == InputFormat::BigWig || format == InputFormat::Vcf;
}

uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(NativePath(path), error);
  return error ? 0 : size;
}

}  // namespace

AddTrackSummary AddTrack(const AddTrackOptions& options) {
  const auto format = InputFormatOf(options.file);
  if (!format) throw UserError(UnknownFormatMessage(options.file));
  const MapChromosomes chromosomes = MapChromosomes::Load(options.folder);
  const std::vector<std::string> menu = MenuFolders(options, *format);
  const std::string name = TrackName(options);
  CheckMenuName(name, "track name");
  Conversion input;
  input.file = options.file;
  input.path = options.file;
  if (options.kind) {
    input.kind = KindNamed(*options.kind);
    if (!input.kind) {
      throw UserError("the kind \"" + *options.kind +
                      "\" is not one of posn, blast, freq, expr or graph");
    }
  }
  if (options.colour) CheckColour(options.folder, *options.colour);
  input.colour = options.colour;
  input.full = options.full;

  std::string text;
  if (!ReadsItself(*format)) {
    text = ReadInputText(options.file);
    input.text = text;
  }
  Progress progress("Converting " + options.file,
                    ReadsItself(*format) ? SizeOf(options.file) : text.size());
  input.progress = &progress;
  ChromosomeFilter filter(chromosomes);
  TrackText out;
  const TrackKind kind = Convert(*format, input, filter, out);

  fs::path folder(NativePath(options.folder));
  std::string trackPath;
  for (const std::string& part : menu) {
    folder /= part;
    trackPath += part + "\\";
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw UserError("Cannot create folder \"" + folder.string() + "\". " + error.message());
  }
  const std::string fileName = name + "." + std::string(KindName(kind));
  AddTrackSummary summary;
  summary.track = (folder / fileName).string();
  summary.path = trackPath + fileName;
  WriteWholeFile(summary.track, out.Text());
  summary.rows = out.Rows();
  summary.skipped = filter.Report();
  return summary;
}

}  // namespace strandelia
