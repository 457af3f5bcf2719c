// The figure dialog starts from the last request, gives back what the user set, and lets a typed
// extension decide the format.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "qt/FigureDialog.h"
#include "qt/QtTestSupport.h"

namespace strandelia {
namespace {

using testing::EnsureApplication;

TEST(FigureDialogTest, StartsFromTheLastRequestAndGivesBackWhatWasSet) {
  EnsureApplication();
  // The request's wholeGenome field shows as extent index 1. A .pdf path gives the width in points
  // and disables the resolution.
  FigureDialog dialog(FigureRequest{"/maps/yeast/figure.pdf", true, 800, 150}, nullptr);
  EXPECT_EQ(dialog.pathField().text(), "/maps/yeast/figure.pdf");
  EXPECT_EQ(dialog.extentBox().currentIndex(), 1);
  EXPECT_EQ(dialog.widthField().value(), 800);
  EXPECT_EQ(dialog.widthField().suffix(), " points");
  EXPECT_FALSE(dialog.dpiField().isEnabled()) << "only a PNG has a resolution";

  // An upper-case .PNG still counts as PNG: the resolution is enabled and the width turns to
  // pixels.
  dialog.pathField().setText("/tmp/chrI.PNG");
  dialog.extentBox().setCurrentIndex(0);
  dialog.widthField().setValue(0);
  dialog.dpiField().setValue(600);
  EXPECT_TRUE(dialog.dpiField().isEnabled());
  EXPECT_EQ(dialog.widthField().suffix(), " pixels");
  // request() reads the fields back as they were set, including a width of 0.
  const FigureRequest request = dialog.request();
  EXPECT_EQ(request.path, "/tmp/chrI.PNG");
  EXPECT_FALSE(request.wholeGenome);
  EXPECT_EQ(request.width, 0);
  EXPECT_EQ(request.dpi, 600);
}

// A path with no extension takes the filter's extension, and a known extension in any case is
// kept. An unknown .v2 gets .png added, and an empty path stays empty.
TEST(FigureDialogTest, ATypedExtensionWinsOverTheChosenFileType) {
  struct Case {
    QString path;
    QString filter;
    QString result;
  } cases[] = {
      {"/tmp/map", "SVG (*.svg)", "/tmp/map.svg"},
      {"/tmp/map.pdf", "PNG (*.png)", "/tmp/map.pdf"},
      {"/tmp/map.Svg", "PDF (*.pdf)", "/tmp/map.Svg"},
      {"/tmp/map.v2", "PNG (*.png)", "/tmp/map.v2.png"},
      {"", "PNG (*.png)", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithFigureExtension(c.path, c.filter), c.result) << c.path.toStdString();
}

}  // namespace
}  // namespace strandelia
