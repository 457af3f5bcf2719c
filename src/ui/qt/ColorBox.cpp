/*
 * Fills a combo box from the fixed colour table, each entry showing a 12-by-12 swatch of its
 * colour beside its identifier, and selects entries by that identifier text.
 */
#include "ui/qt/ColorBox.h"

#include <QPixmap>

namespace strandelia {
namespace {

struct NamedColour {
  const char* name;
  QRgb rgb;
};

// The standard and extended colours, the ones with a fixed RGB value.
constexpr NamedColour kColours[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x800000},     {"clGreen", 0x008000},
    {"clOlive", 0x808000}, {"clNavy", 0x000080},       {"clPurple", 0x800080},
    {"clTeal", 0x008080},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},   {"clLime", 0x00FF00},       {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0},
    {"clCream", 0xFFFBF0}, {"clMedGray", 0xA0A0A4},
};

QIcon Swatch(QRgb rgb) {
  QPixmap pixmap(12, 12);
  pixmap.fill(QColor(rgb));
  return QIcon(pixmap);
}

}  // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
  // Table order becomes index order, so index 0 is clBlack.
  for (const NamedColour& colour : kColours) addItem(Swatch(colour.rgb), colour.name);
}

void ColorBox::setCurrentName(const QString& name) {
  // findText returns -1 for text with no entry, and the current selection then stays.
  const int index = findText(name);
  if (index >= 0) setCurrentIndex(index);
}

}  // namespace strandelia
