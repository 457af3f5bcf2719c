#include "import/AddTrack.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Interruption.h"
#include "base/PathParts.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "catalogue/TrackMenus.h"
#include "import/ColourNames.h"
#include "import/Conversion.h"
#include "import/ImportFormats.h"
#include "import/InputFormat.h"
#include "import/InputText.h"
#include "import/MadeFolders.h"
#include "import/MapChromosomes.h"
#include "import/MapFolderCheck.h"
#include "import/MapLock.h"
#include "import/Progress.h"
#include "import/StarterColours.h"
#include "import/TrackOutput.h"
#include "import/TrackWriter.h"
#include "system/FileIo.h"
#include "system/LineList.h"
#include "tracks/Colours.h"
#include "tracks/TrackFile.h"
#include "tracks/TrackKinds.h"
#include "ui/MenuItem.h"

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

// The viewer's own menus of the menu bar, and temp, the menu of its search results: a menu folder
// of one of these names, in any letter case, would stand beside it and take its items' names.
constexpr std::string_view kViewerMenus[] = {"File", "View", "Search", "Reset", "Help", "temp"};

void CheckNotViewerMenu(std::string_view folder) {
  for (std::string_view menu : kViewerMenus) {
    if (SameText(folder, menu)) {
      throw UserError("the menu folder \"" + std::string(folder) +
                      "\" would stand beside the viewer's own menu \"" + std::string(menu) +
                      "\": choose another --menu");
    }
  }
}

std::vector<std::string> MenuPath(const AddTrackOptions& options, std::string_view byDefault) {
  std::string menu = options.menu.value_or(std::string(byDefault));
  for (char& c : menu) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> folders;
  for (std::string_view part : SplitFields(menu, '/')) {
    CheckMenuName(part, "menu folder");
    folders.emplace_back(part);
  }
  if (folders.empty()) CheckMenuName("", "menu folder");
  CheckNotViewerMenu(folders.front());
  return folders;
}

std::string TrackName(const AddTrackOptions& options) {
  if (options.name) return *options.name;
  const std::string name = UncompressedName(options.file);
  return name.substr(0, name.find_last_of('.'));
}

// The map's colour aliases and the resolver that reads colour texts with them, as the viewer does.
class MapColours {
 public:
  explicit MapColours(const std::string& folder) {
    const std::string colours = folder + "/_data/colors";
    if (FileExists(colours, PathForm::AsGiven)) fAliases.LoadFromFile(colours, PathForm::AsGiven);
    fResolver.Load(fAliases);
  }
  MapColours(const MapColours&) = delete;
  MapColours& operator=(const MapColours&) = delete;

  const ColourResolver& Resolver() const { return fResolver; }

 private:
  LineList fAliases;
  ColourResolver fResolver;
};

// The colour text the track is written with: what the viewer reads stays as written, and a
// colour name or "#rrggbb" becomes the viewer's own text for it.
std::string ColourText(const MapColours& colours, const std::string& colour) {
  try {
    colours.Resolver().Resolve(colour);
    return colour;
  } catch (const UserError&) {
  }
  if (const auto value = ColourOfName(colour)) return ColourToText(*value);
  throw UserError("the colour \"" + colour +
                  "\" is not a colour name such as red, a colour #rrggbb, a colour identifier "
                  "such as clRed, an alias of _data/colors or a colour number $00BBGGRR");
}

