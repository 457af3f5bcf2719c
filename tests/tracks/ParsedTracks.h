#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "genome/ChromosomeTable.h"
#include "support/TestSupport.h"
#include "system/LineList.h"
#include "tracks/Colours.h"
#include "tracks/TrackParser.h"

namespace strandelia::testing {

// Track files written to a temporary folder and parsed for a map of chr1 and chr2, 100,000 nt
// each, without colour aliases.
class ParsedTracks : public ::testing::Test {
 protected:
  void SetUp() override {
    chromosomes.ids = {"", "chr1", "chr2"};
    chromosomes.lengths = {0, 100000, 100000};
    chromosomes.numbers.Add("chr1", 1);
    chromosomes.numbers.Add("chr2", 2);
    colours.Load(aliases);
  }
  std::shared_ptr<const TrackRows> Parse(const std::string& name,
                                         TrackKind kind = TrackKind::Posn) {
    return ParseTrack(kind, folder.Path() + name, TrackParseContext{chromosomes, 2, colours, 100});
  }

  TempFolder folder;
  ChromosomeLookup chromosomes;
  LineList aliases;
  ColourResolver colours;
};

}  // namespace strandelia::testing
