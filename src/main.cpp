// The trainer: the Qt host around the practice core.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/trainer.h"
#include "platform/qt/audio_output.h"
#include "platform/qt/japanese_translation.h"
#include "platform/qt/preferences_menu.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/startup_options.h"

int main(int argc, char** argv) {
  // As given: QApplication takes its own options out of argv.
  const std::vector<char*> arguments(argv, argv + argc + 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tambril"));
  tambril::qt::installJapaneseTranslation(app);

  const tambril::qt::ParsedOptions parsed = tambril::qt::parseOptions(
      QCoreApplication::arguments(), qEnvironmentVariable("TAMBRIL_SEED"), QCoreApplication::applicationDirPath());
  if (!parsed.error.isEmpty()) {
    std::fprintf(stderr, "tambril: %s\nusage: tambril [--seed N]\n", qPrintable(parsed.error));
    return 2;
  }

  tambril::qt::QtHost host;
  tambril::qt::MainWindow& window = host.mainWindow();
  tambril::qt::fitToScreen(window, arguments.data());
  tambril::qt::PreferencesMenu preferences(window, *window.menuEntry(tambril::layout::kSettingsItem));
  tambril::Options options = parsed.options;
  options.preferences = [&preferences] { return preferences.current(); };
  // The sound device, or the wall clock without one: opened once, kept running until the end.
  const auto audio = tambril::qt::startAudioOutput();
  host.soundBeepsOn(*audio);
  tambril::qt::exitAfterAudio(tambril::Trainer(host, *audio, options).run());
}
