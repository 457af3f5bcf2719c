#include "import/AddTrack.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/UserError.h"
#include "import/Conversion.h"
#include "import/InputFormat.h"
#include "import/InputText.h"
#include "import/MapChromosomes.h"
#include "import/Progress.h"
#include "import/TrackWriter.h"
#include "system/FileIo.h"
#include "system/LineList.h"
#include "tracks/Colours.h"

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

std::vector<std::string> MenuPath(const AddTrackOptions& options, InputFormat format) {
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

// The menu folders under the map, made when missing; the ones made here go again when the
// conversion fails, so a failed conversion leaves the map as it was.
class MenuFolders {
 public:
  explicit MenuFolders(fs::path folder) : fFolder(std::move(folder)) {}
  ~MenuFolders() {
    if (fKeep) return;
    std::error_code ignored;
    for (auto made = fMade.rbegin(); made != fMade.rend(); ++made) fs::remove(*made, ignored);
  }
  MenuFolders(const MenuFolders&) = delete;
  MenuFolders& operator=(const MenuFolders&) = delete;

  void Enter(const std::string& name) {
    fFolder /= name;
    if (fs::is_directory(fFolder)) return;
    std::error_code error;
    if (!fs::create_directory(fFolder, error)) {
      throw UserError("Cannot create folder \"" + fFolder.string() + "\". " +
                      (error ? error.message() : "A file of that name is in the way"));
    }
    fMade.push_back(fFolder);
  }
  const fs::path& Folder() const { return fFolder; }
  void Keep() { fKeep = true; }

 private:
  fs::path fFolder;
  std::vector<fs::path> fMade;
  bool fKeep = false;
};

bool ReadsItself(InputFormat format) {
  return format == InputFormat::BigWig || format == InputFormat::Vcf ||
         format == InputFormat::BedGraph;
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
  const std::vector<std::string> menu = MenuPath(options, *format);
  const std::string name = TrackName(options);
  CheckMenuName(name, "track name");
  Conversion input;
  input.file = options.file;
  input.path = options.file;
  if (options.kind) {
    input.kind = TrackKindOf(*options.kind);
    if (!input.kind) {
      throw UserError("the kind \"" + *options.kind +
                      "\" is not one of posn, blast, freq, expr or graph");
    }
  }
  if (options.colour) CheckColour(options.folder, *options.colour);
  input.colour = options.colour;
  input.full = options.full;

  std::string text;
  if (ReadsItself(*format)) {
    InputFile regular(options.file);  // refuses a FIFO or a device before a library blocks on it
  } else {
    text = ReadInputText(options.file);
    input.text = text;
  }
  const TrackKind kind = ChooseKind(*format, input);
  input.kind = kind;

  MenuFolders folders{fs::path(NativePath(options.folder))};
  AddTrackSummary summary;
  for (const std::string& part : menu) {
    folders.Enter(part);
    summary.path += part + "\\";
  }
  const std::string fileName = name + "." + std::string(KindName(kind));
  summary.track = (folders.Folder() / fileName).string();
  summary.path += fileName;

  Progress progress("Converting " + options.file,
                    ReadsItself(*format) ? SizeOf(options.file) : text.size());
  input.progress = &progress;
  ChromosomeFilter filter(chromosomes);
  AtomicFileWriter file(summary.track);
  TrackWriter out(file);
  Convert(*format, input, filter, out);
  out.Flush();
  file.Commit();
  folders.Keep();
  summary.rows = out.Rows();
  summary.skipped = filter.Report();
  return summary;
}

}  // namespace strandelia
