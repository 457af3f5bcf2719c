// Every track kind's rows and headers, drawn through the viewer itself: the input is written as
// a track file of a kind, shown beside an empty track, and the map is redrawn and rendered.
// Whatever the file holds, the track paints only inside its own row of each band: every other
// pixel keeps the map's white or beige. The one exception is the one the drawing rules make: a
// graph value below the range's minimum is drawn below its row.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "base/Encoding.h"
#include "base/NumberText.h"
#include "base/UserError.h"
#include "geometry/MapGeometry.h"
#include "system/LineList.h"
#include "viewer/Viewer.h"

using namespace strandelia;
using namespace strandelia::fuzz;

namespace {

constexpr int kChromosomes = 3;
constexpr int kWidth = 160;

// Answers every box at once.
class QuietHost : public Host {
 public:
  void ShowMessageBox(BoxIcon, const std::string&, const std::string&) override {}
  void SetWaitCursor(bool) override {}
  void ProcessMessages() override {}
  void PictureChanged() override {}
  void ControlsChanged() override {}
  void MenuChanged() override {}
  void TimerChanged() override {}
  void CloseMainWindow() override {}
};

// The viewer on a map of three chromosomes, 160 pixels wide, started once for the whole run.
Viewer& StartedViewer() {
  static QuietHost host;
  static std::unique_ptr<Viewer> viewer = [] {
    const std::string map = ScratchFolder() + "map/";
    WriteFile(map + "_data/chromosomes", "chr1=16000\r\nchr2=8000\r\nCHR3=1\r\n");
    WriteFile(map + "_data/colors", "red=clRed\r\nnone=clNone\r\n");
    WriteFile(map + "t/empty.posn", "");
    auto viewer = std::make_unique<Viewer>(host, ProgramLocation{"/opt/maps/strandelia", map});
    viewer->SetPanelClientSize(kWidth, 10000);
    viewer->OpenMap();
    viewer->OnStartupTimer();
    return viewer;
  }();
  return *viewer;
}

// Whether a data row of a graph file holds a value below the minimum drawn with.
bool ValueBelowMinimum(std::string_view file, Number minimum) {
  TextEncoding encoding;
  LineList lines;
  lines.SetText(DecodeText(file, encoding));
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.rfind('\t');
    if (NumberOr(tab == std::string::npos ? line : line.substr(tab + 1), 0) < minimum) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = Text(data, size);
  const unsigned choice = TakeByte(input);
  const std::string kind(KindName(kTrackKinds[choice % kTrackKinds.size()]));
  const int row = (choice / 5) % 2;  // the row of the fuzzed track; the empty one has the other
  Viewer& viewer = StartedViewer();
  WriteFile(viewer.Data().Folders().root + "t/fuzzed." + kind, input);
  viewer.Tracks().Clear();
  viewer.Tracks().Show(row == 0 ? "t\\fuzzed." + kind : "t\\empty.posn");
  viewer.Tracks().Show(row == 0 ? "t\\empty.posn" : "t\\fuzzed." + kind);
  viewer.MenuBar().Find("File")->Find("exagerate")->checked = (choice & 0x20) != 0;
  viewer.ForgetParsedTracks();
  viewer.DiagnosticLines().Clear();
  try {
    viewer.SizeMap();
    viewer.RedrawMap();
  } catch (const UserError&) {
    // A colour text that is no colour stops the drawing, as the error box says.
  }

  if (kind == "graph" && ValueBelowMinimum(input, viewer.GraphMinimum())) return 0;
  const MapPicture& picture = viewer.Map().Picture();
  FUZZ_REQUIRE(picture.Height() == MapHeight(kChromosomes, 2), "the map has another height");
  static Bitmap pixels;
  if (pixels.Width() != picture.Width() || pixels.Height() != picture.Height())
    pixels.SetSize(picture.Width(), picture.Height());
  picture.Render(0, 0, pixels);
  for (int y = 0; y < pixels.Height(); ++y) {
    bool own = false;
    for (int n = 1; n <= kChromosomes; ++n) {
      const int64_t top = RowTop(n, row, 2);
      own = own || (y >= top && y < top + kRowHeight);
    }
    if (own) continue;
    const Pixel* line = pixels.Row(y);
    for (int x = 0; x < pixels.Width(); ++x) {
      FUZZ_REQUIRE(line[x] == kMapWhite || line[x] == kMapBeige, "a track painted outside its row");
    }
  }
  return 0;
}
