#include "tracks/TrackParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

#include "base/Fields.h"
#include "base/IntegerText.h"
#include "base/LastIdMemo.h"
#include "base/RowHead.h"
#include "base/UserError.h"
#include "geometry/MapGeometry.h"
#include "system/LineStream.h"
#include "tracks/EValueFilter.h"
#include "tracks/StrokeHeight.h"
#include "tracks/TrackRowsBuilder.h"
#include "ui/ProgressScope.h"

namespace strandelia {
namespace {

constexpr int kFreqPairs = 20;

// Where data rows go: the chromosome of the first field, the start and end of the next two.
class RowPlacer {
 public:
  RowPlacer(const TrackParseContext& context, TrackRowsBuilder& builder)
      : fChromosomes(context.chromosomes), fBuilder(builder) {}

  struct Place {
    int n;
    int32_t start;
    int32_t end;
  };

  // False for a row of fewer than three fields, which nothing happens to, and for a row whose
  // id is no chromosome, which becomes a diagnostic entry.
  bool Find(std::string_view row, Place& place) {
    std::string_view id;
    if (!ReadRowHead(row, id, place.start, place.end)) return false;
    place.n = ChromosomeNumber(id);
    if (place.n == 0) {
      fBuilder.AddUnknown(row);
      // A region's selected ids stand in one text between blanks, where an id with a blank may
      // match two of them.
      if (id.find(' ') != std::string_view::npos) fBuilder.LeaveRowOut();
      return false;
    }
    return true;
  }

 private:
  int ChromosomeNumber(std::string_view id) {
    return fNumbers.Get(id, [this](std::string_view key) { return fChromosomes.NumberOf(key); });
  }

  const ChromosomeLookup& fChromosomes;
  TrackRowsBuilder& fBuilder;
  LastIdMemo<int> fNumbers;
};

// What every kind's parser shares: the builder its rows go to and the placement of rows.
class KindParser {
 public:
  KindParser(TrackKind kind, const TrackParseContext& context)
      : builder(kind, context.chromosomeCount, context.rowCapacity, context.unknownCap),
        fColours(context.colours),
        fPlacer(context, builder) {}

  TrackRowsBuilder builder;
  RowColumns columns;
  // Where the line being read starts in the file.
  uint64_t lineOffset = 0;

  void NoteColumns(std::string_view header) {
    if (!columns.names.empty()) return;
    std::string_view names[kMaxColumns];
    const size_t count = SplitFirstFields(header, '\t', names, kMaxColumns);
    if (count < 3 || names[0] != "chromosome" || names[1] != "start" || names[2] != "end") return;
    columns.names.assign(names, names + count);
  }

 protected:
  static constexpr size_t kMaxColumns = 32;

  ColorValue Resolve(std::string_view text) const { return fColours.Resolve(text); }

  void AddSpan(std::string_view row, ColorValue colour) {
    RowPlacer::Place place;
    if (!fPlacer.Find(row, place)) return;
    if (colour == kColorNone) return builder.LeaveRowOut();
    builder.AddSpan(place.n, place.start, place.end, colour, lineOffset);
  }

  const ColourResolver& fColours;
  RowPlacer fPlacer;
};

class PosnParser : public KindParser {
 public:
  explicit PosnParser(const TrackParseContext& context) : KindParser(TrackKind::Posn, context) {}

  void Header(std::string_view line, int number) {
    if (number == 1) fColour = Resolve(HeaderText(line));
  }
  void Data(std::string_view row) { AddSpan(row, fColour); }

 private:
  ColorValue fColour = kColorBlack;
};

class BlastParser : public KindParser {
 public:
  explicit BlastParser(const TrackParseContext& context) : KindParser(TrackKind::Blast, context) {}

  void Header(std::string_view line, int number) {
    if (number == 1) fColour = Resolve(HeaderText(line));
    if (number == 2) {
      fThreshold = EValueFilter(BlastThreshold(HeaderText(line)));
      fThresholdGiven = true;
    }
  }
  void Data(std::string_view row) {
    std::string_view fields[7];
    if (SplitFirstFields(row, '\t', fields, 7) >= 7 && fThreshold.Passes(fields[6])) {
      return AddSpan(row, fColour);
    }
    // Without a threshold line a region lists the hits the map leaves out.
    if (!fThresholdGiven) builder.LeaveRowOut();
  }

 private:
  ColorValue fColour = kColorBlack;
  EValueFilter fThreshold{10};
  bool fThresholdGiven = false;
};

class ExprParser : public KindParser {
 public:
  explicit ExprParser(const TrackParseContext& context) : KindParser(TrackKind::Expr, context) {}

