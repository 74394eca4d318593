#include "platform/qt/preedit_overlay.h"

#include <QFontMetrics>
#include <algorithm>

namespace tambril::qt {
namespace {

// The display shows two blanks before the answer (and before the pending romaji).
const QString kBeforeAnswer = QStringLiteral("  ");

}  // namespace

PreeditOverlay::PreeditOverlay(QWidget& window, QWidget& display)
    : window_(window), display_(&display), label_(new QLabel(&window)), note_(new QLabel(&window)) {
  label_->setObjectName("InputMethodPreedit");
  // Underlined on a light ground, as unfinished text is shown in edit boxes.
  label_->setStyleSheet("QLabel { background: #ffffe0; color: black; border: 1px solid gray;"
                        " text-decoration: underline; padding: 0px 1px; }");
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
  note_->setObjectName("InputMethodNote");
  note_->setStyleSheet("QLabel { background: #fff0f0; color: #a00000; border: 1px solid #a00000; padding: 1px 3px; }");
  note_->setWordWrap(true);
  note_->setAttribute(Qt::WA_TransparentForMouseEvents);
  note_->hide();
}

QRect PreeditOverlay::answerCursor() const {
  if (!display_) return QRect(0, window_.height() - 1, 1, 1);
  const QFontMetrics metrics(display_->font());
  const QRect inside = display_->contentsRect();
  const QPoint at(inside.left() + metrics.horizontalAdvance(kBeforeAnswer), inside.top());
  return QRect(display_->mapTo(&window_, at), QSize(1, metrics.height()));
}

void PreeditOverlay::show(const QString& text) {
  if (!label_) return;
  if (text.isEmpty() || !display_) {
    label_->hide();
    return;
  }
  label_->setFont(display_->font());
  label_->setText(text);
  label_->adjustSize();
  // Inside the display: a long composition is moved left rather than drawn past its edge.
  const QRect cursor = answerCursor();
  const QRect area(display_->mapTo(&window_, QPoint(0, 0)), display_->size());
  const int x = std::clamp(cursor.left(), area.left(), std::max(area.left(), area.right() + 1 - label_->width()));
  label_->move(x, cursor.top());
  label_->raise();
  label_->show();
}

void PreeditOverlay::note(const QString& text) {
  if (!note_) return;
  if (text.isEmpty() || !display_) {
    note_->hide();
    return;
  }
  note_->setText(text);
  note_->setFixedWidth(display_->width());
  note_->adjustSize();
  note_->move(display_->mapTo(&window_, QPoint(0, display_->height() + 2)));
  note_->raise();
  note_->show();
}

}  // namespace tambril::qt
