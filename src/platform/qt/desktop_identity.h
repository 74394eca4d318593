#pragma once
// The names and the icon by which the desktop knows the running program: a task bar shows the
// icon and matches the window to its launcher through the desktop file's name.

#include <QApplication>

namespace tambril::qt {

inline constexpr const char* kDesktopFileName = "org.tambril.Tambril";

// After the application is made, before the first window. The icons come from the program's own
// resources, so the window has one also when it runs from the build tree.
void setDesktopIdentity(QApplication& app);

}  // namespace tambril::qt
