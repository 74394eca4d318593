#pragma once
// A trainer on the scripted host: a voice-note service rendered up to the host's virtual clock
// that records every note it schedules, a fixed seed for the draws, and a fresh empty current
// directory (para.ini, TMB.DOC, sentence files) that is removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/trainer.h"
#include "morse/voice_service.h"
#include "platform/test/scripted_host.h"
#include "pulled_voice.h"
#include "scoped_current_dir.h"
#include "text/sjis.h"

namespace tambril::testing {

inline constexpr int kTestSampleRate = 48000;
// How early before the end of a character's final silence the service lets the next one queue.
inline constexpr int64_t kLookaheadFrames = kTestSampleRate * morse::VoiceService::kLookahead.count() / 1000;

// Passes every call on to the voice service and notes the ones a schedule cannot show:
// "open", "close", "accent 1 140 255 1 200", "start", "stop", each with the virtual time of the
// call in frames, and the run sound each open took. The notes themselves are in the service's
// schedule.
class SoundCallLog final : public morse::SoundService {
 public:
  SoundCallLog(morse::SoundService& inner, const ScriptedHost& host) : inner_(inner), host_(host) {}
  std::vector<std::string> calls;
  std::vector<int64_t> callFrames;  // one per call
  std::vector<morse::RunSound> openedWith;  // one per "open": the run sound set before it
  void clear() {
    calls.clear();
    callFrames.clear();
    openedWith.clear();
  }

  void setRunSound(const morse::RunSound& sound) override {
    runSound_ = sound;
    inner_.setRunSound(sound);
  }
  void openSound() override {
    note("open");
    openedWith.push_back(runSound_);
    inner_.openSound();
  }
  void closeSound() override {
    note("close");
    inner_.closeSound();
  }
  void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) override {
    note("accent " + std::to_string(voice) + " " + std::to_string(tempo) + " " + std::to_string(volume) + " " +
         std::to_string(mode) + " " + std::to_string(pitch));
    inner_.setVoiceAccent(voice, tempo, volume, mode, pitch);
  }
  void setVoiceNote(int voice, int value, int length, int dots) override {
    inner_.setVoiceNote(voice, value, length, dots);
  }
  void startSound() override {
    note("start");
    inner_.startSound();
  }
  void setVoiceRest(int voice, morse::ExactSeconds length) override {
    note("rest " + std::to_string(length.num) + "/" + std::to_string(length.den));
    inner_.setVoiceRest(voice, length);
  }
  morse::NotesLeft notesLeft(int voice) override { return inner_.notesLeft(voice); }
  void stopSound() override {
    note("stop");
    inner_.stopSound();
  }
  // Beeps are in the service's beep schedule and the host's record.
  bool beep() override { return inner_.beep(); }
  std::chrono::nanoseconds outputLatency() override { return inner_.outputLatency(); }

 private:
  void note(std::string call) {
    calls.push_back(std::move(call));
    callFrames.push_back(host_.elapsedFrames(kTestSampleRate));
  }
  morse::SoundService& inner_;
  const ScriptedHost& host_;
  morse::RunSound runSound_;
};

// Everything a core scenario needs. Declared in this order so that the trainer goes first and
// the directory last.
struct TrainerRig {
  explicit TrainerRig(Options options = {.seed = 1, .programDir = {}})
      : trainer(host, soundCalls, std::move(options), preferences) {
    host.soundBeepsOn(soundCalls);
  }

  ScopedCurrentDir dir;
  // The settings dialog's choices as the trainer sees them; a test sets them before it runs.
  Preferences preferences;
  ScriptedHost host;
  morse::testing::PulledVoice sound{kTestSampleRate, [this] { return host.elapsedFrames(kTestSampleRate); }};
  SoundCallLog soundCalls{sound, host};
  Trainer trainer;
  Core& core = trainer.core();
  State& s = core.s;
  Runtime& rt = core.rt;
};

struct TrainerTest : ::testing::Test, TrainerRig {};

// Types `typed` into the speed box at tempo 140 and applies it (Button3); the beeps it gave.
size_t typeSpeed(TrainerRig& rig, const char* typed);

// Shift-JIS from a UTF-8 literal, for expectations.
inline std::string sj(std::string_view utf8) { return text::sjis(utf8); }

// The tones of a schedule as a listener hears them at one tempo: "." and "-", nothing between
// the elements of a character, " " for a character gap (3 units), " / " for a word gap (7), and
// any other gap as its length in units, "[5]".
inline std::string heardMorse(const std::vector<morse::ScheduledNote>& schedule, int tempo) {
  const double unit = kTestSampleRate * 12.0 / tempo;
  auto units = [unit](int64_t frames) { return std::lround(static_cast<double>(frames) / unit); };
  std::string heard;
  const morse::ScheduledNote* previous = nullptr;
  for (const morse::ScheduledNote& note : schedule) {
    if (note.value == 0) continue;
    if (previous) {
      const long gap = units(note.startFrame - previous->endFrame);
      heard += gap == 1 ? "" : gap == 3 ? " " : gap == 7 ? " / " : "[" + std::to_string(gap) + "]";
    }
    heard += units(note.endFrame - note.startFrame) == 1 ? '.' : '-';
    previous = &note;
  }
  return heard;
}

}  // namespace tambril::testing
