#pragma once

#include <QComboBox>
#include <cstdint>

namespace strandelia {

class Host;

// The colour combo box: a swatch and an identifier for every colour a colour box offers.
class ColorBox : public QComboBox {
 public:
  // System colours get the swatch the host paints them in.
  ColorBox(const Host& host, QWidget* parent);

  // Selects the entry of that colour value; a value no entry has leaves the selection alone.
  void setCurrentValue(uint32_t value);
  uint32_t currentValue() const;
};

}  // namespace strandelia
