#pragma once

#include <sstream>
#include <string>

#include "support/RecordingHost.h"
#include "ui/batch/BatchRunner.h"

namespace strandelia::testing {

struct ScriptResult {
  int status;
  std::string out;
  std::string err;
};

// Runs a batch script on a program folder in this process.
inline ScriptResult RunScript(const std::string& folder, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunBatch(TestLocation(folder), in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace strandelia::testing
