#pragma once
// Window places of the layout. The layout gives outer sizes, frame included; Qt sizes the client
// area, and the window manager draws its frame only once the window is shown. So a nominal frame
// (4-pixel border, 20-pixel caption) is taken off first, and the real one as soon as it is known.

#include <QWidget>

#include "formats/window_layout.h"

namespace tambril::qt {

inline constexpr int kNominalBorder = 4;
inline constexpr int kNominalCaption = 20;
inline constexpr int kClientMargin = 12;  // below the lowest control of the restored main window

// Places the restored window and keeps its outer size that of the layout, whatever frame the
// window manager draws, until the user resizes it. The client area stays at least `leastClient`.
void setRestoredGeometry(QWidget& window, const layout::WindowDesc& desc, QSize leastClient = {});

// Makes the restored window that much taller than the layout (0: as the layout), for a note shown
// along its bottom; a size the user gave the window stays theirs.
void setRestoredExtraHeight(QWidget& window, int pixels);

}  // namespace tambril::qt