// The colour of a track of the map as the viewer reads it from the track's first header line;
// none for an expr track, whose rows carry their own, and for a colour the viewer cannot read.
std::optional<ColorValue> ColourOfTrack(const std::string& path, TrackKind kind,
                                        const ColourResolver& colours) {
  if (kind == TrackKind::Expr) return std::nullopt;
  try {
    // Only the start of the file is read: a map's tracks may be large and many.
    constexpr size_t kStart = size_t{64} << 10;
    std::string start(kStart, '\0');
    InputBytes bytes(path);
    start.resize(bytes.Read(start.data(), start.size()));
    std::string_view rest(start);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
      const size_t end = rest.find_first_of("\r\n");
      if (end == std::string_view::npos && start.size() == kStart) break;  // a line too long
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      if (line.empty()) continue;
      // A track without a header line draws in black; a header line below the rows, which
      // hand-made files seldom have, is not looked for.
      if (line[0] != '#') return kColorBlack;
      const std::string text = HeaderText(line);
      // A freq track's first field colours its rows below every threshold.
      return colours.Resolve(kind == TrackKind::Freq ? text.substr(0, text.find('\t')) : text);
    }
  } catch (const UserError&) {
  }
  return std::nullopt;
}

// The colours of the map's tracks, those the viewer's menus list, but for the track about to be
// written: a new version of a track is no other track.
std::vector<ColorValue> ColoursOfOtherTracks(const std::string& map, const std::string& written,
                                             const ColourResolver& colours) {
  MenuItem menus;
  std::vector<WalkedFolder> folders;
  AddCatalogueMenus(menus, map + "/", TrackAction{}, {}, &folders);
  std::vector<ColorValue> taken;
  for (const WalkedFolder& folder : folders) {
    // The map's own folder holds no track the menus list.
    if (folder.path == map + "/") continue;
    std::error_code unreadable;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path, unreadable)) {
      const std::string name = entry.path().filename().string();
      const std::optional<TrackKind> kind = TrackKindOfName(name);
      std::error_code ignored;
      if (!kind || name.starts_with('.') || name.starts_with('_') ||
          !entry.is_regular_file(ignored) || fs::equivalent(entry.path(), written, ignored)) {
        continue;
      }
      if (const auto colour = ColourOfTrack(entry.path().string(), *kind, colours)) {
        taken.push_back(*colour);
      }
    }
  }
  return taken;
}

// The first starter colour that no other track has; when every one is taken, they go round by
// the number of tracks.
ColorValue StarterColour(const std::vector<ColorValue>& taken, TrackKind kind) {
  std::vector<ColorValue> offered;
  for (ColorValue colour : kStarterColours) {
    // A graph draws its values above the maximum in black.
    if (kind != TrackKind::Graph || colour != kColorBlack) offered.push_back(colour);
  }
  for (ColorValue colour : offered) {
    if (std::find(taken.begin(), taken.end(), colour) == taken.end()) return colour;
  }
  return offered[taken.size() % offered.size()];
}

// The caption the viewer's menu gives a track file: its name without the kind.
std::string_view CaptionOf(std::string_view fileName, TrackKind kind) {
  return fileName.substr(0, fileName.size() - KindName(kind).size() - 1);
}

std::string FileNameOf(const std::string& name, TrackKind kind) {
  return name + "." + std::string(KindName(kind));
}

// The track's path as the viewer shows it, "menu\name.kind".
std::string ShownPath(const std::vector<std::string>& menu, const std::string& fileName) {
  std::string path;
  for (const std::string& part : menu) path += part + "\\";
  return path + fileName;
}

// The menu folders under the map, made when missing; the ones made here go again when the
// conversion fails, so a failed conversion leaves the map as it was. Like every folder the
// viewer lists or writes through, they and the map's _data may be neither links nor folders
// outside the map.
class MenuFolders {
 public:
  explicit MenuFolders(fs::path map) : fMap(map.string()), fFolder(std::move(map)) {
    CheckFolderInsideMap(fMap, (fFolder / "_data").string());
  }
  MenuFolders(const MenuFolders&) = delete;
  MenuFolders& operator=(const MenuFolders&) = delete;

  void Enter(const std::string& name) {
    fFolder /= name;
    fMade.Make(fFolder);
    CheckFolderInsideMap(fMap, fFolder.string());
  }
  const fs::path& Folder() const { return fFolder; }

