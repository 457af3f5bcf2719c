#include "navigation/RegionReport.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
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
#include "tracks/RowLines.h"
#include "tracks/RowsOverlapping.h"
#include "tracks/TrackFile.h"
#include "tracks/TrackKinds.h"
#include "ui/ProgressScope.h"

namespace strandelia {
namespace {

// A block of this many candidate rows or more is listed in two halves at once.
constexpr size_t kRowsListedInHalves = size_t{1} << 16;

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

std::string SelectedIds(int y1, int y2, const MapLayout& layout,
                        const ChromosomeLookup& chromosomes) {
  std::string ids = " ";
  for (int c = 1; c < static_cast<int>(chromosomes.ids.size()); ++c) {
    const int64_t top = layout.BandTop(c);
    const int64_t below = top + layout.BandHeight(c);
    if (StrictlyInside(y1, top, y2) || StrictlyInside(y1, below, y2) ||
        StrictlyInside(top, y1, below) || StrictlyInside(top, y2, below)) {
      ids += chromosomes.IdOf(c) + " ";
    }
  }
  return ids;
}

namespace {

// What the header lines before a track's first row say of its block.
struct BlockHeading {
  std::optional<TrackKind> kind;
  std::string title;
  Number threshold = 10;
  bool eFilter = false;

  void Read(std::string_view line, int number) {
    if (number == 1) title = HeaderText(line);
    if (number == 2 && kind == TrackKind::Blast) {
      threshold = BlastThreshold(HeaderText(line));
      eFilter = true;
    }
  }

  std::string Line(const std::string& kindText, const std::string& trackPath) const {
    std::string line = kindText + "\t" + ReportName(trackPath);
    if (kind == TrackKind::Posn || kind == TrackKind::Blast) line += "\t" + title;
    if (kind == TrackKind::Blast) line += "\t< " + FormatGeneral(threshold);
    return line;
  }
};

// Reads the header lines up to the first data row, which is left in line; false when the file
// has none.
bool ReadHeading(LineStream& lines, BlockHeading& heading, std::string_view& line) {
  int headers = 0;
  while (lines.Next(line)) {
    if (line.empty()) continue;
    if (line[0] != '#') return true;
    heading.Read(line, ++headers);
  }
  return false;
}

// Appends the data rows of the selected chromosomes that overlap first..last, ends included and
// whichever way round their positions are written, with their length as a new second column. Only
// the fields the tests read are cut out: the id, start, stop and, with the e-value filter, the
// seventh; a row of an unselected chromosome only as far as its id.
class RowLister {
 public:
  RowLister(std::string& report, const BlockHeading& heading, const std::string& idsLow,
            int32_t first, int32_t last)
      : fReport(report),
        fEFilter(heading.eFilter),
        fEValues(heading.threshold),
        fIdsLow(idsLow),
        fFirst(first),
        fLast(last) {}

  void Take(std::string_view line) {
    if (line.empty() || line[0] == '#') return;
    std::string_view id;
    int32_t start;
    int32_t stop;
    if (!ReadRowHead(line, id, start, stop)) return;
    if (!fSelected.Get(id, [this](std::string_view key) { return IsSelected(key); })) return;
    const size_t idEnd = id.size();
    if (std::min(start, stop) > fLast || std::max(start, stop) < fFirst) return;
    if (fEFilter &&
        (SplitFirstFields(line, '\t', fFields, 7) < 7 || !fEValues.Passes(fFields[6]))) {
      return;
    }
    char length[24];
    const auto written = std::to_chars(length, length + sizeof length, int64_t{stop} - start + 1);
    fReport.append(line.substr(0, idEnd + 1))
        .append(length, written.ptr)
        .append(line.substr(idEnd))
        .push_back('\n');
  }

 private:
  bool IsSelected(std::string_view id) {
    fKey.assign(1, ' ');
    for (char c : id) fKey.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    fKey.push_back(' ');
    return fIdsLow.find(fKey) != std::string::npos;
  }

