/*
 * Shows the form's map bitmap and a vertical scroll bar that mirrors fForm.fMap.VScrollBar.
 * syncFromModel copies the model's state to the widget, while user scrolling and resizing write
 * back to the form and run its handlers inside fForm.Run.
 */
#include "ui/qt/MapPanel.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include "fMain.h"

namespace strandelia {

MapPanel::MapPanel(TForm1& form, QWidget* parent)
    : QWidget(parent), fForm(form), fScrollBar(new QScrollBar(Qt::Vertical, this)) {
  // The widget paints every pixel itself, starting with a white fill, so Qt need not clear it
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fScrollBar->hide();
  connect(fScrollBar, &QScrollBar::valueChanged, this, &MapPanel::scrollBarMoved);
}

void MapPanel::syncFromModel() {
  const ScrollBarState& state = fForm.fMap.VScrollBar;
  {
    // Only the user's moves are events for the form.
    const QSignalBlocker blocker(fScrollBar);
    // Without the blocker these setters would reach scrollBarMoved and run VScrollBarChange for a
    // change the form made itself.
    fScrollBar->setRange(state.min, state.max);
    fScrollBar->setPageStep(state.largeChange);
    fScrollBar->setSingleStep(state.smallChange);
    fScrollBar->setValue(state.position);
  }
  fScrollBar->setVisible(state.visible);
  const Rect& image = fForm.fMap.Image;
  // Repaints only when the image rectangle has moved or changed size.
  if (image.left != fShownImage.left || image.top != fShownImage.top ||
      image.width != fShownImage.width || image.height != fShownImage.height) {
    fShownImage = image;
    update();
  }
}

void MapPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const Bitmap& picture = fForm.Picture();
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  // The bitmap's pixels are already 0xFFRRGGBB, so the image only wraps them.
  const QImage image(reinterpret_cast<const uchar*>(picture.Data()), picture.Width(),
                     picture.Height(), picture.BytesPerLine(), QImage::Format_RGB32);
  painter.drawImage(QPoint(fForm.fMap.Image.left, fForm.fMap.Image.top), image);
}

void MapPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fScrollBar->setGeometry(width() - ScrollBarState::kWidth, 0, ScrollBarState::kWidth, height());
  fForm.SetPanelClientSize(width(), height());
  // The form learns the new size before its resize handler runs.
  fForm.Run([this] { fForm.panScrollResize(); });
}

void MapPanel::scrollBarMoved(int position) {
  fForm.fMap.VScrollBar.position = position;
  fForm.Run([this] { fForm.VScrollBarChange(); });
  update();
}

}  // namespace strandelia
