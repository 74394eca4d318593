#pragma once
// The kept session in a settings file beside the preferences (never in para.ini):
// $XDG_CONFIG_HOME/tambril/session.conf. A missing file keeps nothing; a file that cannot be read
// or is larger than 64 KiB keeps nothing and is kept beside as session.conf.damaged when the
// session is saved; a value that is no number or out of its range is refused and named, and the
// others are kept. A save writes only what changed since the file was read, so two copies open at
// once keep each other's changes.

#include <QSettings>
#include <QString>
#include <optional>

#include "app/session.h"

namespace tambril::qt {

class SessionStore final : public SessionKeeper {
 public:
  static QString defaultPath();
  explicit SessionStore(QString path = defaultPath());

  Loaded load() override;
  bool save(const Session& session) override;

 private:
  static void saveFont(QSettings& settings, const std::optional<FontChoice>& font);

  QString path_;
  std::optional<Session> inFile_;  // as read or last saved; none: every value is written
  bool unreadable_ = false;
};

}  // namespace tambril::qt