  std::string& fReport;
  bool fEFilter;
  EValueFilter fEValues;
  const std::string& fIdsLow;
  int32_t fFirst;
  int32_t fLast;
  LastIdMemo<bool> fSelected;
  std::string fKey;
  std::string_view fFields[7];
};

// Room for bytes more in text, so that hundreds of thousands of lines are not copied as the text
// grows; memory is only taken as the text is written.
void MakeRoom(std::string& text, size_t bytes) {
  text.reserve(text.size() + bytes);
  large_array::AdviseHugePages(text.data() + text.size(), text.capacity() - text.size());
}

// About the bytes a row of the track takes in a report: its line, on average, and a length.
size_t ReportRowBytes(const TrackRows& rows) {
  const size_t line =
      rows.rowCount == 0
          ? 0
          : static_cast<size_t>(std::max<int64_t>(rows.source.size, 0)) / rows.rowCount;
  return line + 24;
}

// The block of one track read from its file as it is (or, when it turns out not to be UTF-8,
// as Windows-1252), one line at a time through a bounded buffer.
void AppendTrackBlock(std::string& report, const std::string& path, const std::string& trackPath,
                      const std::string& kind, const std::string& idsLow, int32_t first,
                      int32_t last, Host* host, LineStream::Reading reading) {
  LineStream lines(path, reading);
  BlockHeading heading;
  heading.kind = TrackKindOf(kind);
  std::string_view line;
  const bool haveRow = ReadHeading(lines, heading, line);
  const size_t size = static_cast<size_t>(lines.FileSize());
  const std::string header = heading.Line(kind, trackPath);
  MakeRoom(report, header.size() + size + size / 4 + 2);
  report.append(header).push_back('\n');

  RowLister rows(report, heading, idsLow, first, last);
  std::optional<ProgressScope> progress;
  if (host != nullptr)
    progress.emplace(*host, "Listing " + trackPath, static_cast<long long>(size));
  for (bool more = haveRow; more; more = lines.Next(line)) {
    if (progress) progress->Advance(static_cast<long long>(lines.BytesRead()));
    rows.Take(line);
  }
  lines.Drain();
  report.push_back('\n');
}

// Whether no chromosome id holds a blank: only then is each selected id one of the words the
// selection's text splits into.
bool IdsAreWords(const ChromosomeLookup& chromosomes) {
  return std::none_of(chromosomes.ids.begin(), chromosomes.ids.end(),
                      [](const std::string& id) { return id.find(' ') != std::string::npos; });
}

// The offsets of the parsed rows of the selected chromosomes that meet first..last, in file
// order: every row the block can list is among them.
std::vector<uint64_t> CandidateOffsets(const ParsedTrack& parsed, const std::string& ids,
                                       int32_t first, int32_t last) {
  std::vector<int> numbers;
  for (std::string_view id : SplitFields(ids, ' ')) {
    if (id.empty()) continue;
    // Rows are kept under the first chromosome whose id matches theirs in any case.
    if (const int n = parsed.chromosomes.NumberOf(id)) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<uint64_t> offsets;
  for (int n : numbers) {
    const OverlappingRows found = RowsOverlapping(
        parsed.rows, n, first, last, std::numeric_limits<size_t>::max() - 1, RowOrder::AsFound);
    // Lanes are found last row first: reversed, a file sorted by start needs no sorting here.
    for (auto ref = found.rows.rbegin(); ref != found.rows.rend(); ++ref) {
      offsets.push_back(parsed.rows.blocks[ref->block].OffsetOf(ref->row));
    }
  }
  if (!std::is_sorted(offsets.begin(), offsets.end())) std::sort(offsets.begin(), offsets.end());
  return offsets;
}

// Lists the rows of the lines at offsets into report; false where the file cannot give them.
// Many rows are listed in two halves at once, the second into a text of its own that then
// follows the first.
bool ListRows(std::string& report, const TrackRows& rows, const std::string& path,
              std::span<const uint64_t> offsets, const BlockHeading& heading,
              const std::string& idsLow, int32_t first, int32_t last) {
  const auto list = [&](std::string& into, std::span<const uint64_t> part) {
    RowLister lister(into, heading, idsLow, first, last);
    return ReadRowLines(rows, path, part, [&lister](std::string_view line) { lister.Take(line); });
  };
  if (offsets.size() < kRowsListedInHalves) return list(report, offsets);
  const size_t half = offsets.size() / 2;
  std::string second;
  std::future<bool> secondListed;
  try {
    secondListed = std::async(std::launch::async, [&] {
      MakeRoom(second, (offsets.size() - half) * ReportRowBytes(rows));
      return list(second, offsets.subspan(half));
    });
  } catch (const std::system_error&) {
    return list(report, offsets);
  }
  const bool firstListed = list(report, offsets.first(half));
  if (!secondListed.get() || !firstListed) return false;
  report.append(second);
  return true;
}

// The block from the rows the map has parsed: the header lines, then only the lines of the rows
// that may be listed. False, with the report as it was, where the parsed rows cannot answer.
bool AppendParsedTrackBlock(std::string& report, const ParsedTrack& parsed, const std::string& path,
                            const std::string& trackPath, const std::string& kind,
                            const std::string& idsLow, const std::string& ids, int32_t first,
                            int32_t last) {
  const TrackRows& rows = parsed.rows;
  BlockHeading heading;
  heading.kind = TrackKindOf(kind);
  if (!rows.keepsEveryRow || !rows.offsetsKnown || heading.kind != rows.kind ||
      !IdsAreWords(parsed.chromosomes)) {
    return false;
  }
  const size_t before = report.size();
  {
    LineStream lines(
        path, rows.windows1252 ? LineStream::Reading::Windows1252 : LineStream::Reading::Detect);
    if (!(lines.Identity() == rows.source)) return false;
    std::string_view line;
    ReadHeading(lines, heading, line);
  }
  const std::vector<uint64_t> offsets = CandidateOffsets(parsed, ids, first, last);
  const std::string header = heading.Line(kind, trackPath);
  MakeRoom(report, header.size() + offsets.size() * ReportRowBytes(rows) + 2);
  report.append(header).push_back('\n');
  if (!ListRows(report, rows, path, offsets, heading, idsLow, first, last)) {
    report.resize(before);
    return false;
  }
  report.push_back('\n');
  return true;
}

}  // namespace

void AddTrackReport(std::string& report, const std::string& programFolder,
                    const std::string& trackPath, const std::string& ids, int32_t first,
                    int32_t last, Host* host, const ParsedTrack* parsed) {
  const std::string idsLow = LowerAZ(ids);
  const std::string kind = LowerAZ(ExtensionOf(trackPath));
  const std::string fullPath = NativePath(programFolder + trackPath);
  const std::string path = FindTrackFile(fullPath).value_or(fullPath);
  if (parsed != nullptr &&
      AppendParsedTrackBlock(report, *parsed, path, trackPath, kind, idsLow, ids, first, last)) {
    return;
  }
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
