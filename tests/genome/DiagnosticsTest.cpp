/*
 * Checks that DiagnosticLog stores entries in a LineList only while they fit within kMaxBytes and
 * counts every entry it leaves out. Save then writes a closing line that reports that count.
 * Clearing the buffer afterwards starts the log afresh.
 */
#include "genome/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace strandelia {
namespace {

using testing::TempFolder;

TEST(DiagnosticLog, KeepsTheFirstEntriesWithinItsBytesAndCountsTheRest) {
  TempFolder folder;
  LineList buffer;
  DiagnosticLog log(buffer);
  // Each row is a third of the cap. Two rows fit with room to spare, but a further entry of two
  // rows would pass the cap.
  const std::string row(DiagnosticLog::kMaxBytes / 3, 'r');
  log.Append("m", row);
  log.Append("m", row);
  EXPECT_FALSE(log.Full());
  log.Append("m", row + row);  // would pass the cap: left out, and so is everything after it
  EXPECT_TRUE(log.Full());
  log.Append("m", "short");
  log.Skip(1000000);
  // One for the oversized entry, one for "short" that came after it, and the million passed to
  // Skip.
  EXPECT_EQ(log.Dropped(), 1000002);
  // Each stored entry takes three lines of the buffer, so two entries give 6.
  EXPECT_EQ(buffer.Count(), 6);
  log.Save(folder.Path() + "error-log");
  const std::string text = folder.Read("error-log");
  const std::string end =
      row +
      "\r\n\r\n1000002 further diagnostic entries were left out: the log keeps the first 2.\r\n";
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  // Saving starts afresh.
  buffer.Clear();
  EXPECT_FALSE(log.Full());
  log.Append("m", "r");
  EXPECT_EQ(buffer.Count(), 3);
}

TEST(DiagnosticLog, AnEntryTooLargeForTheWholeCapIsCountedNotStored) {
  LineList buffer;
  DiagnosticLog log(buffer);
  log.Append("m", std::string(DiagnosticLog::kMaxBytes, 'r'));
  EXPECT_EQ(buffer.Count(), 0);
  EXPECT_EQ(log.Dropped(), 1);
}

}  // namespace
}  // namespace strandelia
