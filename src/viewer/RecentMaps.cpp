/*
 * Keeps up to ten map folders, most recent first, as newline-separated text in one host setting.
 * RememberMap normalises the folder so that two spellings of one folder become one entry, removes
 * its earlier copy, puts it first and cuts the list to ten before saving it back.
 */
#include "viewer/RecentMaps.h"

#include <algorithm>
#include <filesystem>

#include "base/Fields.h"
#include "ui/Host.h"

namespace strandelia {
namespace {

constexpr const char* kRecentMapsSetting = "recentMaps";
constexpr size_t kRecentMaps = 10;

// One spelling per folder: absolute, without a trailing "/".
std::string Normal(const std::string& folder) {
  std::error_code error;
  std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
  if (error) path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::vector<std::string> RecentMaps(const Host& host) {
  std::vector<std::string> maps;
  const std::string kept = host.Setting(kRecentMapsSetting).value_or("");
  for (std::string_view line : SplitFields(kept, '\n')) {
    // Empty lines are skipped, and entries past the tenth are ignored.
    if (!line.empty() && maps.size() < kRecentMaps) maps.emplace_back(line);
  }
  return maps;
}

void RememberMap(Host& host, const std::string& folder) {
  const std::string map = Normal(folder);
  std::vector<std::string> maps = RecentMaps(host);
  std::erase(maps, map);
  maps.insert(maps.begin(), map);
  if (maps.size() > kRecentMaps) maps.resize(kRecentMaps);
  std::string text;
  for (const std::string& path : maps) text += (text.empty() ? "" : "\n") + path;
  host.SaveSetting(kRecentMapsSetting, text);
}

}  // namespace strandelia
