#pragma once
// Window places of the layout. The layout gives outer sizes; Qt sizes the client area and the
// window manager adds its frame later, so a nominal frame (4-pixel border, 20-pixel caption)
// is taken off.

#include <QWidget>

#include "ui/window_layout.h"

namespace tambril::qt {

inline constexpr int kNominalBorder = 4;
inline constexpr int kNominalCaption = 20;
inline constexpr int kClientMargin = 12;  // below the lowest control of the restored main window

inline void setRestoredGeometry(QWidget& window, const layout::WindowDesc& desc) {
  window.move(desc.x, desc.y);
  window.resize(desc.width - 2 * kNominalBorder, desc.height - 2 * kNominalBorder - kNominalCaption);
}

}  // namespace tambril::qt
