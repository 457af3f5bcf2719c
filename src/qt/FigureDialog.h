#pragma once

#include <QDialog>

#include "ui/FigureRequest.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace strandelia {

// Asks where and how to export a figure: the file (its extension names the format, a typed one
// wins over the chosen type), the map as shown or the whole genome, the width and a PNG's
// resolution.
class FigureDialog : public QDialog {
 public:
  FigureDialog(const FigureRequest& last, QWidget* parent);

  FigureRequest request() const;
  QLineEdit& pathField() const { return *fPath; }
  QComboBox& extentBox() const { return *fExtent; }
  QSpinBox& widthField() const { return *fWidth; }
  QSpinBox& dpiField() const { return *fDpi; }

 private:
  void browse();
  void followFormat();

  QLineEdit* fPath;
  QComboBox* fExtent;
  QSpinBox* fWidth;
  QSpinBox* fDpi;
};

// The path with the extension of the chosen file type added, unless it has one of the figure
// formats already.
QString WithFigureExtension(const QString& path, const QString& chosenFilter);

}  // namespace strandelia
