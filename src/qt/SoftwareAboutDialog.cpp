/*
 * Builds a fixed-geometry about box. A sunken panel holds two pictures painted in code at
 * construction, the model's texts at fixed pixel rectangles, and an OK button placed just below
 * the panel. Pressing OK closes the box through the model inside fViewer.Run, and syncFromModel
 * only gives OK the focus.
 */
#include "qt/SoftwareAboutDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cstdint>

#include "qt/MapAboutDialog.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

// Its bottom also places the OK button: 8 + 313 − 1 + 1 = 321.
constexpr QRect kPanel(8, 8, 343, 313);
// Shared by the icon's body and the map sketch's bands.
const QColor kBeige(245, 245, 220);

// A chromosome standing upright, banded, with its waist at the centromere.
QPixmap ChromosomeIcon() {
  // The same size as the label frame it is shown in.
  QPixmap pixmap(75, 97);
  QPainter painter(&pixmap);
  QLinearGradient sky(0, 0, 0, 97);
  sky.setColorAt(0, QColor(250, 252, 255));
  sky.setColorAt(1, QColor(214, 226, 246));
  painter.fillRect(pixmap.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);

  QPainterPath body;
  // The upper and lower arms run from 7.5 to 38.5 and from 42.5 to 89.5. A narrower bar from 30.5
  // to 48.5, centred on the same axis, bridges the gap as the waist. simplified() merges the three
  // into one outline with no inner edges.
  body.addRoundedRect(QRectF(25.5, 7.5, 24, 31), 12, 12);
  body.addRoundedRect(QRectF(25.5, 42.5, 24, 47), 12, 12);
  body.addRect(QRectF(31.5, 30.5, 12, 18));
  body = body.simplified();
  painter.fillPath(body, kBeige);
  painter.save();
  // The bands span x 20 to 56, wider than the body, so the clip cuts them to its outline.
  // restore() drops the clip again before the outline is stroked.
  painter.setClipPath(body);
  struct Band {
    int top;
    int height;
    QColor colour;
  };
  const Band bands[] = {{13, 4, QColor(70, 70, 70)},    {22, 3, QColor(200, 40, 40)},
                        {29, 3, QColor(130, 130, 130)}, {38, 11, QColor(150, 110, 70)},
                        {53, 5, QColor(70, 70, 70)},    {62, 3, QColor(40, 90, 200)},
                        {69, 6, QColor(110, 110, 110)}, {80, 3, QColor(30, 140, 60)}};
  for (const Band& band : bands)
    painter.fillRect(QRect(20, band.top, 36, band.height), band.colour);
  painter.restore();
  painter.setPen(QPen(QColor(90, 70, 40), 1.5));
  // Drawn last, so the outline lies over the band edges.
  painter.drawPath(body);
  return pixmap;
}

// Three chromosome bands of a map with a feature row and a graph row each.
QPixmap MapSketch() {
  constexpr int kRow = 14;
  QPixmap pixmap(320, 97);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  const int lengths[] = {312, 252, 184};
  // A fixed seed makes the sketch look the same every time the box opens.
  uint32_t seed = 20110801;
  const auto next = [&seed](int range) {
    // A linear congruential step. The low 8 bits are dropped before the modulo, and the result
    // lies in 0 to range − 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int c = 0; c < 3; ++c) {
    // Each band is 2 × 14 = 28 rows plus 2 rows of space, so the tops are 6, 36 and 66 and the
    // last band ends at 94, inside 97.
    const int top = 6 + c * 2 * kRow + c * 2;
    painter.fillRect(QRect(4, top, lengths[c], 2 * kRow), kBeige);
    // Features lie 6 to 19 pixels apart and are 1 to 3 pixels wide. About one in five is blue.
    for (int x = 8; x < lengths[c]; x += 6 + next(14)) {
      const QColor colour = next(5) == 0 ? QColor(40, 90, 200) : QColor(200, 40, 40);
      painter.fillRect(QRect(x, top + 3, 1 + next(3), kRow - 5), colour);
    }
    int level = kRow / 2;
    for (int x = 4; x < 4 + lengths[c]; x += 2) {
      // A random walk: each step moves the level by −2 to +2, kept within 2 to 11. The bars rise
      // from the band's bottom.
      level = std::clamp(level + next(5) - 2, 2, kRow - 3);
      painter.fillRect(QRect(x, top + 2 * kRow - level, 2, level), QColor(30, 140, 60));
    }
    // Clears the top two rows of each band across the whole width.
    painter.fillRect(QRect(0, top, 320, 2), Qt::white);
  }
  return pixmap;
}

QLabel* Picture(const QPixmap& pixmap, const QRect& frame, QWidget* parent) {
  // The label belongs to parent. Callers that need not style it ignore the return value.
  auto* label = new QLabel(parent);
  label->setGeometry(frame);
  label->setPixmap(pixmap);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* Text(const QString& text, const QRect& frame, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(frame);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

SoftwareAboutDialog::SoftwareAboutDialog(Viewer& viewer, QWidget* parent)
    : DialogView(viewer, viewer.SoftwareAbout(), parent), fModel(viewer.SoftwareAbout()) {
  MakeAboutBoxWindow(*this, 359, 358);
  auto* panel = new QFrame(this);
  panel->setGeometry(kPanel);
  // Lowered outside, raised inside.
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);

  Picture(ChromosomeIcon(), QRect(8, 8, 75, 97), panel);
  QLabel* product =
      Text(QString::fromStdString(fModel.ProductName()), QRect(96, 16, 238, 22), panel);
  QFont bold = DesignFont("MS Sans Serif", 16);
  bold.setBold(true);
  product->setFont(bold);
  Text(QString::fromStdString(fModel.Version()), QRect(96, 44, 238, 16), panel);
  QLabel* rights = Text(QString::fromStdString(fModel.Copyright()), QRect(96, 66, 224, 32), panel);
  rights->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  rights->setWordWrap(true);

  QStringList comments;
  // The lines are joined with newlines, and word wrap also breaks any line too long for the
  // 248-pixel width.
  for (const std::string& line : fModel.Comments()) comments.append(QString::fromStdString(line));
  QLabel* credits = Text(comments.join('\n'), QRect(88, 104, 248, 98), panel);
  credits->setWordWrap(true);
  QPalette navy = credits->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  credits->setPalette(navy);
  Picture(MapSketch(), QRect(11, 208, 320, 97), panel);

  fOk = AboutBoxOkButton(*this, kPanel.bottom() + 1);
  // The close is made on the model inside fViewer.Run, not by closing the widget here.
  connect(fOk, &QPushButton::clicked, this, [this] { fViewer.Run([this] { fModel.Close(); }); });
}

void SoftwareAboutDialog::syncFromModel() {
  // The texts are set once at construction, so a sync only moves the focus to OK.
  fOk->setFocus();
}

}  // namespace strandelia
