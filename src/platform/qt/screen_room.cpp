/*
 * Opens windows at the smaller of their size hint and the screen's free area, and wraps pages so
 * that whatever is cut off scrolls.
 */
#include "platform/qt/screen_room.h"

#include <QScreen>
#include <QScrollBar>

namespace tambril::qt {
namespace {

// A window manager's title bar and borders.
constexpr QSize kFrame(16, 48);

class WholePageScrollArea final : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int bar = verticalScrollBar()->sizeHint().width();
    // Room for both bars, so that a bar needed in one direction does not force one in the other.
    return widget()->sizeHint() + QSize(bar, bar);
  }
};

}  // namespace

QSize roomFor(const QWidget& window, QSize wanted) {
  const QScreen* screen = window.screen();
  if (!screen) return wanted;
  // 683 x 512 free gives at most 667 x 464.
  return wanted.boundedTo(screen->availableGeometry().size() - kFrame);
}

QScrollArea* scrolledPage(QWidget* page) {
  auto* area = new WholePageScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

void openWithinScreen(QWidget& window) { window.resize(roomFor(window, window.sizeHint())); }

}  // namespace tambril::qt