  // The path of the track file fileName in the folder entered last. Refused when the folder
  // holds another track whose menu item would have the same caption, whatever its kind or letter
  // case: the viewer's menu would show two items that no one can tell apart.
  std::string TrackFile(const std::string& fileName) const {
    const TrackKind kind = *TrackKindOfName(fileName);
    std::error_code unreadable;
    for (const fs::directory_entry& entry : fs::directory_iterator(fFolder, unreadable)) {
      const std::string name = entry.path().filename().string();
      const std::optional<TrackKind> otherKind = TrackKindOfName(name);
      if (name == fileName || !otherKind || name.starts_with('.') || name.starts_with('_')) {
        continue;
      }
      if (SameText(CaptionOf(name, *otherKind), CaptionOf(fileName, kind))) {
        throw UserError("\"" + entry.path().string() + "\" is already in the menu as \"" +
                        std::string(CaptionOf(name, *otherKind)) + "\": the track \"" + fileName +
                        "\" would make a second item of that name; choose another --name");
      }
    }
    return PathOf(fileName);
  }
  // Unchecked, for a track whose rows have yet to choose its kind.
  std::string PathOf(const std::string& fileName) const { return (fFolder / fileName).string(); }
  void Keep() { fMade.Keep(); }

 private:
  std::string fMap;
  fs::path fFolder;
  MadeFolders fMade;
};

uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : size;
}

// Takes the map's lock for the track of the name in the menu: another import waits until this one
// has read the map, checked its menu and written there.
std::unique_ptr<FileLock> LockMapFor(const AddTrackOptions& options,
                                     const std::vector<std::string>& menu,
                                     const std::string& name) {
  std::string folder = options.folder;
  for (const std::string& part : menu) folder += "/" + part;
  return LockMapForTrack(options.folder, folder, name, options.onNote);
}

// Enters the menu folders and names the track file fileName in the last one.
AddTrackSummary PlaceTrack(MenuFolders& folders, const std::vector<std::string>& menu,
                           const std::string& fileName) {
  for (const std::string& part : menu) folders.Enter(part);
  AddTrackSummary summary;
  summary.track = folders.TrackFile(fileName);
  summary.path = ShownPath(menu, fileName);
  return summary;
}

// A file that is a track already goes into the map as it is, in the menu of its kind.
AddTrackSummary CopyTrack(const AddTrackOptions& options, TrackKind kind) {
  RequireMap(options.folder);
  if (options.colour || options.kind || options.full) {
    throw UserError(options.file +
                    " is a track file already: it is copied as it is, and --colour, --kind and "
                    "--full do not apply");
  }
  const std::vector<std::string> menu = MenuPath(options, KindName(kind));
  const std::string name = TrackName(options);
  CheckMenuName(name, "track name");
  const auto lock = LockMapFor(options, menu, name);
  {
    // Refuses a FIFO or a device before the reader blocks on it.
    InputFile regular(options.file, PathForm::AsGiven);
  }
  InputBytes in(options.file);
  MenuFolders folders{fs::path(options.folder)};
  AddTrackSummary summary = PlaceTrack(folders, menu, FileNameOf(name, kind));
  Progress progress("Copying " + options.file, in.Size(), options.onProgress);
  AtomicFileWriter file(summary.track, PathForm::AsGiven);
  std::string buffer(in.ReadSize(), '\0');
  bool lineStart = true;
  while (const size_t read = in.Read(buffer.data(), buffer.size())) {
    ThrowIfInterrupted();
    const std::string_view bytes(buffer.data(), read);
    // A row is a line that is neither empty nor a header line.
    for (char c : bytes) {
      if (lineStart && c != '\r' && c != '\n' && c != '#') ++summary.rows;
      lineStart = c == '\r' || c == '\n';
    }
    file.Write(bytes);
    progress.Update(in.Position());
  }
  file.Commit();
  folders.Keep();
  return summary;
}

