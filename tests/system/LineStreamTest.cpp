#include "system/LineStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "system/LineList.h"

namespace strandelia {
namespace {

using testing::TempFolder;

std::vector<std::string> StreamedLines(const std::string& path) {
  LineStream stream(path);
  std::vector<std::string> lines;
  for (std::string_view line; stream.Next(line);) lines.emplace_back(line);
  stream.Drain();
  return lines;
}

// Lines longer than the read buffer, and breaks whose CR and LF come in different reads, are
// cut as a line list cuts the whole text.
TEST(LineStream, LongLinesAndSplitBreaksReadAsTheWholeText) {
  const size_t chunk = size_t{1} << 20;
  const std::string longLine(3 * chunk + 5, 'x');
  const std::string cases[] = {
      longLine + "\r\nb",
      longLine + "\r",
      "a\r\n" + longLine + "\n" + longLine + "\r\n\r\nend\r\n",
      std::string(chunk - 1, 'y') + "\r\n" + std::string(chunk - 2, 'z') + "\r\r\nq",
      std::string(2 * chunk - 1, 'y') + "\r\nnext",
  };
  TempFolder folder;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.size());
    folder.Write("lines", text);
    LineList whole;
    whole.SetText(text);
    EXPECT_EQ(StreamedLines(folder.Path() + "lines"), whole.Lines());
  }
}

}  // namespace
}  // namespace strandelia
