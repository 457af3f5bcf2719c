#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "import/ImportCommand.h"

// Shared by the tests and the fuzz targets, so it needs no test framework.
namespace strandelia::testing {

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

// Runs "strandelia new-map ..." or "strandelia add-track ..." in this process.
inline CommandResult RunImport(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunImportCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

}  // namespace strandelia::testing
