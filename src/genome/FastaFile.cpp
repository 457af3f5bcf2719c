#include "genome/FastaFile.h"

#include <algorithm>
#include <vector>

#include "base/ByteScan.h"
#include "base/TextCase.h"

namespace strandelia {
namespace {

// The high bit of every byte of word below 33 (codes 0 to 32), exact for the first one.
inline bytescan::Word BlankMarks(bytescan::Word word) {
  return (word - bytescan::kOnes * 33) & ~word & bytescan::kHighBits;
}

// Offset of the first byte of text[from, size) with a code from 0 to 32, or size.
size_t FindBlank(const char* text, size_t from, size_t size) {
  size_t at = from;
  for (; at + sizeof(bytescan::Word) <= size; at += sizeof(bytescan::Word)) {
    const bytescan::Word mask = BlankMarks(bytescan::Load(text + at));
    if (mask != 0) return at + bytescan::FirstMarked(mask);
  }
  while (at<size&& static_cast<unsigned char>(text[at])> 32) ++at;
  return at;
}

// Offset of the first CR, LF or NUL of text[from, size), or size.
size_t FindLineEnd(const char* text, size_t from, size_t size) {
  size_t at = from;
  for (; at + sizeof(bytescan::Word) <= size; at += sizeof(bytescan::Word)) {
    const bytescan::Word word = bytescan::Load(text + at);
    const bytescan::Word mask = bytescan::Matches(word, '\n') | bytescan::Matches(word, '\r') |
                                bytescan::Matches(word, '\0');
    if (mask != 0) return at + bytescan::FirstMarked(mask);
  }
  while (at < size && text[at] != '\n' && text[at] != '\r' && text[at] != '\0') ++at;
  return at;
}

// The line rules over decoded text that comes in pieces. A CR LF counts as two breaks, which
// changes nothing since the empty line between them is skipped anyway.
class FastaLines {
 public:
  // Starts at the beginning of a line after length sequence bytes.
  explicit FastaLines(int64_t length = 0) : fLength(length) {}

  // Feeds the next piece of text, which starts at offset position of the file (meaningful only
  // when the text is the file's bytes as they are); sink(at, bytes) gets every run of sequence
  // bytes, at being the sequence position of its first byte. onLineStart(position, length) is
  // told where each line starts. False once a NUL has ended the text.
  template <class Sink, class OnLineStart>
  bool Feed(std::string_view text, uint64_t position, Sink&& sink, OnLineStart&& onLineStart) {
    const char* const data = text.data();
    const size_t size = text.size();
    size_t at = 0;
    while (at < size) {
      switch (fState) {
        case State::Ended:
          return false;
        case State::LineStart: {
          const auto c = static_cast<unsigned char>(data[at]);
          if (c == '\0') {
            fState = State::Ended;
          } else if (c == '>') {
            fState = State::Header;
            fHeaderLine.assign(1, '>');
            ++at;
          } else if (c > 32) {
            fState = State::Sequence;
          } else {
            ++at;
            if (c == '\n' || c == '\r') onLineStart(position + at, fLength);
          }
          break;
        }
        case State::Header: {
          const size_t end = FindLineEnd(data, at, size);
          fHeaderLine.append(data + at, end - at);
          at = end;
          if (at < size) EndHeader();
          break;
        }
        case State::Sequence: {
          const size_t end = FindBlank(data, at, size);
          if (end > at) {
            if (!fBlanks.empty()) {
              Put(fBlanks, sink);
              fBlanks.clear();
            }
            Put(std::string_view(data + at, end - at), sink);
            at = end;
          }
          if (at == size) break;
          const char c = data[at];
          if (c == '\0') {
            fState = State::Ended;
          } else if (c == '\n' || c == '\r') {
            fBlanks.clear();
            fState = State::LineStart;
            ++at;
            onLineStart(position + at, fLength);
          } else {
            fBlanks += c;
            ++at;
          }
          break;
        }
      }
    }
    return fState != State::Ended;
  }

  // The end of the text ends the line being read.
  void Finish() {
    if (fState == State::Header) EndHeader();
    fBlanks.clear();
    fState = State::Ended;
  }

  const std::string& Header() const { return fHeader; }
  int64_t Length() const { return fLength; }

 private:
  enum class State { LineStart, Sequence, Header, Ended };

  template <class Sink>
  void Put(std::string_view bytes, Sink& sink) {
    sink(fLength, bytes);
    fLength += static_cast<int64_t>(bytes.size());
  }

  void EndHeader() {
    fHeader = Trim(fHeaderLine);
    fHeaderLine.clear();
    fState = State::LineStart;
  }

