/*
 * Keeps the diagnostic buffer bounded. Append adds an entry only while both limits allow it.
 * Refused and skipped entries are only counted. Save appends one line giving that count, resets
 * the counters, then writes the buffer.
 */
#include "genome/Diagnostics.h"

#include "base/Format.h"

namespace strandelia {

bool DiagnosticLog::Full() const {
  return fDropped > 0 || fEntries >= kMaxEntries || fBytes >= kMaxBytes;
}

void DiagnosticLog::Append(std::string_view message, std::string_view row) {
  const size_t bytes = message.size() + row.size();
  // Subtracting from kMaxBytes cannot wrap, because Full has already ruled out fBytes at or above
  // kMaxBytes.
  if (Full() || bytes > kMaxBytes - fBytes) {
    ++fDropped;
    return;
  }
  fBuffer.Add(std::string(message));
  fBuffer.Add(std::string(row));
  fBuffer.Add("");
  ++fEntries;
  fBytes += bytes;
}

void DiagnosticLog::Skip(long long count) {
  if (count > 0) fDropped += count;
}

void DiagnosticLog::Save(const std::string& path) {
  if (fDropped > 0) {
    fBuffer.Add(Format("%lld further diagnostic entries were left out: the log keeps the first %d.",
                       fDropped, fEntries));
  }
  fDropped = 0;
  fEntries = 0;
  fBytes = 0;
  fBuffer.SaveToFile(path);
}

}  // namespace strandelia
