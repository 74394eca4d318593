/*
 * Shows the help text as a grid of fixed-pitch lines inside a scroll area, with two buttons
 * floating over it. The lines handed to the window go straight to the grid, which stores them and
 * repaints only what is exposed. The close button and Esc both report the button's name through
 * the activated callback and leave the closing to its receiver. The additions button opens its own
 * document directly.
 */
#include "platform/qt/help_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/additions_help.h"
#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_geometry.h"
#include "formats/window_layout.h"

namespace tambril::qt {

// The font is set before it is measured, because the grid's size is columns times the width of M
// by lines times the line spacing. The size does not depend on the text, so the scroll range stays
// the same for a short one.
HelpGrid::HelpGrid(QWidget* parent) : QWidget(parent) {
  setFont(fontFor(layout::kHelpForm.font));
  const QFontMetrics metrics(font());
  resize(layout::kHelpGridColumns * metrics.horizontalAdvance(QLatin1Char('M')),
         layout::kHelpGridLines * metrics.lineSpacing());
}

void HelpGrid::setLines(const QStringList& lines) {
  lines_ = lines.mid(0, layout::kHelpGridLines);
  update();
}

void HelpGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font());
  const int first = std::max(0, event->rect().top() / metrics.lineSpacing());
  const int last = std::min<int>(lines_.size() - 1, event->rect().bottom() / metrics.lineSpacing());
  for (int i = first; i <= last; ++i) painter.drawText(0, i * metrics.lineSpacing() + metrics.ascent(), lines_[i]);
}

HelpWindow::HelpWindow(std::function<void(const std::string& name)> activated) : activated_(std::move(activated)) {
  setObjectName(fromUtf8(layout::kHelpForm.name));
  setWindowTitle(fromUtf8(layout::kHelpForm.title));
  QPalette white = palette();
  white.setColor(QPalette::Window, colour(layout::kHelpForm.background));
  setPalette(white);
  setAutoFillBackground(true);

  // Created before the buttons, since later siblings are stacked above earlier ones.
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_ = new HelpGrid(scroll_);
  scroll_->setWidget(grid_);
  scroll_->viewport()->setPalette(white);

  // Above the grid, at its place in the client area whatever is scrolled.
  QWidget* button = createControl(layout::kHelpCloseButton, this);
  connect(static_cast<QAbstractButton*>(button), &QAbstractButton::clicked, this,
          [this] { activated_(std::string(layout::kHelpCloseButton.name)); });
  // The second document, on the additions, beside the button.
  auto* additions = new QPushButton(QStringLiteral("追加機能の説明(&G)"), this);
  additions->setObjectName(QStringLiteral("AdditionsHelpOpen"));
  additions->adjustSize();
  // Leaves a gap of 8 pixels: with the close button at x 400 and a width of 150, this one starts
  // at 242. adjustSize has to come first to give that width.
  additions->setGeometry(button->x() - additions->width() - 8, button->y(), additions->width(), button->height());
  connect(additions, &QPushButton::clicked, this, [this] { showAdditionsHelp(this); });

  setRestoredGeometry(*this, layout::kHelpForm);
}

// No layout manages the scroll area, so it is fitted to the window here.
void HelpWindow::resizeEvent(QResizeEvent*) { scroll_->setGeometry(rect()); }

// Esc closes the window as its button does.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    activated_(std::string(layout::kHelpCloseButton.name));
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tambril::qt
