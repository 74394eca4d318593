// Plays a text through the trainer's real audio output, without a window, joining the characters
// the way the practice core does: one character's notes, start, sleep in the event loop until the
// count drops to 0, then the next character.
//
//   play_text [--tempo N] [--tone N] [--language 1|2] [--block-gui] [--schedule FILE]
//             [--runs N] [--between MS] [--snr DB] TEXT
//
// --block-gui blocks the GUI thread for 200 ms every second, as a busy window would.
// --runs plays the text N times, each its own run (open to close), MS milliseconds apart.
// --snr lays noise at that signal-to-noise ratio over each run, as the settings dialog does.
// --schedule writes the notes as the output scheduled them: "value startFrame endFrame" a line.
// PLAY_TEXT_OPEN_WAIT_MS in the environment gives the server that long for the first stream (a
// sanitizer's slower build), in place of the trainer's wait.
// Exits 0 once the whole text has been handed to the output and the buffered sound has played.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "morse/code_table.h"
#include "morse/timing.h"
#include "platform/qt/audio_output.h"
#include "schedule_recorder.h"

namespace {

using namespace std::chrono_literals;
using tambril::morse::SoundService;

struct Options {
  int tempo = tambril::morse::kDefaultTempo;
  int tone = tambril::morse::kDefaultToneNote;
  tambril::morse::Language language = tambril::morse::kEuropean;
  bool blockGui = false;
  int runs = 1;
  int betweenMs = 0;
  std::string schedulePath;
  std::string text;
  tambril::morse::RunSound runSound;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--tempo") && hasValue) o.tempo = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--tone") && hasValue) o.tone = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--language") && hasValue) o.language = static_cast<tambril::morse::Language>(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--block-gui")) o.blockGui = true;
    else if (!std::strcmp(argv[i], "--schedule") && hasValue) o.schedulePath = argv[++i];
    else if (!std::strcmp(argv[i], "--runs") && hasValue) o.runs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--between") && hasValue) o.betweenMs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--snr") && hasValue) o.runSound.band.snrDb = std::atof(argv[++i]);
    else if (argv[i][0] != '-' && o.text.empty()) o.text = argv[i];
    else return false;
  }
  return !o.text.empty() && o.runs > 0 && o.betweenMs >= 0;
}

// Sleeps in the event loop, as the trainer's waits do.
void waitInEventLoop(std::chrono::nanoseconds span) {
  QEventLoop loop;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(span, 1ns));
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void playCharacter(SoundService& sound, const Options& o, char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const auto& note : tambril::morse::notesFor(std::string(1, c), o.language, o.tone))
    sound.setVoiceNote(1, note.value, note.length, 1);
  sound.startSound();
  for (auto left = sound.notesLeft(1); left.count() > 0; left = sound.notesLeft(1))
    waitInEventLoop(left.untilChange());
  sound.stopSound();
}

bool writeSchedule(const tambril::morse::testing::ScheduleRecorder& record, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  for (const auto& note : record.schedule())
    std::fprintf(f, "%d %lld %lld\n", note.value, static_cast<long long>(note.startFrame),
                 static_cast<long long>(note.endFrame));
  return std::fclose(f) == 0;
}

int play(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: play_text [--tempo N] [--tone N] [--language 1|2] [--block-gui] "
                         "[--schedule FILE] [--runs N] [--between MS] [--snr DB] TEXT\n");
    return 2;
  }

  // Declared first, so the output's threads have ended before the record goes.
  std::optional<tambril::morse::testing::ScheduleRecorder> record;
  tambril::qt::OutputTiming timing;
  if (const char* wait = std::getenv("PLAY_TEXT_OPEN_WAIT_MS")) timing.openWait = std::chrono::milliseconds(std::atoi(wait));
  const auto output = std::make_unique<tambril::qt::AudioOutput>(tambril::qt::serverStreams(), timing);
  QTimer busyWindow;
  if (o.blockGui) {
    QObject::connect(&busyWindow, &QTimer::timeout, [] { std::this_thread::sleep_for(200ms); });
    busyWindow.start(1000);
  }

  // The output itself is the sound service, as in the trainer: it uncorks the stream on open.
  SoundService& sound = *output;
  if (!o.schedulePath.empty()) record.emplace(output->sound());
  for (int run = 0; run < o.runs; ++run) {
    if (run > 0) waitInEventLoop(std::chrono::milliseconds(o.betweenMs));
    sound.setRunSound(o.runSound);
    sound.openSound();
    sound.setVoiceAccent(1, o.tempo, 255, 1, 200);
    for (char c : o.text) playCharacter(sound, o, c);
    sound.closeSound();
  }

  // The count drops before the final silence has played, and the device buffers about 100 ms:
  // let both reach the speaker before the stream closes.
  waitInEventLoop(tambril::morse::VoiceService::kLookahead + 300ms);
  return o.schedulePath.empty() || writeSchedule(*record, o.schedulePath) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return play(argc, argv); }
