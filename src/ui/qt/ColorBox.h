#pragma once

#include <QComboBox>

namespace strandelia {

// The colour combo box: a swatch and an identifier per entry, clBlack first.
class ColorBox : public QComboBox {
 public:
  explicit ColorBox(QWidget* parent);

  // Selects the entry of that identifier; an unknown or empty name leaves the selection as it is.
  void setCurrentName(const QString& name);
};

}  // namespace strandelia