  State fState = State::LineStart;
  int64_t fLength;
  // Blanks inside a sequence line: part of the sequence only when more of the line follows.
  std::string fBlanks;
  std::string fHeaderLine;
  std::string fHeader;
};

// The part of [at, at + bytes.size()) that falls inside [from, from + count), as offsets into
// bytes; begin == end when none does.
std::pair<size_t, size_t> Overlap(int64_t at, size_t size, int64_t from, int64_t count) {
  const int64_t begin = std::clamp<int64_t>(from - at, 0, static_cast<int64_t>(size));
  const int64_t end = std::clamp<int64_t>(from + count - at, 0, static_cast<int64_t>(size));
  return {static_cast<size_t>(begin), static_cast<size_t>(std::max(begin, end))};
}

}  // namespace

FastaFile::FastaFile(const std::string& path, FastaLimits limits)
    : fPath(path), fFile(path, UINT64_MAX), fLimits(limits) {}

void FastaFile::Scan(int64_t from, int64_t count) {
  ScanByIndexOnly(from, count);
  if (fByIndex) return;
  char mark[3] = {};
  const size_t got = fFile.ReadChunk(mark, sizeof mark);
  const std::string_view start(mark, got);
  if (start.substr(0, 3) == "\xEF\xBB\xBF") return ScanAs(TextEncoding::Utf8Bom, 3);
  if (start.substr(0, 2) == "\xFF\xFE") return ScanAs(TextEncoding::Utf16LeBom, 2);
  if (start.substr(0, 2) == "\xFE\xFF") return ScanAs(TextEncoding::Utf16BeBom, 2);
  // Bytes that are no UTF-8 anywhere in the file make all of it Windows-1252.
  ScanAs(TextEncoding::Utf8, 0);
  if (fEncoding == TextEncoding::Windows1252) ScanAs(TextEncoding::Windows1252, 0);
}

void FastaFile::ScanByIndexOnly(int64_t from, int64_t count) {
  fFrom = from;
  fCount = std::max<int64_t>(count, 0);
  fByIndex = ScanByIndex();
}

bool FastaFile::ScanByIndex() {
  if (fCount > fLimits.keptBytes) return false;
  const std::optional<FastaLayout> layout = ReadFastaLayout(fPath, fFile.Identity());
  if (!layout || !ReadIndexedHeader(*layout) || !KeepIndexedResidues(*layout)) {
    fKept.clear();
    return false;
  }
  fEncoding = TextEncoding::Utf8;
  fLength = layout->length;
  fKeeping = true;
  return true;
}

// The header line as the scan reads it: valid UTF-8 without a NUL or another break, so that the
// whole file is UTF-8 when its residues are what the index says.
bool FastaFile::ReadIndexedHeader(const FastaLayout& layout) {
  std::string line(layout.offset, '\0');
  fFile.SeekTo(0);
  if (fFile.ReadChunk(line.data(), line.size()) != line.size()) return false;
  const size_t breakBytes = static_cast<size_t>(layout.lineWidth - layout.lineBases);
  const std::string_view lineBreak = breakBytes == 2 ? "\r\n" : "\n";
  if (line.size() < 1 + breakBytes || line[0] != '>' || !line.ends_with(lineBreak)) return false;
  line.resize(line.size() - breakBytes);
  if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos ||
      CompleteUtf8Prefix(line) != line.size()) {
    return false;
  }
  fHeader = Trim(line);
  return true;
}

// The residues [fFrom, fFrom + fCount) from the lines that hold them, each line checked to be
// residues and its break where the index puts them.
bool FastaFile::KeepIndexedResidues(const FastaLayout& layout) {
  fKept.clear();
  const int64_t begin = std::max<int64_t>(fFrom, 0);
  const int64_t end = std::min(fFrom + fCount, layout.length);
  if (begin >= end) return true;
  const int64_t firstLine = begin / layout.lineBases;
  const int64_t lastLine = (end - 1) / layout.lineBases;
  const uint64_t start = layout.LineStart(firstLine);
  const uint64_t stop = std::min<uint64_t>(layout.LineStart(lastLine + 1), fFile.Size());
  std::string bytes(stop - start, '\0');
  fFile.SeekTo(start);
  if (fFile.ReadChunk(bytes.data(), bytes.size()) != bytes.size()) return false;
  const size_t breakBytes = static_cast<size_t>(layout.lineWidth - layout.lineBases);
  const std::string_view lineBreak = breakBytes == 2 ? "\r\n" : "\n";
  fKept.reserve(static_cast<size_t>(end - begin));
  for (int64_t line = firstLine; line <= lastLine; ++line) {
    const std::string_view text = std::string_view(bytes).substr(layout.LineStart(line) - start);
    const int64_t residues = std::min(layout.lineBases, layout.length - line * layout.lineBases);
    const std::string_view sequence = text.substr(0, static_cast<size_t>(residues));
    if (sequence.size() != static_cast<size_t>(residues) || sequence[0] == '>') return false;
    for (const char c : sequence) {
      if (c <= ' ' || c > '~') return false;
    }
    const std::string_view after = text.substr(sequence.size());
    // The last line of the file may end without its break.
    if (!after.starts_with(lineBreak) && !(line + 1 == layout.LineCount() && after.empty())) {
      return false;
    }
    const int64_t lineFirst = line * layout.lineBases;
    const auto [from, to] = Overlap(lineFirst, sequence.size(), begin, end - begin);
    fKept.append(sequence.substr(from, to - from));
  }
  return true;
}

