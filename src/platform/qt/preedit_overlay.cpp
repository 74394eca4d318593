#include "platform/qt/preedit_overlay.h"

#include <algorithm>

namespace tambril::qt {

PreeditOverlay::PreeditOverlay(QWidget& window) : window_(window), label_(new QLabel(&window)) {
  label_->setObjectName("InputMethodPreedit");
  // Underlined on a light ground, as unfinished text is shown in edit boxes.
  label_->setStyleSheet("QLabel { background: #ffffe0; color: black; border: 1px solid gray;"
                        " text-decoration: underline; padding: 1px 3px; }");
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
}

void PreeditOverlay::show(QWidget& at, const QString& text) {
  if (!label_) return;
  if (text.isEmpty()) {
    label_->hide();
    return;
  }
  label_->setFont(at.font());
  label_->setText(text);
  label_->adjustSize();
  const QPoint edge = at.mapTo(&window_, QPoint(0, at.height() - 1));
  const int x = std::clamp(edge.x(), 0, std::max(0, window_.width() - label_->width()));
  const int y = std::clamp(edge.y(), 0, std::max(0, window_.height() - label_->height()));
  label_->move(x, y);
  label_->raise();
  label_->show();
}

}  // namespace tambril::qt
