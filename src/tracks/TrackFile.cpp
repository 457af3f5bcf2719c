#include "tracks/TrackFile.h"

#include <dirent.h>

#include <algorithm>
#include <vector>

#include "base/Encoding.h"
#include "base/Fields.h"
#include "base/PathParts.h"
#include "base/TextCase.h"
#include "system/FileIo.h"

namespace strandelia {

std::optional<std::string> FindTrackFile(const std::string& path) {
  const std::string native = NativePath(path);
  if (FileExists(native)) return native;
  const PathParts parts = SplitPath(native);
  const std::string folder = parts.folder.empty() ? "." : std::string(parts.folder);
  const std::string name(parts.name);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view candidate = entry->d_name;
    if (candidate.size() == name.size() && candidate.compare(0, dot + 1, name, 0, dot + 1) == 0 &&
        LowerAZ(candidate.substr(dot + 1)) == LowerAZ(std::string_view(name).substr(dot + 1)) &&
        FileExists(folder + std::string(candidate))) {
      found = folder + std::string(candidate);
      break;
    }
  }
  ::closedir(directory);
  return found;
}

std::string HeaderText(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  // Copied a run between marks at a time: a header line may be as long as the file.
  for (size_t from = 0; from < line.size();) {
    const size_t mark = std::min(line.find('#', from), line.size());
    text.append(line.substr(from, mark - from));
    from = mark + 1;
  }
  const std::string_view trimmed = Trim(text);
  if (trimmed.size() != text.size()) text = std::string(trimmed);
  return text;
}

Number BlastThreshold(std::string_view headerText) {
  std::string text = LowerAZ(headerText);
  if (!text.empty() && text[0] == 'e') text.insert(text.begin(), '1');
  return NumberOr(text, 10);
}

void ReadGraphRange(std::string_view headerText, Number& minimum, Number& maximum) {
  // Each field is the value of the one before: the pairs are read as the fields pass, since a
  // header may hold millions of them.
  std::string keyword;
  ForEachField(headerText, '\t', [&](std::string_view field) {
    if (keyword == "min") minimum = NumberOr(field, 0);
    if (keyword == "max") maximum = NumberOr(field, 0);
    // No copy of a long field to learn it is no keyword.
    keyword = field.size() == 3 ? LowerAZ(field) : std::string();
    return true;
  });
}

}  // namespace strandelia
