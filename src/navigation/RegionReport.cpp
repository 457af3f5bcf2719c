#include "navigation/RegionReport.h"

#include <charconv>
#include <optional>
#include <vector>

#include "base/Fields.h"
#include "base/IntegerText.h"
#include "base/LastIdMemo.h"
#include "base/NumberText.h"
#include "base/RowHead.h"
#include "base/TextCase.h"
#include "genome/ChromosomeTable.h"
#include "geometry/MapGeometry.h"
#include "system/FileIo.h"
#include "system/LargeArray.h"
#include "system/LineStream.h"
#include "tracks/EValueFilter.h"
#include "tracks/TrackFile.h"
#include "tracks/TrackKinds.h"
#include "ui/ProgressScope.h"

namespace strandelia {
namespace {

bool StrictlyInside(int64_t low, int64_t value, int64_t high) {
  return low < value && value < high;
}

// The track path without its extension: folder part, "\", file name.
std::string ReportName(const std::string& trackPath) {
  const size_t slash = trackPath.rfind('\\');
  const std::string folder = slash == std::string::npos ? "" : trackPath.substr(0, slash);
  std::string file = slash == std::string::npos ? trackPath : trackPath.substr(slash + 1);
  const size_t dot = file.rfind('.');
  if (dot != std::string::npos) file.resize(dot);
  return folder + "\\" + file;
}

}  // namespace

std::string SelectedIds(int y1, int y2, int displayedCount, int rowHeight,
                        const ChromosomeLookup& chromosomes) {
  std::string ids = " ";
  for (int c = 1; c < static_cast<int>(chromosomes.ids.size()); ++c) {
    const int64_t top = BandTop(c, displayedCount, rowHeight);
    const int64_t below = top + BandHeight(displayedCount, rowHeight);
    if (StrictlyInside(y1, top, y2) || StrictlyInside(y1, below, y2) ||
        StrictlyInside(top, y1, below) || StrictlyInside(top, y2, below)) {
      ids += chromosomes.IdOf(c) + " ";
    }
  }
  return ids;
}

namespace {

// The block of one track read from its file as it is (or, when it turns out not to be UTF-8,
// as Windows-1252), one line at a time through a bounded buffer.
void AppendTrackBlock(std::string& report, const std::string& path, const std::string& trackPath,
                      const std::string& kind, const std::string& idsLow, int32_t first,
                      int32_t last, Host* host, LineStream::Reading reading) {
  LineStream lines(path, reading);
  const std::optional<TrackKind> trackKind = TrackKindOf(kind);
  Number threshold = 10;
  bool eFilter = false;
  std::string title;
  int headers = 0;
  std::string_view line;
  bool haveRow = false;
  // Header lines count only before the first data row.
  while (lines.Next(line)) {
    if (line.empty()) continue;
    if (line[0] != '#') {
      haveRow = true;
      break;
    }
    ++headers;
    if (headers == 1) title = HeaderText(line);
    if (headers == 2 && trackKind == TrackKind::Blast) {
      threshold = BlastThreshold(HeaderText(line));
      eFilter = true;
    }
  }

  std::string header = kind + "\t" + ReportName(trackPath);
  if (trackKind == TrackKind::Posn || trackKind == TrackKind::Blast) header += "\t" + title;
  if (trackKind == TrackKind::Blast) header += "\t< " + FormatGeneral(threshold);
  // Room for every row of the file at once, so the text is not copied as it grows; memory is
  // only taken as the text is written.
  const size_t size = static_cast<size_t>(lines.FileSize());
  report.reserve(report.size() + header.size() + size + size / 4 + 2);
  large_array::AdviseHugePages(report.data() + report.size(), report.capacity() - report.size());
  report.append(header).push_back('\n');

  // Only the fields the tests read are cut out: the id, start, stop and, with the e-value
  // filter, the seventh; a row of an unselected chromosome only as far as its id.
  std::string_view fields[7];
  const EValueFilter evalues(threshold);
  LastIdMemo<bool> selected;
  std::string key;
  const auto isSelected = [&](std::string_view id) {
    key.assign(1, ' ');
    for (char c : id) key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    key.push_back(' ');
    return idsLow.find(key) != std::string::npos;
  };
  std::optional<ProgressScope> progress;
  if (host != nullptr)
    progress.emplace(*host, "Listing " + trackPath, static_cast<long long>(size));
  for (bool more = haveRow; more; more = lines.Next(line)) {
    if (progress) progress->Advance(static_cast<long long>(lines.BytesRead()));
    if (line.empty() || line[0] == '#') continue;
    const size_t idEnd = line.find('\t');
    if (idEnd == std::string_view::npos) continue;
    const std::string_view id = line.substr(0, idEnd);
    if (!selected.Get(id, isSelected)) continue;
    std::string_view head;
    int32_t start;
    int32_t stop;
    if (!ReadRowHead(line, head, start, stop)) continue;
    if (!StrictlyInside(first, start, last) && !StrictlyInside(first, stop, last) &&
        !StrictlyInside(start, first, stop) && !StrictlyInside(start, last, stop)) {
      continue;
    }
    if (eFilter && (SplitFirstFields(line, '\t', fields, 7) < 7 || !evalues.Passes(fields[6]))) {
      continue;
    }
    char length[24];
    const auto written = std::to_chars(length, length + sizeof length, int64_t{stop} - start + 1);
    report.append(line.substr(0, idEnd + 1))
        .append(length, written.ptr)
        .append(line.substr(idEnd))
        .push_back('\n');
  }
  lines.Drain();
  report.push_back('\n');
}

}  // namespace

void AddTrackReport(std::string& report, const std::string& programFolder,
                    const std::string& trackPath, const std::string& ids, int32_t first,
                    int32_t last, Host* host) {
  const std::string idsLow = LowerAZ(ids);
  const std::string kind = LowerAZ(ExtensionOf(trackPath));
  const std::string fullPath = NativePath(programFolder + trackPath);
  const std::string path = FindTrackFile(fullPath).value_or(fullPath);
  const size_t before = report.size();
  try {
    AppendTrackBlock(report, path, trackPath, kind, idsLow, first, last, host,
                     LineStream::Reading::Detect);
  } catch (const LineStream::NotUtf8&) {
    report.resize(before);
    AppendTrackBlock(report, path, trackPath, kind, idsLow, first, last, host,
                     LineStream::Reading::Windows1252);
  }
}

}  // namespace strandelia