  void Header(std::string_view, int) {}
  // The colour is resolved before anything else is looked at, so a stray line is an error.
  void Data(std::string_view row) { AddSpan(row, ColourOf(LastField(row))); }

 private:
  // Expression tracks name a handful of class colours over and over.
  ColorValue ColourOf(std::string_view text) {
    for (size_t i = 0; i < fCount; ++i) {
      if (fTexts[i] == text) return fValues[i];
    }
    const ColorValue value = Resolve(text);
    fTexts[fNext].assign(text);
    fValues[fNext] = value;
    fNext = (fNext + 1) % kSize;
    fCount = std::min(fCount + 1, kSize);
    return value;
  }

  static constexpr size_t kSize = 8;
  std::array<std::string, kSize> fTexts;
  std::array<ColorValue, kSize> fValues{};
  size_t fCount = 0;
  size_t fNext = 0;
};

class FreqParser : public KindParser {
 public:
  explicit FreqParser(const TrackParseContext& context) : KindParser(TrackKind::Freq, context) {
    fPairColours.fill(kColorWhite);
  }

  void Header(std::string_view line, int number) {
    if (number != 1) return;
    const std::string text = HeaderText(line);
    // Pairs beyond the table's twenty are ignored, and so never split off.
    std::array<std::string_view, 2 * kFreqPairs + 2> fields;
    const size_t count = SplitFirstFields(text, '\t', fields.data(), fields.size());
    if (count == 0) return;
    fDefault = Resolve(fields[0]);
    fPairs = std::min(static_cast<int>(count / 2), kFreqPairs);
    for (size_t i = 0; i < static_cast<size_t>(fPairs); ++i) {
      const size_t at = 2 * i + 1;
      fThresholds[i] = NumberOr(fields[at], 0);
      fPairColours[i] = at + 1 < count ? Resolve(fields[at + 1]) : kColorWhite;
    }
    columns.thresholds.assign(fThresholds.begin(), fThresholds.begin() + fPairs);
  }

  void Data(std::string_view row) {
    const Number value = NumberOr(LastField(row), 10);
    ColorValue colour = fDefault;
    for (size_t i = 0; i < static_cast<size_t>(fPairs); ++i) {
      if (fThresholds[i] > value) break;
      colour = fPairColours[i];
    }
    AddSpan(row, colour);
  }

 private:
  ColorValue fDefault = kColorBlack;
  std::array<Number, kFreqPairs> fThresholds{};
  std::array<ColorValue, kFreqPairs> fPairColours;
  int fPairs = 0;
};

// A graph's colour and value range come from anywhere in the file; they are known before the
// strokes only when its first two header lines stand before its data.
struct GraphRange {
  ColorValue colour = kColorBlack;
  Number minimum = 0;
  Number maximum = 0;
  int headers = 0;
  Number lo = 2147483647;
  Number hi = 0;

  void Header(std::string_view line, int number, const ColourResolver& colours) {
    headers = number;
    if (number == 1) colour = colours.Resolve(HeaderText(line));
    if (number == 2) ReadGraphRange(HeaderText(line), minimum, maximum);
  }
  bool GivenByHeader() const { return headers >= 2 && !(minimum == 0 && maximum == 0); }
  void Settle() {
    if (minimum == 0 && maximum == 0) {
      minimum = lo;
      maximum = hi;
    }
  }
};

// The whole file's range, for a graph whose header does not give it before the data.
class GraphRangeParser : public KindParser {
 public:
  explicit GraphRangeParser(const TrackParseContext& context)
      : KindParser(TrackKind::Graph, context) {}

  void Header(std::string_view line, int number) { range.Header(line, number, fColours); }
  void Data(std::string_view row) {
    const Number value = NumberOr(LastField(row), 0);
    range.lo = std::min(range.lo, value);
    range.hi = std::max(range.hi, value);
  }

  GraphRange range;
};

class GraphParser : public KindParser {
 public:
  // Raised at the first data row when the range is not known by then.
  struct RangeUnknown {};

  GraphParser(const TrackParseContext& context, const GraphRange* known)
      : KindParser(TrackKind::Graph, context) {
    if (known != nullptr) Use(*known);
  }

  void Header(std::string_view line, int number) {
    if (!fKnown) fRange.Header(line, number, fColours);
  }

  void Data(std::string_view row) {
    if (!fKnown) {
      if (!fRange.GivenByHeader()) throw RangeUnknown();
      Use(fRange);
    }
    RowPlacer::Place place;
    if (!fPlacer.Find(row, place)) return;
    int64_t height;
    bool black;
    if (!fHeights->OfLastField(row, height, black) || (!black && fRange.colour == kColorNone)) {
      return builder.LeaveRowOut();
    }
    builder.AddStroke(place.n, place.start, place.end, height, black, lineOffset);
  }

