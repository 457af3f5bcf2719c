/*
 * Asks for where and how to export a figure. The constructor fills its fields from the last
 * request and request() reads them back. The file's extension sets whether Width counts pixels or
 * points and whether the resolution can be changed. Browse adds the chosen filter's extension when
 * the typed name has none.
 */
#include "qt/FigureDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "figures/Figure.h"

namespace strandelia {
namespace {

const QString kFilters = "PDF (*.pdf);;SVG (*.svg);;PNG (*.png)";

bool IsPng(const QString& path) {
  return FigureFormatOf(path.toStdString()) == FigureFormat::Png;
}

}  // namespace

QString WithFigureExtension(const QString& path, const QString& chosenFilter) {
  // An empty path, or one whose extension already names a figure format, is returned as it is.
  if (path.isEmpty() || FigureFormatOf(path.toStdString())) return path;
  // Takes the first "*.ext" of the filter: "PNG (*.png)" turns "map" into "map.png".
  const QRegularExpressionMatch match = QRegularExpression(R"(\*(\.\w+))").match(chosenFilter);
  return match.hasMatch() ? path + match.captured(1) : path;
}

FigureDialog::FigureDialog(const FigureRequest& last, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Export Figure");
  auto* form = new QFormLayout(this);

  auto* file = new QHBoxLayout;
  fPath = new QLineEdit(QString::fromStdString(last.path), this);
  fPath->setMinimumWidth(320);
  fPath->setToolTip("The figure's file: .pdf, .svg or .png");
  auto* browse = new QPushButton("Browse...", this);
  connect(browse, &QPushButton::clicked, this, &FigureDialog::browse);
  file->addWidget(fPath, 1);
  file->addWidget(browse);
  form->addRow("File:", file);

  fExtent = new QComboBox(this);
  fExtent->addItems({"The map as shown", "The whole genome"});
  // Index 1 is the whole genome, the same index that request() reads back.
  fExtent->setCurrentIndex(last.wholeGenome ? 1 : 0);
  form->addRow("Show:", fExtent);

  fWidth = new QSpinBox(this);
  fWidth->setRange(0, kWidestFigure);
  // A width of 0 is shown as "As on screen".
  fWidth->setSpecialValueText("As on screen");
  fWidth->setValue(last.width);
  form->addRow("Width:", fWidth);

  fDpi = new QSpinBox(this);
  fDpi->setRange(kLeastDpi, kMostDpi);
  fDpi->setSuffix(" dpi");
  fDpi->setValue(last.dpi);
  form->addRow("Resolution:", fDpi);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  // Calling followFormat once here makes the controls match the starting path; after that, every
  // edit calls it again.
  connect(fPath, &QLineEdit::textChanged, this, &FigureDialog::followFormat);
  followFormat();
}

FigureRequest FigureDialog::request() const {
  FigureRequest request;
  request.path = fPath->text().toStdString();
  request.wholeGenome = fExtent->currentIndex() == 1;
  request.width = fWidth->value();
  request.dpi = fDpi->value();
  return request;
}

void FigureDialog::browse() {
  QString filter;
  const QString chosen =
      QFileDialog::getSaveFileName(this, "Export Figure", fPath->text(), kFilters, &filter);
  // A cancelled file dialog returns an empty name and leaves the path alone; setText fires
  // textChanged, which calls followFormat.
  if (!chosen.isEmpty()) fPath->setText(WithFigureExtension(chosen, filter));
}

// A width is in pixels for PNG and in points for the vector formats; only PNG has a resolution.
void FigureDialog::followFormat() {
  const bool png = IsPng(fPath->text());
  fWidth->setSuffix(png ? " pixels" : " points");
  fDpi->setEnabled(png);
}

}  // namespace strandelia
