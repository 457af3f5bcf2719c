#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "system/LineList.h"

namespace strandelia {

// The diagnostic buffer: entries of rows that could not be drawn, written as the error log at
// shutdown. It keeps the first entries only, at most kMaxEntries of them and kMaxBytes of text,
// so that a track of millions of unplaceable rows cannot use up memory redraw after redraw; the
// log says how many were left out.
class DiagnosticLog {
 public:
  static constexpr int kMaxEntries = 100000;
  static constexpr size_t kMaxBytes = size_t{32} << 20;

  explicit DiagnosticLog(LineList& buffer) : fBuffer(buffer) {}

  // Three lines: the message, the data line as read, an empty line. Once an entry has been left
  // out, every later one is too, so the log always holds the first entries.
  void Append(std::string_view message, std::string_view row);
  // Counts entries left out without looking at them.
  void Skip(long long count);
  // Whether every further entry is left out.
  bool Full() const;
  // Saves the buffer (and the count of entries left out) and starts afresh.
  void Save(const std::string& path);
  long long Dropped() const { return fDropped; }

 private:
  LineList& fBuffer;
  int fEntries = 0;
  size_t fBytes = 0;
  long long fDropped = 0;
};

}  // namespace strandelia
