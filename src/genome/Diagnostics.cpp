#include "genome/Diagnostics.h"

#include "text/Format.h"

namespace strandelia {

void DiagnosticLog::Append(std::string_view message, std::string_view row) {
  if (fBuffer.Count() >= kMaxEntries * 3) {
    ++fDropped;
    return;
  }
  fBuffer.Add(std::string(message));
  fBuffer.Add(std::string(row));
  fBuffer.Add("");
}

void DiagnosticLog::Save(const std::string& path) {
  if (fDropped > 0) {
    fBuffer.Add(Format("%lld further diagnostic entries were left out: the log keeps the first %d.",
                       fDropped, kMaxEntries));
  }
  fDropped = 0;
  fBuffer.SaveToFile(path);
}

}  // namespace strandelia
