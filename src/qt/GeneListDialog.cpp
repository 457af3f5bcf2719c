/*
 * Builds the gene list window as a view over the viewer's gene list model. The window is a
 * fixed-height strip of labels and two buttons above a text report that does not wrap. The buttons
 * hand their model calls to fViewer.Run. syncFromModel copies the model's texts back into the
 * widgets, clearing the report's character format before setting the text and laying the report
 * out as a table after it.
 */
#include "qt/GeneListDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "qt/ReportLayout.h"
#include "ui/DisplayText.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// Height of the strip in pixels; the row's margins of 1 above and below leave 25 for the labels
// and buttons.
constexpr int kStripHeight = 27;

QPushButton* StripButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  // Enter belongs to the text box; no button answers it on its own.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

GeneListDialog::GeneListDialog(Viewer& viewer, QWidget* parent)
    : DialogView(viewer, viewer.GeneList(), parent),
      fModel(viewer.GeneList()),
      fNucleotidesLabel(new QLabel(this)),
      fChromosomesLabel(new QLabel(this)),
      fSave(StripButton("Save Chromosome Sequence(s)", this)),
      fZoomIn(StripButton("Zoom In", this)),
      fReport(new QPlainTextEdit(this)) {
  auto* strip = new QWidget(this);
  strip->setFixedHeight(kStripHeight);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(6, 1, 2, 1);
  row->setSpacing(8);
  row->addWidget(fNucleotidesLabel);
  row->addWidget(fChromosomesLabel);
  // The chromosome label takes its place in the row but starts hidden; syncFromModel sets its text
  // and nothing in this file shows it.
  fChromosomesLabel->hide();
  row->addWidget(fSave);
  // The stretch keeps Zoom In at the right edge while the labels and Save stay at the left.
  row->addStretch(1);
  row->addWidget(fZoomIn);

  fReport->setLineWrapMode(QPlainTextEdit::NoWrap);
  fReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fReport->setFont(DesignFont("Courier New", 11, true));
  // A fixed white base and black text give the report the same look under any palette the platform
  // applies.
  QPalette palette = fReport->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  fReport->setPalette(palette);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(strip);
  // Stretch factor 1 gives the report all the height beyond the strip's fixed 27 pixels.
  column->addWidget(fReport, 1);
  resize(642, 404);
  fSave->setToolTip("Saves the selected nucleotides of each selected chromosome as FASTA in _seqs");
  fZoomIn->setToolTip("Shows the selected nucleotides on the map");
  fReport->setToolTip("The rows of the displayed tracks inside the selection");

  // Each click passes its model call to fViewer.Run as a callable instead of calling the model
  // directly.
  connect(fSave, &QPushButton::clicked, this,
          [this] { fViewer.Run([this] { fModel.SaveSequences(); }); });
  connect(fZoomIn, &QPushButton::clicked, this,
          [this] { fViewer.Run([this] { fModel.ZoomIn(); }); });
}

void GeneListDialog::syncFromModel() {
  fNucleotidesLabel->setText(QString::fromStdString(fModel.NucleotidesText()));
  fChromosomesLabel->setText(QString::fromStdString(LabelTextForDisplay(fModel.ChromosomesText())));
  // A caret left in a bold header would otherwise pass its boldness on to the new text.
  fReport->setCurrentCharFormat(QTextCharFormat());
  fReport->setPlainText(QString::fromStdString(LinesForDisplay(fModel.Report())));
  // The table layout is applied after setPlainText, because setting the text replaces the whole
  // document.
  LayOutReport(*fReport->document());
  // The caret goes back to the top and the report takes the focus, so a new report opens at its
  // first row.
  fReport->moveCursor(QTextCursor::Start);
  fReport->setFocus();
}

}  // namespace strandelia
