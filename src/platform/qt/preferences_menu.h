#pragma once
// The menu item "設定(&T)..." of the main window: it opens the settings dialog and keeps what is
// chosen there, in memory for the core and in the settings file. It is the desktop's own: the
// item reaches no handler of the core, and the dialog can open at any time.

#include <QMainWindow>
#include <QObject>

#include "platform/qt/preferences_store.h"

namespace tambril::qt {

class PreferencesMenu final : public QObject {
 public:
  // Loads the file; a problem with it is told in a box once the window's events run.
  PreferencesMenu(QMainWindow& window, QAction& item, PreferencesStore store = PreferencesStore());

  const Preferences& current() const { return current_; }
  // Opens the dialog; keeps and saves what it gives on OK.
  void choose();

 private:
  void tell(const QString& problem);

  QMainWindow& window_;
  PreferencesStore store_;
  Preferences current_;
};

}  // namespace tambril::qt
