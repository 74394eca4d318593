/*
 * Loads qtbase_ja from Qt's translations directory and installs it; the application owns the
 * translator, which must outlive its use.
 */
#include "platform/qt/japanese_translation.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace tambril::qt {

bool installJapaneseTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace tambril::qt
