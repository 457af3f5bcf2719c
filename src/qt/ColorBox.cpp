/*
 * Fills a combo box with the colour choices, each shown as a 12-pixel swatch with its name and
 * carrying its packed value as item data; the value is looked up again by that data.
 */
#include "qt/ColorBox.h"

#include <QPixmap>

#include "tracks/Colours.h"
#include "ui/Host.h"

namespace strandelia {
namespace {

constexpr int kSwatchSize = 12;

QColor ScreenColour(const Host& host, ColorValue value) {
  // A top byte of 0xFF names a system colour by its low byte. Other values hold red in the low
  // byte, then green, then blue: 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
  if ((value >> 24) == 0xFF)
    return QColor::fromRgb(host.SystemColour(static_cast<int>(value & 0xFF)));
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QIcon Swatch(const QColor& colour) {
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

}  // namespace

ColorBox::ColorBox(const Host& host, QWidget* parent) : QComboBox(parent) {
  for (const NamedColour& colour : ColourBoxChoices()) {
    addItem(Swatch(ScreenColour(host, colour.value)), colour.name,
            QVariant::fromValue(colour.value));
  }
}

void ColorBox::setCurrentValue(uint32_t value) {
  // Matches the uint32_t stored as item data; -1 means no entry has it.
  const int index = findData(QVariant::fromValue(value));
  if (index >= 0) setCurrentIndex(index);
}

uint32_t ColorBox::currentValue() const {
  return currentData().value<uint32_t>();
}

}  // namespace strandelia
