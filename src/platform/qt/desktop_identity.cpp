/*
 * Sets the application's name, version, desktop file name and window icon; the icon holds several
 * sizes, so Qt can choose a fitting image for each use.
 */
#include "platform/qt/desktop_identity.h"

#include <QIcon>

namespace tambril::qt {

void setDesktopIdentity(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tambril"));
  QApplication::setApplicationVersion(QStringLiteral(TAMBRIL_VERSION));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1/tambril.png").arg(size), QSize(size, size));
  app.setWindowIcon(icon);
}

}  // namespace tambril::qt
