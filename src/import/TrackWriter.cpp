/*
 * Buffers track text in one block of kCapacity plus kLongestRoom bytes and passes it to the
 * AtomicFileWriter whenever a piece would not fit.
 */
#include "import/TrackWriter.h"

#include <string>

#include "base/NumberText.h"
#include "system/FileIo.h"

namespace strandelia {

TrackWriter::TrackWriter(AtomicFileWriter& file)
    : fFile(file),
      fBuffer(new char[kCapacity + kLongestRoom]),
      fEnd(fBuffer.get()),
      fLimit(fBuffer.get() + kCapacity + kLongestRoom) {}

void TrackWriter::Header(std::string_view text) {
  Append(text.empty() ? "#" : "# ");
  Append(text);
  Append("\r\n");
}

TrackWriter& TrackWriter::Decimal(std::string_view text) {
  Separate();
  const char separator = DecimalSeparator();
  // A copy is made only when the separator is not "." and the text holds a dot, so "12.5" with ','
  // is written as "12,5".
  if (separator == '.' || text.find('.') == std::string_view::npos) {
    Append(text);
    return *this;
  }
  std::string local(text);
  for (char& c : local) {
    if (c == '.') c = separator;
  }
  Append(local);
  return *this;
}

void TrackWriter::Flush() {
  fFile.Write(std::string_view(fBuffer.get(), static_cast<size_t>(fEnd - fBuffer.get())));
  fEnd = fBuffer.get();
}

void TrackWriter::AppendLong(std::string_view text) {
  Flush();
  // Text longer than kCapacity goes straight to the file; shorter text always fits in the buffer,
  // which Flush has just emptied.
  if (text.size() > kCapacity) {
    fFile.Write(text);
    return;
  }
  std::memcpy(fEnd, text.data(), text.size());
  fEnd += text.size();
}

}  // namespace strandelia
