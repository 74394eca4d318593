/*
 * Keeps a one-line label over the lower edge of the display. Each show() fits it anew to the
 * display's current font and size, so a resize takes effect at the next call.
 */
#include "platform/qt/copy_line.h"

#include <QFontMetrics>

namespace tambril::qt {

CopyLine::CopyLine(QWidget& display) : display_(display), label_(new QLabel(&display)) {
  label_->setObjectName("CopyLine");
  label_->setTextFormat(Qt::PlainText);
  label_->setStyleSheet("QLabel { background: #ffffe0; color: black; border-top: 1px solid gray; padding: 1px 4px; }");
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
}

void CopyLine::show(const std::optional<QString>& typed) {
  // The display owns the label; the QPointer turns null once it is deleted.
  if (!label_) return;
  if (!typed) {
    label_->hide();
    return;
  }
  QFont font = display_.font();
  // Half the display's size, but at least 12 points: 48 gives 24, and 20 gives 12.
  font.setPointSize(std::max(12, font.pointSize() / 2));
  label_->setFont(font);
  // The end of a long copy stays in view: the line is elided at its start.
  const QString caption = QStringLiteral("写し: ");
  const int room = display_.width() - QFontMetrics(font).horizontalAdvance(caption) - 12;
  label_->setText(caption + QFontMetrics(font).elidedText(*typed, Qt::ElideLeft, std::max(room, 0)));
  const int height = QFontMetrics(font).height() + 4;
  label_->setGeometry(0, display_.height() - height, display_.width(), height);
  label_->raise();
  label_->show();
}

}  // namespace tambril::qt
