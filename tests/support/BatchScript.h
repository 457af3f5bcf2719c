#pragma once

#include <sstream>
#include <string>

#include "batch/BatchRunner.h"
#include "support/RecordingHost.h"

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

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace strandelia::testing {

// A program folder with the given chromosome table and an empty colour table, driven by scripts
// that start on a 1000 x 700 map panel after the start-up timer.
class ScriptedMap : public ::testing::Test {
 protected:
  void WriteGenome(const std::string& chromosomes) {
    folder.Write("_data/chromosomes", chromosomes);
    folder.Write("_data/colors", "");
  }
  std::string Run(const std::string& script) {
    const ScriptResult result = RunScript(folder.Path(), "resize 1000 700\ntimer\n" + script);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  TempFolder folder;
};

}  // namespace strandelia::testing
