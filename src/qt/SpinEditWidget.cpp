#include "qt/SpinEditWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/HandlerQueue.h"
#include "viewer/Viewer.h"

namespace strandelia {
namespace {

constexpr int kDesignWidth = 75;
constexpr int kArrowWidth = 16;
// The line edit's frame and text margins on both sides.
constexpr int kTextMargins = 10;

// Only characters that would go into the text are checked; Delete and the keys without text
// (arrows, Home, End) edit as usual.
bool AcceptsTypedText(const QString& text) {
  for (const QChar character : text) {
    const char16_t code = character.unicode();
    if (code == 0x7F) continue;
    if (code > 0x7F || !SpinEdit::AcceptsKey(static_cast<char>(code))) return false;
  }
  return true;
}

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedWidth(kArrowWidth);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  return button;
}

}  // namespace

SpinEditWidget::SpinEditWidget(Viewer& viewer, SpinEdit& model, HandlerQueue& handlers,
                               QWidget* parent)
    : QWidget(parent),
      fViewer(viewer),
      fModel(model),
      fHandlers(handlers),
      fEdit(new QLineEdit(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(fEdit, 1);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  QToolButton* up = ArrowButton(Qt::UpArrow, this);
  QToolButton* down = ArrowButton(Qt::DownArrow, this);
  arrows->addWidget(up);
  arrows->addWidget(down);
  row->addLayout(arrows);
  setFixedHeight(fEdit->sizeHint().height());
  // The design width, grown when the toolkit's font needs more room for nine digits.
  const int digits = fEdit->fontMetrics().horizontalAdvance(QString(9, '0'));
  setFixedWidth(std::max(kDesignWidth, digits + kArrowWidth + kTextMargins));

  fEdit->setText(QString::fromStdString(fModel.Text()));
  fEdit->installEventFilter(this);
  connect(fEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    dispatch([text](SpinEdit& edit) { edit.SetText(text.toStdString()); });
  });
  connect(up, &QToolButton::clicked, this, [this] { dispatch(&SpinEdit::StepUp); });
  connect(down, &QToolButton::clicked, this, [this] { dispatch(&SpinEdit::StepDown); });
}

void SpinEditWidget::syncFromModel() {
  const QString text = QString::fromStdString(fModel.Text());
  // Rewriting an equal text would move the cursor while the user types.
  if (fEdit->text() != text) fEdit->setText(text);
}

void SpinEditWidget::dispatch(const std::function<void(SpinEdit&)>& action) {
  fViewer.Run([this, &action] { action(fModel); });
}

bool SpinEditWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fEdit) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      dispatch(key->key() == Qt::Key_Up ? &SpinEdit::StepUp : &SpinEdit::StepDown);
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter does what leaving the field does; the next number typed replaces this one.
      fHandlers.post(this, [this] {
        dispatch(&SpinEdit::Leave);
        fEdit->selectAll();
      });
      return true;
    }
    if (!AcceptsTypedText(key->text())) {
      QApplication::beep();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // Focus that leaves for a menu or another window has not left the field for another control.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      // The redraw may show a box, which must not open while the focus is changing hands.
      fHandlers.post(this, [this] { dispatch(&SpinEdit::Leave); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace strandelia
