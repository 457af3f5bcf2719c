/*
 * Builds header lines and decimal fields of track text.
 */
#include "import/TrackText.h"

#include "text/NumberText.h"

namespace strandelia {

void TrackText::Header(std::string_view text) {
  fText.append(text.empty() ? "#" : "# ");
  fText.append(text);
  fText.append("\r\n");
}

TrackText& TrackText::Decimal(std::string_view text) {
  Separate();
  const size_t at = fText.size();
  fText.append(text);
  const char separator = DecimalSeparator();
  // Only the characters just appended change, so earlier fields keep theirs; under a comma
  // separator "2.5" becomes "2,5".
  if (separator != '.') {
    for (size_t i = at; i < fText.size(); ++i) {
      if (fText[i] == '.') fText[i] = separator;
    }
  }
  return *this;
}

}  // namespace strandelia
