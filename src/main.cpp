// The trainer: the Qt host around the practice core.

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/trainer.h"
#include "platform/qt/audio_output.h"
#include "platform/qt/japanese_translation.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/sound_note.h"
#include "platform/qt/startup_options.h"

int main(int argc, char** argv) {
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
  // The sound device, or the wall clock without one: opened once, kept running until the end.
  const auto audio = tambril::qt::startAudioOutput();
  tambril::qt::showSoundNotes(host.mainWindow().clientArea(), *audio);
  return tambril::Trainer(host, *audio, parsed.options).run();
}