void FastaFile::ScanAs(TextEncoding encoding, uint64_t textStart) {
  fEncoding = encoding;
  fTextStart = textStart;
  fResumeOffset = textStart;
  fResumeLength = 0;
  fKeeping = fCount <= fLimits.keptBytes;
  fKept.clear();
  if (fKeeping) fKept.reserve(static_cast<size_t>(std::min<uint64_t>(fCount, fFile.Size())));
  fFile.SeekTo(textStart);
  const bool asRead = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom;
  const bool validate = encoding == TextEncoding::Utf8;
  FastaLines lines;
  auto keep = [this](int64_t at, std::string_view bytes) {
    if (!fKeeping) return;
    const auto [begin, end] = Overlap(at, bytes.size(), fFrom, fCount);
    fKept.append(bytes.data() + begin, end - begin);
  };
  auto resume = [this, asRead](uint64_t position, int64_t length) {
    if (asRead && length <= fFrom) {
      fResumeOffset = position;
      fResumeLength = length;
    }
  };
  StreamDecoder decoder(encoding);
  std::vector<char> buffer(fLimits.chunkBytes + 4);
  std::string decoded;
  size_t carried = 0;  // the unfinished UTF-8 sequence at the end of the last piece
  uint64_t position = textStart;
  bool reading = true;
  for (;;) {
    const size_t got = fFile.ReadChunk(buffer.data() + carried, fLimits.chunkBytes);
    const std::string_view piece(buffer.data(), carried + got);
    size_t complete = piece.size();
    if (validate) {
      const std::optional<size_t> prefix = CompleteUtf8Prefix(piece);
      if (!prefix || (got == 0 && *prefix != piece.size())) {
        fEncoding = TextEncoding::Windows1252;
        return;
      }
      complete = *prefix;
    }
    if (reading) {
      if (asRead) {
        reading = lines.Feed(piece.substr(0, complete), position, keep, resume);
      } else {
        decoded.clear();
        decoder.Decode(piece, decoded);
        if (got == 0) decoder.Finish(decoded);
        reading = lines.Feed(decoded, 0, keep, resume);
      }
    }
    position += complete;
    if (got == 0) break;
    // Without a validation to finish, the rest of the file cannot change the text's end.
    if (!reading && !validate) break;
    carried = piece.size() - complete;
    std::copy(piece.begin() + static_cast<ptrdiff_t>(complete), piece.end(), buffer.begin());
  }
  lines.Finish();
  fHeader = lines.Header();
  fLength = lines.Length();
}

void FastaFile::Copy(const std::function<void(std::string_view)>& sink) {
  const int64_t count = std::min(fCount, std::max<int64_t>(fLength - fFrom, 0));
  if (fKeeping) {
    sink(std::string_view(fKept).substr(0, static_cast<size_t>(count)));
    return;
  }
  const bool asRead = fEncoding == TextEncoding::Utf8 || fEncoding == TextEncoding::Utf8Bom;
  fFile.SeekTo(fResumeOffset);
  FastaLines lines(fResumeLength);
  int64_t done = 0;
  auto give = [&](int64_t at, std::string_view bytes) {
    const auto [begin, end] = Overlap(at, bytes.size(), fFrom, count);
    if (end == begin) return;
    sink(bytes.substr(begin, end - begin));
    done += static_cast<int64_t>(end - begin);
  };
  auto ignore = [](uint64_t, int64_t) {};
  StreamDecoder decoder(fEncoding);
  std::vector<char> buffer(fLimits.chunkBytes);
  std::string decoded;
  while (done < count) {
    const size_t got = fFile.ReadChunk(buffer.data(), fLimits.chunkBytes);
    const std::string_view piece(buffer.data(), got);
    bool more;
    if (asRead) {
      more = lines.Feed(piece, 0, give, ignore);
    } else {
      decoded.clear();
      decoder.Decode(piece, decoded);
      if (got == 0) decoder.Finish(decoded);
      more = lines.Feed(decoded, 0, give, ignore);
    }
    if (got == 0 || !more) break;
  }
}

}  // namespace strandelia
