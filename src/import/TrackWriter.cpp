#include "import/TrackWriter.h"

#include "text/FileIo.h"
#include "text/NumberText.h"

namespace strandelia {

void TrackWriter::Header(std::string_view text) {
  fBuffer.append(text.empty() ? "#" : "# ");
  fBuffer.append(text);
  fBuffer.append("\r\n");
}

TrackWriter& TrackWriter::Decimal(std::string_view text) {
  Separate();
  const size_t at = fBuffer.size();
  fBuffer.append(text);
  const char separator = DecimalSeparator();
  if (separator != '.') {
    for (size_t i = at; i < fBuffer.size(); ++i) {
      if (fBuffer[i] == '.') fBuffer[i] = separator;
    }
  }
  return *this;
}

void TrackWriter::Flush() {
  fFile.Write(fBuffer);
  fBuffer.clear();
}

}  // namespace strandelia
