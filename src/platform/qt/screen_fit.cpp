#include "platform/qt/screen_fit.h"

#include <unistd.h>

#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/qt/window_geometry.h"

namespace tambril::qt {
namespace {

// Set for the new start, so that it never starts again.
constexpr const char* kFittedVariable = "TAMBRIL_SCALE_FITTED";

}  // namespace

QPoint placeInside(QPoint at, QSize frame, const QRect& available) {
  const int x = std::max(available.left(), std::min(at.x(), available.left() + available.width() - frame.width()));
  const int y = std::max(available.top(), std::min(at.y(), available.top() + available.height() - frame.height()));
  return {x, y};
}

std::optional<double> fittingScaleFactor(QSize frame, QSize available, double currentFactor) {
  const double shrink = std::min(double(available.width()) / frame.width(), double(available.height()) / frame.height());
  if (shrink >= 1) return std::nullopt;
  // Rounded down to hundredths, so that it fits however Qt rounds the pixels.
  const double factor = std::floor(currentFactor * shrink * 100) / 100;
  return factor < 1 ? std::nullopt : std::optional<double>(std::max(1.0, factor));
}

void fitToScreen(QWidget& window, char* const* argv) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // The window manager's frame is not known before the window is shown: take the nominal one.
  const QSize frame = window.size() + QSize(2 * kNominalBorder, 2 * kNominalBorder + kNominalCaption);
  window.move(placeInside(window.pos(), frame, available));

  if (qEnvironmentVariableIsSet(kFittedVariable)) return;
  const double current = screen->devicePixelRatio();
  const std::optional<double> fitting = fittingScaleFactor(frame, available.size(), current);
  if (!fitting) return;
  // QT_SCALE_FACTOR multiplies the factor of the desktop.
  bool set = false;
  const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
  const double desktop = current / (set && asked > 0 ? asked : 1.0);
  qputenv("QT_SCALE_FACTOR", QByteArray::number(*fitting / desktop, 'f', 4));
  qputenv(kFittedVariable, "1");
  ::execv("/proc/self/exe", argv);  // returns only when it failed: go on as we are
}

}  // namespace tambril::qt
