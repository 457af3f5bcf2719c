#include "import/FastaReader.h"

#include "base/LineReader.h"
#include "base/TextCase.h"
#include "import/InputError.h"
#include "import/Progress.h"

namespace strandelia {
namespace {

bool IsResidue(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*' || c == '-' || c == '.';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string IdOf(std::string_view header) {
  const size_t blank = header.find_first_of(" \t");
  return std::string(header.substr(0, blank));
}

}  // namespace

void ReadFasta(std::string_view text, const std::string& file,
               const std::function<void(FastaRecord&)>& onRecord, Progress* progress) {
  enum class State { BeforeFirst, InSequence };
  State state = State::BeforeFirst;
  FastaRecord record;
  LineReader lines(text);
  std::string_view line;
  int64_t number = 0;
  while (lines.Next(line)) {
    ++number;
    if (progress != nullptr) progress->Update(static_cast<uint64_t>(line.data() - text.data()));
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (trimmed[0] == '>') {
      if (state == State::InSequence) onRecord(record);
      record.header = std::string(Trim(trimmed.substr(1)));
      record.id = IdOf(record.header);
      record.sequence.clear();
      record.line = number;
      if (record.id.empty()) ThrowLineError(file, number, "a sequence header without a name");
      state = State::InSequence;
      continue;
    }
    if (state == State::BeforeFirst) {
      ThrowLineError(file, number, "expected a \">\" header line before the sequence");
    }
    size_t run = 0;
    for (size_t i = 0; i < trimmed.size(); ++i) {
      const char c = trimmed[i];
      if (IsResidue(c)) continue;
      if (!IsBlank(c)) {
        ThrowLineError(file, number,
                       "the character " + Quoted(trimmed.substr(i, 1)) + " is not a residue");
      }
      record.sequence.append(trimmed.substr(run, i - run));
      run = i + 1;
    }
    record.sequence.append(trimmed.substr(run));
  }
  if (state == State::BeforeFirst) throw UserError(file + " holds no FASTA sequence");
  onRecord(record);
}

}  // namespace strandelia
