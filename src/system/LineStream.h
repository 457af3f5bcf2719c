#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "system/FileIo.h"

namespace strandelia {

// The lines of a file as a line list would load them (byte-order marks, UTF-8 or else
// Windows-1252, CR LF / CR / LF breaks, a NUL ends the text), read through a buffer of bounded
// size instead of the whole file at once.
//
// Whether a file without a byte-order mark is UTF-8 depends on all of its bytes. The stream
// reads it as UTF-8 and throws NotUtf8 on the first invalid byte; the reader then starts again
// with a stream made for Windows-1252. Drain() checks the bytes a reader did not take.
class LineStream {
 public:
  enum class Reading { Detect, Windows1252 };

  struct NotUtf8 : std::runtime_error {
    NotUtf8() : std::runtime_error("not UTF-8") {}
  };

  // Throws UserError when the file cannot be opened or read.
  LineStream(const std::string& path, Reading reading = Reading::Detect,
             PathForm form = PathForm::Program);
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;

  // The next line; false at the end of the text. The view lasts until the next call.
  bool Next(std::string_view& line);
  // Reads what is left unread only to learn whether the file is UTF-8; throws NotUtf8 when it
  // is not and lines with other than ASCII bytes were handed out.
  void Drain();

  // Bytes read from the file so far, and the file's size when it was opened.
  uint64_t BytesRead() const { return fFile.Position(); }
  uint64_t FileSize() const { return fFile.Size(); }
  // The version of the file being read, as it was opened.
  const FileIdentity& Identity() const { return fFile.Identity(); }
  // Where in the file the line last handed out starts, so that it can be read again alone;
  // kNoOffset for UTF-16 text, which is decoded whole.
  static constexpr uint64_t kNoOffset = ~uint64_t{0};
  uint64_t LineOffset() const { return fLineOffset; }
  bool KnowsOffsets() const { return !fWhole; }

 private:
  // Reads more of the file behind what is buffered; false at its end.
  bool Fill();
  // Decodes or checks the complete lines in fBuffer[fChecked, end).
  void Accept(size_t end);
  void NoteLineOffset();

  InputFile fFile;
  Reading fReading;
  // UTF-16 text is decoded whole when opened: it is rare and small.
  bool fWhole = false;
  bool fUnchecked = false;  // a UTF-8 byte-order mark: bytes are taken as they are
  bool fSawNonAscii = false;
  bool fEndOfFile = false;
  bool fEndOfText = false;
  // Bytes read and not yet consumed. Unlike a string, making room for a read fills nothing.
  class Buffer {
   public:
    char* data() { return fData.get(); }
    const char* data() const { return fData.get(); }
    size_t size() const { return fSize; }
    size_t capacity() const { return fCapacity; }
    bool empty() const { return fSize == 0; }
    operator std::string_view() const { return std::string_view(data(), fSize); }
    void Reserve(size_t capacity);
    // Drops the first count bytes.
    void Consume(size_t count);
    // The next count bytes past the end were written.
    void Grow(size_t count) { fSize += count; }
    void Clear() { fSize = 0; }

   private:
    std::unique_ptr<char[]> fData;
    size_t fSize = 0;
    size_t fCapacity = 0;
  };

  // Lines are cut from fText[fPos, fReady); fText is fBuffer, or the decoded copy of it.
  Buffer fBuffer;
  std::string fDecoded;
  size_t fPos = 0;
  size_t fReady = 0;
  size_t fScanned = 0;  // fBuffer[0, fScanned) holds the bytes handed to Accept
  // Decoded Windows-1252 lines break where the bytes do: fRawPos follows fPos in fBuffer.
  size_t fRawPos = 0;
  uint64_t fLineOffset = kNoOffset;
};

}  // namespace strandelia
