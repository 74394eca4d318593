#include "platform/qt/preferences_menu.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>

#include "platform/qt/preferences_dialog.h"

namespace tambril::qt {

PreferencesMenu::PreferencesMenu(QMainWindow& window, QAction& item, PreferencesStore store)
    : QObject(&window), window_(window), store_(std::move(store)) {
  PreferencesStore::Loaded loaded = store_.load();
  current_ = loaded.preferences;
  if (!loaded.problem.isEmpty())
    QTimer::singleShot(0, this, [this, problem = loaded.problem] { tell(problem); });
  connect(&item, &QAction::triggered, this, &PreferencesMenu::choose);
}

void PreferencesMenu::choose() {
  // A server that does not answer holds the dialog back no longer than this.
  PreferencesDialog dialog(current_, &window_, pulse::listSinks(std::chrono::milliseconds(300)));
  if (dialog.exec() != QDialog::Accepted) return;
  // Kept for this run even when the file cannot take it.
  current_ = dialog.chosen();
  const QString problem = store_.save(current_);
  if (!problem.isEmpty()) tell(problem + QStringLiteral("この設定はプログラムを終えるまで有効です。"));
}

void PreferencesMenu::tell(const QString& problem) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("設定"), problem, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("PreferencesProblem"));
  box.exec();
}

}  // namespace tambril::qt
