#include "platform/qt/window_geometry.h"

#include <QEvent>
#include <QWindow>
#include <optional>

namespace tambril::qt {
namespace {

// Fits the client area to the frame the window has now, each time the frame may have become
// known or changed: when the window is exposed (the window manager has framed it by then),
// moved, resized or restored. Qt itself is not told when the frame arrives.
class OuterGeometryKeeper final : public QObject {
 public:
  OuterGeometryKeeper(QWidget& window, const layout::WindowDesc& desc, QSize leastClient)
      : QObject(&window), window_(window), outer_(desc.x, desc.y, desc.width, desc.height), least_(leastClient) {
    window.installEventFilter(this);
    window.move(outer_.topLeft());
    askSize(QSize(desc.width - 2 * kNominalBorder, desc.height - 2 * kNominalBorder - kNominalCaption));
  }

  void setExtraHeight(int pixels) {
    const bool kept = window_.size() == askedSize_;
    const int change = pixels - extra_;
    extra_ = pixels;
    if (kept) askSize(askedSize_ + QSize(0, change));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        // Not framed yet: the first exposure comes once it is.
        if (QWindow* handle = window_.windowHandle(); handle && handle != watchedHandle_) {
          handle->installEventFilter(this);
          watchedHandle_ = handle;
        }
        break;
      case QEvent::Expose:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        if (watched == &window_ || event->type() == QEvent::Expose) fit();
        break;
      default: break;
    }
    return false;
  }

 private:
  void askSize(QSize client) {
    askedSize_ = client.expandedTo(least_);
    window_.resize(askedSize_);
  }

  void fit() {
    const bool restored = !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (!restored || !window_.isVisible()) return;
    const QRect client = window_.geometry(), frame = window_.frameGeometry();
    // A size the user gave the window is theirs; so is any size while it is being restored.
    if (client.size() != askedSize_) return;
    const QSize wanted = (outer_.size() + QSize(0, extra_) - (frame.size() - client.size())).expandedTo(least_);
    if (wanted != askedSize_) askSize(wanted);
    // Likewise a place the user gave it.
    if (!placedClient_ || client.topLeft() == *placedClient_) {
      placedClient_ = client.topLeft() + (outer_.topLeft() - frame.topLeft());
      if (frame.topLeft() != outer_.topLeft()) window_.move(outer_.topLeft());
    }
  }

  QWidget& window_;
  const QRect outer_;
  const QSize least_;
  QSize askedSize_;
  int extra_ = 0;
  std::optional<QPoint> placedClient_;  // where the client area went when the frame was placed
  QWindow* watchedHandle_ = nullptr;
};

}  // namespace

void setRestoredGeometry(QWidget& window, const layout::WindowDesc& desc, QSize leastClient) {
  new OuterGeometryKeeper(window, desc, leastClient);
}

void setRestoredExtraHeight(QWidget& window, int pixels) {
  // The keeper has no meta-object of its own, so findChild<OuterGeometryKeeper*> would take any child.
  for (QObject* child : window.children())
    if (auto* keeper = dynamic_cast<OuterGeometryKeeper*>(child)) return keeper->setExtraHeight(pixels);
}

}  // namespace tambril::qt
