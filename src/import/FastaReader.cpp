/*
 * Streams FASTA sequences to a FastaSink in chunks of any size. FastaParser is a three-state
 * machine (line start, header, sequence) whose state, line count and partial header carry over
 * between Feed calls, so a line or a CR LF split across chunks reads as if it were whole.
 * ReadFasta feeds it raw file chunks, while a GFF3 file goes through ReadGffFasta, which feeds
 * only the lines after "##FASTA". Finish must follow the last Feed, to close a header the file
 * ends on and the last record.
 */
#include "import/FastaReader.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Encoding.h"
#include "base/Interruption.h"
#include "base/TextCase.h"
#include "import/InputError.h"
#include "import/InputFormat.h"
#include "import/InputText.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

bool IsResidue(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*' || c == '-' || c == '.';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsBreak(char c) {
  return c == '\n' || c == '\r';
}

// Codes up to 32 are trimmed at the ends of a line; inside a sequence line only blanks may stand
// between residues.
bool IsTrimmed(char c) {
  // This covers blank, TAB and both line breaks too, so callers test IsBreak first.
  return static_cast<unsigned char>(c) <= 32;
}

std::string IdOf(std::string_view header) {
  const size_t blank = header.find_first_of(" \t");
  // With no blank, npos takes the whole header.
  return std::string(header.substr(0, blank));
}

// The reader's state machine, fed a chunk at a time.
class FastaParser {
 public:
  FastaParser(const std::string& file, FastaSink& sink) : fFile(file), fSink(sink) {}

  // The line of the file the bytes fed next start on.
  void StartAtLine(int64_t line) { fLine = line; }

  void Feed(std::string_view bytes) {
    size_t at = 0;
    // Each handler returns where it stopped and may change fState. LineStart passes the first
    // sequence byte on to Sequence without consuming it.
    while (at < bytes.size()) {
      switch (fState) {
        case State::LineStart:
          at = LineStart(bytes, at);
          break;
        case State::Header:
          at = Header(bytes, at);
          break;
        case State::Sequence:
          at = Sequence(bytes, at);
          break;
      }
    }
  }

  void Finish() {
    if (fState == State::Header) EndHeader();
    // A file whose only header has no residues still counts as a sequence; only a file with no
    // header at all fails here.
    if (!fInRecord) throw UserError(fFile + " holds no FASTA sequence");
    fSink.End();
  }

 private:
  enum class State { LineStart, Header, Sequence };

  [[noreturn]] void Fail(std::string_view what) const { ThrowLineError(fFile, fLine, what); }

  void CheckNul(char c) const {
    if (c == '\0') Fail("NUL byte");
  }

  // A line break ends the line; a CR LF counts once.
  size_t Break(std::string_view bytes, size_t at) {
    const char c = bytes[at];
    // The LF of a CR LF only clears the flag, so the pair advances fLine once.
    if (c == '\n' && fAfterCr) {
      fAfterCr = false;
      return at + 1;
    }
    fAfterCr = c == '\r';
    ++fLine;
    fState = State::LineStart;
    // A control code still pending at the break came after the last residue, so it is dropped
    // rather than refused.
    fPendingControl = false;
    fResidueOnLine = false;
    return at + 1;
  }

  size_t LineStart(std::string_view bytes, size_t at) {
    const char c = bytes[at];
    if (IsBreak(c)) return Break(bytes, at);
    fAfterCr = false;
    CheckNul(c);
    // Leading blanks and control codes, and so whole blank lines, are skipped.
    if (IsTrimmed(c)) return at + 1;
    if (c == '>') {
      if (fInRecord) fSink.End();
      fHeader.clear();
      fHeaderLine = fLine;
      fState = State::Header;
      return at + 1;
    }
    if (!fInRecord) Fail("expected a \">\" header line before the sequence");
    fState = State::Sequence;
    return at;
  }

  // The header is gathered in fHeader across chunks. At the chunk's end it stays open, and the
  // next Feed resumes here.
  size_t Header(std::string_view bytes, size_t at) {
    size_t end = at;
    while (end < bytes.size() && !IsBreak(bytes[end])) ++end;
    const std::string_view piece = bytes.substr(at, end - at);
    if (piece.find('\0') != std::string_view::npos) Fail("NUL byte");
    fHeader.append(piece);
    // The check is on the total gathered so far, so an overlong header fails without waiting for
    // its end.
    if (fHeader.size() > kLongestInputLine) {
      Fail("line longer than " + std::to_string(kLongestInputLine) + " bytes");
    }
    if (end == bytes.size()) return end;
    EndHeader();
    return Break(bytes, end);
  }

