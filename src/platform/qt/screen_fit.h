#pragma once
// The fixed layout on a small or highly scaled desktop: the window is moved into the screen's
// free area, and when even that cannot hold it at the desktop's scale factor (1024 x 768 at
// scale 2 gives 512 x 384 logical pixels), the program starts again at the largest factor that
// does, so the layout stays whole.

#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>

namespace tambril::qt {

// Where the window goes so that its frame, of `frame` outer size at `at`, lies in `available`;
// the top left wins when it cannot.
QPoint placeInside(QPoint at, QSize frame, const QRect& available);

// The QT_SCALE_FACTOR at which a frame of `frame` (logical pixels at `currentFactor`) fits in
// `available`; nullopt when it fits already. Never below 1: the layout was made for that.
std::optional<double> fittingScaleFactor(QSize frame, QSize available, double currentFactor);

// Moves `window` into its screen, or starts the program again at a fitting scale factor
// (argv as main got it). Returns when no new start is needed or possible.
void fitToScreen(QWidget& window, char* const* argv);

}  // namespace tambril::qt
