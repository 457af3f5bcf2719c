/*
 * Builds the map's about box: a fixed-size white dialog with a boxed panel that holds the program
 * name in bold, the credits as editable text and a fixed credit line, with an OK button centred
 * below the panel. syncFromModel fills the name and the credits from the model and gives OK the
 * focus. storeToModel reads the edited text back into the model's credits. OK does not close the
 * dialog directly; it asks the viewer to close the model. The two free helpers set up the window
 * and the button, so another about box can share them.
 */
#include "qt/MapAboutDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/DisplayText.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// In dialog coordinates. Its bottom() is 8 + 313 - 1 = 320, so the OK button gets the strip from
// row 321 to the dialog's height of 360.
constexpr QRect kPanel(8, 8, 337, 313);
constexpr int kCreditPanelHeight = 41;

}  // namespace

void MakeAboutBoxWindow(QDialog& dialog, int width, int height) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog.setFixedSize(width, height);
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, Qt::white);
  dialog.setPalette(palette);
  dialog.setAutoFillBackground(true);
  dialog.setFont(DesignFont("MS Sans Serif", 11));
}

QPushButton* AboutBoxOkButton(QDialog& dialog, int panelBottom) {
  constexpr int kWidth = 75;
  constexpr int kHeight = 25;
  auto* ok = new QPushButton("OK", &dialog);
  const int gap = dialog.height() - panelBottom;
  // With the map about box, panelBottom 321 and height 360 give a gap of 39, so y = 321 + (39 -
  // 25) / 2 = 328, and x = (352 - 75) / 2 = 138.
  ok->setGeometry((dialog.width() - kWidth) / 2, panelBottom + (gap - kHeight) / 2, kWidth,
                  kHeight);
  ok->setDefault(true);
  return ok;
}

MapAboutDialog::MapAboutDialog(Viewer& viewer, QWidget* parent)
    : DialogView(viewer, viewer.MapAbout(), parent), fModel(viewer.MapAbout()) {
  MakeAboutBoxWindow(*this, 352, 360);
  auto* panel = new QFrame(this);
  panel->setGeometry(kPanel);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);

  // 337 - 2 = 335 leaves one pixel on each side for the panel's box frame, which is why every
  // child starts at x = 1.
  const int inner = kPanel.width() - 2;
  fProductName = new QLabel(panel);
  fProductName->setGeometry(1, 1, inner, 20);
  fProductName->setAlignment(Qt::AlignCenter);
  QFont bold = DesignFont("MS Sans Serif", 16);
  bold.setBold(true);
  fProductName->setFont(bold);

  fCredits = new QPlainTextEdit(panel);
  // Starts right under the 20-pixel name row and ends at row 255, above the credit line.
  fCredits->setGeometry(1, 21, inner, 234);
  fCredits->setFrameShape(QFrame::NoFrame);
  fCredits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  fCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fCredits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* credit = new QLabel(
      "Made with the Strandelia software, developed by the Strandelia developers.", panel);
  // y = 313 - 1 - 41 = 271, so the label ends at row 311, one pixel inside the bottom frame.
  credit->setGeometry(1, kPanel.height() - 1 - kCreditPanelHeight, inner, kCreditPanelHeight);
  credit->setFrameStyle(QFrame::Panel | QFrame::Raised);
  credit->setAlignment(Qt::AlignCenter);
  credit->setWordWrap(true);

  fOk = AboutBoxOkButton(*this, kPanel.bottom() + 1);
  // The click is run through the viewer as a close of the model, not as the dialog's own accept.
  connect(fOk, &QPushButton::clicked, this, [this] { fViewer.Run([this] { fModel.Close(); }); });
}

void MapAboutDialog::syncFromModel() {
  fProductName->setText(QString::fromStdString(LabelTextForDisplay(fModel.ProductName())));
  QStringList credits;
  for (const std::string& line : fModel.Credits())
    credits.append(QString::fromStdString(LinesForDisplay(line)));
  fCredits->setPlainText(credits.join('\n'));
  fOk->setFocus();
}

void MapAboutDialog::storeToModel() {
  LineList credits;
  SetLines(credits, fCredits->toPlainText());
  fModel.SetCredits(std::move(credits));
}

}  // namespace strandelia
