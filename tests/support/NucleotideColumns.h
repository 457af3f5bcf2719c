#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "support/RecordingHost.h"
#include "support/TestSupport.h"
#include "viewer/Viewer.h"

namespace strandelia::testing {

// A map of the given chromosome table showing one track, t\a.posn, at one nucleotide a column
// from 1001 on, on a 1000-pixel panel: band 1's row of it is map rows 20 to 39, its top two under
// the band's separator.
class NucleotideColumns : public ::testing::Test {
 protected:
  explicit NucleotideColumns(std::string chromosomes) : fChromosomes(std::move(chromosomes)) {}

  void SetUp() override {
    folder.Write("_data/chromosomes", fChromosomes);
    folder.Write("_data/colors", "");
  }
  // Writes the track's text and shows it.
  void Show(const std::string& text) {
    folder.Write("t/a.posn", text);
    viewer = std::make_unique<Viewer>(host, TestLocation(folder.Path()));
    viewer->SetPanelClientSize(1000, 700);
    viewer->Run([&] { viewer->OpenMap(); });
    viewer->Run([&] { viewer->OnStartupTimer(); });
    viewer->Tracks().Show("t\\a.posn");
    viewer->Run([&] { viewer->ZoomTo(1001, 2001); });
    viewer->Run([&] { viewer->OnPanelResized(); });
    ASSERT_EQ(viewer->Map().NtPerPixel(), 1);
  }
  // The pixel of nucleotide p in map row y.
  Pixel At(int64_t p, int y) const {
    return viewer->Map().Picture().PixelAt(static_cast<int>(p - 1001), y);
  }

  TempFolder folder;
  RecordingHost host;
  std::unique_ptr<Viewer> viewer;

 private:
  std::string fChromosomes;
};

}  // namespace strandelia::testing
