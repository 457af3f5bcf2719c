#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "import/ImportRun.h"
#include "support/TestSupport.h"

namespace strandelia::testing {

// The lines of a text, without their CR LF or LF.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The data rows of a track file: every line that is not a header line.
inline std::vector<std::string> RowsOf(const std::string& text) {
  std::vector<std::string> rows;
  for (const std::string& line : LinesOf(text)) {
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  }
  return rows;
}

// A map of two chromosomes, chr1 of 100,000 nt and chr2 of 50,000, to add tracks to.
class ImportMap : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("map/_data/chromosomes", "chr1=100000\r\nchr2=50000\r\n");
    folder.Write("map/_data/colors", "hit=clRed\r\n");
  }
  std::string Map() const { return folder.Path() + "map"; }
  std::string Input(const std::string& name, const std::string& text) const {
    folder.Write("in/" + name, text);
    return folder.Path() + "in/" + name;
  }
  CommandResult Add(const std::string& file, std::vector<std::string> options = {}) const {
    std::vector<std::string> args = {"add-track", Map(), file};
    args.insert(args.end(), options.begin(), options.end());
    return RunImport(args);
  }
  std::string Track(const std::string& relative) const { return folder.Read("map/" + relative); }

  TempFolder folder;
};

}  // namespace strandelia::testing
