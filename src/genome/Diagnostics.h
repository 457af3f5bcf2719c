#pragma once

#include <string>
#include <string_view>

#include "text/LineList.h"

namespace strandelia {

// The diagnostic buffer: entries of rows that could not be drawn, written as the error log at
// shutdown. It keeps at most kMaxEntries entries so that a track of millions of unplaceable
// rows cannot use up memory redraw after redraw; the log says how many were left out.
class DiagnosticLog {
 public:
  static constexpr int kMaxEntries = 100000;

  explicit DiagnosticLog(LineList& buffer) : fBuffer(buffer) {}

  // Three lines: the message, the data line as read, an empty line.
  void Append(std::string_view message, std::string_view row);
  // Saves the buffer (and the count of entries left out) and starts afresh.
  void Save(const std::string& path);
  long long Dropped() const { return fDropped; }

 private:
  LineList& fBuffer;
  long long fDropped = 0;
};

}  // namespace strandelia