  void Finish() {
    if (!fKnown) fRange.Settle();
    builder.SetColour(fRange.colour);
    builder.SetGraphRange(fRange.minimum, fRange.maximum);
  }

 private:
  void Use(const GraphRange& range) {
    fRange = range;
    fHeights.emplace(range.minimum, range.maximum);
    builder.SetColour(range.colour);
    fKnown = true;
  }

  GraphRange fRange;
  std::optional<StrokeHeight> fHeights;
  bool fKnown = false;
};

// Feeds every non-empty line to the parser, header lines numbered in file order. A colour
// error ends the reading: it is kept with the rows before it.
template <class Parser>
void ReadLines(Parser& parser, const std::string& path, LineStream::Reading reading,
               ProgressScope* progress) {
  LineStream lines(path, reading);
  int headers = 0;
  bool rowsBegun = false;
  for (std::string_view line; lines.Next(line);) {
    if (progress != nullptr) progress->Advance(static_cast<long long>(lines.BytesRead()));
    if (line.empty()) continue;
    try {
      if (line[0] == '#') {
        if (rowsBegun) parser.builder.LeaveRowOut();
        parser.Header(line, ++headers);
        parser.NoteColumns(HeaderText(line));
      } else {
        rowsBegun = true;
        parser.lineOffset = lines.LineOffset();
        parser.Data(line);
      }
    } catch (const UserError& error) {
      parser.builder.SetColourError(error.what());
      break;
    }
  }
  lines.Drain();
  parser.builder.SetSource(lines.Identity());
  parser.builder.SetReading(lines.KnowsOffsets(), reading == LineStream::Reading::Windows1252);
  parser.builder.SetColumns(std::move(parser.columns));
}

template <class Parser>
std::shared_ptr<const TrackRows> ParseSpans(const std::string& path,
                                            const TrackParseContext& context,
                                            LineStream::Reading reading, ProgressScope* progress) {
  Parser parser(context);
  ReadLines(parser, path, reading, progress);
  return parser.builder.Finish();
}

std::shared_ptr<const TrackRows> ParseGraph(const std::string& path,
                                            const TrackParseContext& context,
                                            LineStream::Reading reading, ProgressScope* progress) {
  try {
    GraphParser parser(context, nullptr);
    ReadLines(parser, path, reading, progress);
    parser.Finish();
    return parser.builder.Finish();
  } catch (const GraphParser::RangeUnknown&) {
  }
  GraphRangeParser whole(context);
  ReadLines(whole, path, reading, progress);
  // The colour is resolved before any stroke is drawn: after an error the track draws nothing.
  std::shared_ptr<const TrackRows> failed = whole.builder.Finish();
  if (failed->colourError) return failed;
  whole.range.Settle();
  GraphParser parser(context, &whole.range);
  ReadLines(parser, path, reading, progress);
  parser.Finish();
  return parser.builder.Finish();
}

std::shared_ptr<const TrackRows> ParseAs(TrackKind kind, const std::string& path,
                                         const TrackParseContext& context,
                                         LineStream::Reading reading, ProgressScope* progress) {
  switch (kind) {
    case TrackKind::Posn:
      return ParseSpans<PosnParser>(path, context, reading, progress);
    case TrackKind::Blast:
      return ParseSpans<BlastParser>(path, context, reading, progress);
    case TrackKind::Freq:
      return ParseSpans<FreqParser>(path, context, reading, progress);
    case TrackKind::Expr:
      return ParseSpans<ExprParser>(path, context, reading, progress);
    case TrackKind::Graph:
      return ParseGraph(path, context, reading, progress);
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const TrackRows> ParseTrack(TrackKind kind, const std::string& path,
                                            const TrackParseContext& given) {
  // A stored row takes at least "a TAB 1 TAB 1" and a line break.
  TrackParseContext context = given;
  const std::optional<FileIdentity> file = IdentityOf(path);
  context.rowCapacity = file ? static_cast<size_t>(file->size) / 4 + 16 : 16;
  // A second pass (Windows-1252, or a graph's range) shows no progress until it passes the first.
  std::optional<ProgressScope> progress;
  if (context.host != nullptr) {
    progress.emplace(*context.host, "Reading " + std::filesystem::path(path).filename().string(),
                     file ? static_cast<long long>(file->size) : 0);
  }
  ProgressScope* const shown = progress ? &*progress : nullptr;
  try {
    return ParseAs(kind, path, context, LineStream::Reading::Detect, shown);
  } catch (const LineStream::NotUtf8&) {
    return ParseAs(kind, path, context, LineStream::Reading::Windows1252, shown);
  }
}

}  // namespace strandelia
