#include "system/LineStream.h"

#include <algorithm>
#include <cstring>

#include "base/ByteScan.h"
#include "base/Encoding.h"
#include "system/FileIo.h"

namespace strandelia {
namespace {

constexpr size_t kChunk = size_t{1} << 20;

// Where the complete lines of bytes end: after the last break that cannot be the first half of
// a CR LF still to come. 0 when there is none. bytes[0, from) is known to hold no break, so that
// a line longer than the buffer is scanned once however often the buffer grows.
size_t CompleteLinesEnd(std::string_view bytes, bool atEnd, size_t from) {
  if (atEnd) return bytes.size();
  size_t end = bytescan::FindLastLineBreak(bytes.data(), from, bytes.size());
  if (end == bytes.size()) return 0;
  if (bytes[end] == '\r' && end + 1 == bytes.size()) {
    const size_t before = bytescan::FindLastLineBreak(bytes.data(), std::min(from, end), end);
    if (before == end) return 0;
    end = before;
  }
  return end + 1;
}

}  // namespace

LineStream::LineStream(const std::string& path, Reading reading, PathForm form)
    : fFile(path, form), fReading(reading) {
  // A small file needs no more than its size: a large buffer for each costs the allocation.
  fBuffer.Reserve(static_cast<size_t>(std::min<uint64_t>(kChunk, fFile.Size() + 1)));
  Fill();
  const std::string_view head(fBuffer);
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    while (Fill()) {
    }
    TextEncoding encoding;
    fDecoded = DecodeText(fBuffer, encoding);
    fDecoded.resize(std::min(fDecoded.size(), fDecoded.find('\0')));
    fBuffer.Clear();
    fWhole = true;
    fEndOfText = true;
    fReady = fDecoded.size();
    return;
  }
  if (head.starts_with("\xEF\xBB\xBF") && fReading == Reading::Detect) {
    fBuffer.Consume(3);
    fUnchecked = true;
  }
}

bool LineStream::Fill() {
  if (fEndOfFile) return false;
  if (fBuffer.size() == fBuffer.capacity()) fBuffer.Reserve(fBuffer.capacity() * 2);
  const size_t before = fBuffer.size();
  const size_t got = fFile.ReadChunk(fBuffer.data() + before, fBuffer.capacity() - before);
  fBuffer.Grow(got);
  if (got == 0 || fFile.Position() >= fFile.Size()) fEndOfFile = true;
  return got > 0;
}

void LineStream::Accept(size_t end) {
  const std::string_view lines(fBuffer.data(), end);
  std::string_view text = lines;
  bool high;
  const size_t nul = bytescan::FindNulNotingHighBits(lines.data(), lines.size(), high);
  if (nul < lines.size()) {
    text = text.substr(0, nul);
    fEndOfText = true;
  }
  if (fReading == Reading::Windows1252) {
    fDecoded = DecodeWindows1252(text);
  } else if (!fUnchecked && high) {
    if (!IsValidUtf8(lines)) throw NotUtf8();
    fSawNonAscii = fSawNonAscii || bytescan::AnyHighBit(text.data(), text.size());
  }
  fScanned = end;
  fPos = 0;
  fRawPos = 0;
  fReady = fReading == Reading::Windows1252 ? fDecoded.size() : text.size();
}

bool LineStream::Next(std::string_view& line) {
  for (;;) {
    const std::string_view text = fReading == Reading::Windows1252 || fWhole
                                      ? std::string_view(fDecoded)
                                      : std::string_view(fBuffer);
    if (fPos < fReady) {
      const char* const data = text.data();
      const size_t end = bytescan::FindLineBreak(data, fPos, fReady);
      line = std::string_view(data + fPos, end - fPos);
      NoteLineOffset();
      fPos = end + 1;
      if (end < fReady && data[end] == '\r' && fPos < fReady && data[fPos] == '\n') ++fPos;
      return true;
    }
    if (fEndOfText) return false;
    // Everything handed to Accept has been served: keep only the unfinished line and read on
    // until one is complete.
    fBuffer.Consume(fScanned);
    fScanned = fPos = fReady = 0;
    size_t end;
    for (size_t unbroken = 0;;) {
      end = CompleteLinesEnd(fBuffer, fEndOfFile, unbroken);
      if (end > 0 || fEndOfFile) break;
      // A CR at the end may yet be followed by its LF: only the bytes before it are settled.
      unbroken = fBuffer.empty() ? 0 : fBuffer.size() - 1;
      Fill();
    }
    if (end == 0) return false;
    if (fEndOfFile && end == fBuffer.size()) fEndOfText = true;
    Accept(end);
  }
}

void LineStream::NoteLineOffset() {
  // fBuffer holds the last bytes read from the file.
  const uint64_t bufferStart = fFile.Position() - fBuffer.size();
  if (fWhole) {
    fLineOffset = kNoOffset;
  } else if (fReading != Reading::Windows1252) {
    fLineOffset = bufferStart + fPos;
  } else {
    fLineOffset = bufferStart + fRawPos;
    const char* const raw = fBuffer.data();
    const size_t end = bytescan::FindLineBreak(raw, fRawPos, fScanned);
    fRawPos = end + 1;
    if (end < fScanned && raw[end] == '\r' && fRawPos < fScanned && raw[fRawPos] == '\n') {
      ++fRawPos;
    }
  }
}

void LineStream::Drain() {
  if (fWhole || fUnchecked || fReading == Reading::Windows1252) return;
  // ASCII text reads the same either way.
  if (!fSawNonAscii) return;
  fBuffer.Consume(fScanned);
  fScanned = 0;
  size_t unbroken = 0;
  while (!fEndOfFile || !fBuffer.empty()) {
    const size_t end = CompleteLinesEnd(fBuffer, fEndOfFile, unbroken);
    if (end == 0) {
      unbroken = fBuffer.empty() ? 0 : fBuffer.size() - 1;
      Fill();
      continue;
    }
    if (!IsValidUtf8(std::string_view(fBuffer.data(), end))) throw NotUtf8();
    fBuffer.Consume(end);
    unbroken = 0;
  }
}

void LineStream::Buffer::Reserve(size_t capacity) {
  if (capacity <= fCapacity) return;
  auto larger = std::make_unique_for_overwrite<char[]>(capacity);
  AdviseHugePages(larger.get(), capacity);
  if (fSize > 0) std::memcpy(larger.get(), fData.get(), fSize);
  fData = std::move(larger);
  fCapacity = capacity;
}

void LineStream::Buffer::Consume(size_t count) {
  count = std::min(count, fSize);
  if (count < fSize) std::memmove(fData.get(), fData.get() + count, fSize - count);
  fSize -= count;
}

}  // namespace strandelia
