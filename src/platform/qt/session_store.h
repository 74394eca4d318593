#pragma once
// The kept session in a settings file beside the preferences (never in para.ini):
// $XDG_CONFIG_HOME/tambril/session.conf. A missing file keeps nothing; a file that cannot be read
// or holds a value that is no number keeps what it can and tells why.

#include <QString>

#include "app/session.h"

namespace tambril::qt {

class SessionStore final : public SessionKeeper {
 public:
  static QString defaultPath();
  explicit SessionStore(QString path = defaultPath());

  Loaded load() override;
  bool save(const Session& session) override;

 private:
  QString path_;
};

}  // namespace tambril::qt
