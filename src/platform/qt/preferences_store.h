#pragma once
// The settings dialog's choices in a settings file of their own (never in para.ini):
// $XDG_CONFIG_HOME/tambril/tambril.conf, ~/.config/tambril/tambril.conf without the variable.
// A file that cannot be read or is larger than 64 KiB gives the defaults and a message; a value the file should not hold
// (no number, out of its range) gives that choice's default, the others are read, and a message
// names it. A damaged file is kept as it is, and a copy of it is left beside before the first save
// replaces it.

#include <QString>

#include "app/preferences.h"

namespace tambril::qt {

// A settings file is UTF-8 text; QSettings' reader passes over much that is not.
bool isSettingsText(const QString& path);
// Settings files are small: a larger one is not read at all (a huge file would take seconds).
inline constexpr qint64 kMostSettingsBytes = 64 * 1024;
// Why the file at `path` is not read as settings ("" when it may be): too large, or not text.
// `what` names the file in the message, e.g. "設定ファイル".
QString settingsFileProblem(const QString& path, const QString& what);

class PreferencesStore {
 public:
  static QString defaultPath();
  explicit PreferencesStore(QString path = defaultPath());

  struct Loaded {
    Preferences preferences;
    QString problem;  // empty when the file was good or missing
  };
  Loaded load();
  // Empty when saved, else what went wrong. Writes only the choices changed since the file was
  // read or last saved, so another copy's changes to the others stay.
  QString save(const Preferences& preferences);

  const QString& path() const { return path_; }
  // Where a damaged file is kept before it is replaced.
  QString damagedCopyPath() const { return path_ + QStringLiteral(".damaged"); }

 private:
  QString path_;
  bool damaged_ = false;
  Preferences inFile_;  // as read or last saved
};

}  // namespace tambril::qt
