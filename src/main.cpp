// The trainer: the Qt host around the practice core.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/material_export.h"
#include "app/practice_export.h"
#include "app/store_progress_log.h"
#include "app/trainer.h"
#include "platform/qt/application_start.h"
#include "platform/qt/audio_output.h"
#include "platform/qt/audio_save.h"
#include "platform/qt/desktop_identity.h"
#include "platform/qt/japanese_translation.h"
#include "platform/qt/preferences_menu.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/session_store.h"
#include "platform/qt/sound_note.h"
#include "platform/qt/speed_box.h"
#include "platform/qt/startup_options.h"
#include "platform/qt/statistics_menu.h"

namespace {

constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  // Read before the application starts: the help and the version need no display.
  tambril::qt::ParsedOptions parsed =
      tambril::qt::parseOptions(tambril::qt::argumentsOf(argc, argv), qEnvironmentVariable("TAMBRIL_SEED"));
  if (!parsed.error.isEmpty()) {
    std::fprintf(stderr, "tambril: %s\n%s", qPrintable(parsed.error), qPrintable(tambril::qt::usageText()));
    return kUsageStatus;
  }
  if (parsed.action != tambril::qt::StartAction::Run) {
    const QString shown =
        parsed.action == tambril::qt::StartAction::ShowHelp ? tambril::qt::usageText() : tambril::qt::versionText();
    // Output that could not be written (a full disk) is a failure, not a silent success.
    const bool written = std::fputs(qPrintable(shown), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
  }

  // As given: QApplication takes its own options out of argv, and a restart needs them all.
  const std::vector<char*> arguments(argv, argv + argc + 1);
  const std::unique_ptr<QApplication> app = tambril::qt::startApplication(argc, argv);
  tambril::qt::setDesktopIdentity(*app);
  tambril::qt::installJapaneseTranslation(*app);
  parsed.options.programDir = QCoreApplication::applicationDirPath().toStdString();

  tambril::qt::QtHost host;
  tambril::qt::MainWindow& window = host.mainWindow();
  tambril::qt::fitToScreen(window, arguments.data());
  tambril::qt::PreferencesMenu preferences(window, *window.menuEntry(tambril::layout::kSettingsItem));
  tambril::Options options = parsed.options;
  tambril::qt::SessionStore session;
  options.sessionKeeper = &session;
  // The sound device, or the wall clock without one: opened once, kept running until the end.
  const auto audio = tambril::qt::startAudioOutput();
  audio->followOutputDevice(preferences.current().outputDevice);
  host.soundBeepsOn(*audio);
  tambril::qt::SoundNote& note = tambril::qt::showSoundNotes(window.clientArea(), *audio);
  options.sampleRate = audio->sound().sampleRate();
  // The learner's answers: without a usable file the trainer goes on and says so once.
  // A store that refuses writes for a while is told in the note line; the answers wait for it.
  tambril::StoreProgressLog progressLog(
      tambril::progress::Store::defaultPath(),
      [&window](const std::string& problem) { tambril::qt::tellProgressProblem(window, problem); },
      tambril::qt::progressNotes(note));
  options.progress = &progressLog;
  tambril::Trainer trainer(host, *audio, options, preferences.current());
  tambril::qt::setSpeedBoxScale([&preferences] {
    return tambril::morse::SpeedScale{preferences.current().speedInWpm, preferences.current().wideSpeedRange};
  });
  tambril::qt::StatisticsMenu statistics(window, *window.menuEntry(tambril::layout::kStatisticsItem), progressLog,
                                         [&trainer] { return trainer.core().s.language; },
                                         [&preferences] { return preferences.current().speedInWpm; });
  tambril::qt::AudioSaveMenu saveAudio(window, *window.menuEntry(tambril::layout::kSaveAudioItem),
                                       [&trainer](int count) { return tambril::makePracticeExport(trainer.core(), count); },
                                       [&trainer](int practice, int count) {
                                         return tambril::makeMaterialExport(
                                             trainer.core(), static_cast<tambril::MaterialPractice>(practice), count);
                                       });
  return trainer.run();
}