// Why a file gave no row, and how a file of other chromosome names would give some. Rows of an
// alignment file are depth windows, which the user never counted: its message counts reads.
std::string NothingWritten(const std::string& file, std::string_view unit,
                           const ChromosomeFilter& filter, const MapChromosomes& chromosomes) {
  const bool reads = unit != "row";
  std::string why;
  if (filter.SkippedRows() == 0) {
    why = reads ? "it holds no read" : "it holds none";
  } else {
    why = std::string(reads ? "no read" : "none") + " lies on a chromosome of the map (" +
          filter.Report(unit) + ")";
  }
  const std::string hint = filter.AliasHint();
  return file + ": no " + (reads ? "depth" : "row") + " was written, as " + why +
         "; the map's chromosomes are " + chromosomes.Listed() + (hint.empty() ? "" : "; " + hint);
}

}  // namespace

AddTrackSummary AddTrack(const AddTrackOptions& options) {
  const auto format = InputFormatOf(options.file);
  if (!format) {
    const auto kind = TrackKindOfName(SplitPath(options.file).name);
    if (!kind) throw UserError(UnknownFormatMessage(options.file));
    return CopyTrack(options, *kind);
  }
  RequireMap(options.folder);
  const std::vector<std::string> menu = MenuPath(options, FormatName(*format));
  const std::string name = TrackName(options);
  CheckMenuName(name, "track name");
  const auto lock = LockMapFor(options, menu, name);
  const MapChromosomes chromosomes = MapChromosomes::Load(options.folder);
  Conversion input;
  input.file = options.file;
  input.path = options.file;
  input.map = options.folder;
  if (options.kind) {
    input.kind = TrackKindOf(*options.kind);
    if (!input.kind) {
      throw UserError("the kind \"" + *options.kind +
                      "\" is not one of posn, blast, freq, expr or graph");
    }
  }
  const MapColours colours(options.folder);
  if (options.colour) {
    input.colour = ColourText(colours, *options.colour);
    input.colourAsked = true;
  }
  input.full = options.full;
  input.note = options.onNote;

  {
    // Refuses a FIFO or a device before a reader blocks on it.
    InputFile regular(options.file, PathForm::AsGiven);
  }
  input.rowsChooseKind = RowsChooseKind(*format, input);
  const TrackKind kind = ChooseKind(*format, input);
  input.kind = kind;

  MenuFolders folders{fs::path(options.folder)};
  for (const std::string& part : menu) folders.Enter(part);
  // Rows that choose the kind choose the file too: it is checked once they have.
  const std::string startPath = input.rowsChooseKind ? folders.PathOf(FileNameOf(name, kind))
                                                     : folders.TrackFile(FileNameOf(name, kind));
  // An expr track's rows carry their colours: a BED row without itemRgb its own fallback, GFF
  // one colour per feature type.
  if (!input.colour && kind != TrackKind::Expr) {
    const std::vector<ColorValue> taken =
        ColoursOfOtherTracks(options.folder, startPath, colours.Resolver());
    input.colour = ColourToText(StarterColour(taken, kind));
  }

  Progress progress("Converting " + options.file, SizeOf(options.file), options.onProgress);
  input.progress = &progress;
  ChromosomeFilter filter(chromosomes);
  TrackOutput output(kind, startPath,
                     [&](TrackKind later) { return folders.TrackFile(FileNameOf(name, later)); });
  Convert(*format, input, filter, output);
  // The file of the kind the rows chose is refused as any track's file would have been.
  if (input.rowsChooseKind) folders.TrackFile(FileNameOf(name, output.Kind()));
  const TrackWriter& out = output.Writer();
  const std::string_view unit = ImportFormatOf(*format).unit;
  if (out.Rows() == 0) throw UserError(NothingWritten(options.file, unit, filter, chromosomes));
  output.Commit();
  folders.Keep();
  AddTrackSummary summary;
  summary.track = output.Path();
  summary.path = ShownPath(menu, FileNameOf(name, output.Kind()));
  summary.rows = out.Rows();
  summary.skipped = filter.Report(unit);
  summary.renamed = filter.Renamed();
  return summary;
}

}  // namespace strandelia