  void EndHeader() {
    FastaHeader header;
    header.header = std::string(Trim(fHeader));
    header.id = IdOf(header.header);
    header.line = fHeaderLine;
    if (header.id.empty()) ThrowLineError(fFile, fHeaderLine, "a sequence header without a name");
    fSink.Begin(header);
    fInRecord = true;
  }

  size_t Sequence(std::string_view bytes, size_t at) {
    size_t run = at;
    size_t i = at;
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (IsResidue(c)) {
        // A control code after a residue is refused only when another residue follows it on the
        // same line: "AC\x01GT" fails, but "ACGT\x01" does not.
        if (fPendingControl) Fail("the character " + Quoted(fControl) + " is not a residue");
        fResidueOnLine = true;
        continue;
      }
      // Residue runs go to the sink as views into the chunk, without copying, and a new run starts
      // after each byte that is not a residue.
      if (i > run) fSink.Residues(bytes.substr(run, i - run));
      run = i + 1;
      if (IsBreak(c)) return Break(bytes, i);
      CheckNul(c);
      if (IsBlank(c)) continue;
      // Trimmed at the line's ends, refused between residues.
      if (IsTrimmed(c) && fResidueOnLine) {
        fPendingControl = true;
        fControl.assign(1, c);
        continue;
      }
      if (IsTrimmed(c)) continue;
      // A whole character, however many bytes it takes; one cut short at the chunk's end is
      // quoted as far as it goes.
      Fail("the character " +
           Quoted(bytes.substr(i, std::max<size_t>(1, Utf8SequenceAt(bytes, i)))) +
           " is not a residue");
    }
    // The run still open at the chunk's end is flushed, and the next chunk continues in the
    // Sequence state.
    if (i > run) fSink.Residues(bytes.substr(run, i - run));
    return i;
  }

  const std::string& fFile;
  FastaSink& fSink;
  State fState = State::LineStart;
  int64_t fLine = 1;
  bool fAfterCr = false;
  bool fInRecord = false;
  std::string fHeader;
  int64_t fHeaderLine = 0;
  bool fResidueOnLine = false;
  bool fPendingControl = false;
  std::string fControl;
};

}  // namespace

namespace {

// The sequences of a GFF3 file's "##FASTA" section, after its features.
void ReadGffFasta(const std::string& path, FastaSink& sink, Progress* progress) {
  InputLines lines(path);
  FastaParser parser(path, sink);
  bool inFasta = false;
  int64_t number = 0;
  for (std::string_view line; lines.Next(line);) {
    ++number;
    ThrowIfInterrupted();
    if (!inFasta) {
      inFasta = line.starts_with("##FASTA");
      // Set one past the current line, so that once "##FASTA" is seen the parser numbers the next
      // line as it stands in the whole file.
      parser.StartAtLine(number + 1);
      continue;
    }
    parser.Feed(line);
    // Each line is fed with its own LF, which ends it in the parser.
    parser.Feed("\n");
    if (progress != nullptr) progress->Update(lines.Position());
  }
  if (!inFasta) throw UserError(path + " holds no ##FASTA section with the genome's sequences");
  parser.Finish();
}

}  // namespace

void ReadFasta(const std::string& path, FastaSink& sink, Progress* progress) {
  if (InputFormatOf(path) == InputFormat::Gff3) {
    ReadGffFasta(path, sink, progress);
    return;
  }
  InputBytes bytes(path);
  FastaParser parser(path, sink);
  const size_t size = bytes.ReadSize();
  // One buffer of the reader's read size is left uninitialised, since Read overwrites it, and is
  // reused for every chunk.
  const auto chunk = std::make_unique_for_overwrite<char[]>(size);
  for (;;) {
    ThrowIfInterrupted();
    const size_t got = bytes.Read(chunk.get(), size);
    if (got == 0) break;
    parser.Feed(std::string_view(chunk.get(), got));
    if (progress != nullptr) progress->Update(bytes.Position());
  }
  parser.Finish();
}

}  // namespace strandelia
