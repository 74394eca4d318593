#pragma once
// The voice-note operations the practice core uses to make sound. One voice (voice 1).
// Called from the core's thread only.

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "morse/band_settings.h"
#include "morse/tone_shape.h"

namespace tambril::morse {

// The notes not yet played, and how long until that number may next change. The constructor
// keeps the wait above zero while notes are left, so a loop that sleeps on it always moves on.
class NotesLeft {
 public:
  static constexpr std::chrono::nanoseconds kShortestWait = std::chrono::microseconds(1);

  NotesLeft() = default;  // nothing left
  // `dropped`: how many notes the last stopSound dropped, once it has taken effect; -1 until
  // then, and where the service cannot tell.
  NotesLeft(int count, std::chrono::nanoseconds untilChange, int dropped = -1)
      : count_(std::max(count, 0)),
        untilChange_(count_ > 0 ? std::max(untilChange, kShortestWait) : untilChange.zero()),
        dropped_(dropped) {}

  int count() const { return count_; }
  int droppedByStop() const { return dropped_; }
  // The same with a wait of at least `shortest` while notes are left.
  NotesLeft waitingAtLeast(std::chrono::nanoseconds shortest) const {
    NotesLeft n = *this;
    if (count_ > 0) n.untilChange_ = std::max(untilChange_, shortest);
    return n;
  }
  // Zero when nothing is left.
  std::chrono::nanoseconds untilChange() const { return untilChange_; }

 private:
  int count_ = 0;
  std::chrono::nanoseconds untilChange_{0};
  int dropped_ = -1;
};

// A length of time as an exact fraction of a second, so that stretched gaps stay on the exact
// note timeline. Milliseconds convert to it.
struct ExactSeconds {
  int64_t num = 0;
  int64_t den = 1;  // above 0
  constexpr ExactSeconds() = default;
  constexpr ExactSeconds(int64_t numerator, int64_t denominator) : num(numerator), den(denominator) {}
  constexpr ExactSeconds(std::chrono::milliseconds length) : num(length.count()), den(1000) {}  // NOLINT(google-explicit-constructor)
  bool operator==(const ExactSeconds&) const = default;
};

// How a run sounds beyond its notes: the shape of its Morse tones and the band laid over it.
struct RunSound {
  ToneShape tone;
  BandSettings band;
  bool operator==(const RunSound&) const = default;
};

class SoundService {
 public:
  virtual ~SoundService() = default;

  // The sound of the runs opened after this, until the next call; the core makes it as each run
  // starts, from the settings as they are then.
  virtual void setRunSound(const RunSound& sound) = 0;

  // Logical open and close: notes are accepted while open, dropped while closed.
  virtual void openSound() = 0;
  virtual void closeSound() = 0;
  // Tempo in quarter notes per minute; governs the notes queued after it.
  virtual void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) = 0;
  // The tempo of voice 1, the one voice, at full volume: what every run sets.
  void setTempo(int tempo) { setVoiceAccent(1, tempo, 255, 1, 200); }
  // Appends one note of 4/length quarter notes, lengthened by half per dot; value 0 is silence,
  // value n sounds at 110 * 2^((n - 1) / 12) Hz.
  virtual void setVoiceNote(int voice, int value, int length, int dots) = 0;
  // Appends a silence of exactly `length`, whatever the tempo.
  virtual void setVoiceRest(int voice, ExactSeconds length) = 0;
  virtual void startSound() = 0;
  // Notes not yet played; 0 once nothing more needs waiting for, so the next notes can be queued
  // to join the last ones seamlessly. Count and wake time come from one reading of the position.
  virtual NotesLeft notesLeft(int voice) = 0;
  int countVoiceNotes(int voice) { return notesLeft(voice).count(); }
  // Drops the notes that have not started.
  virtual void stopSound() = 0;

  // A short signal tone, clearly apart from the Morse tone, after whatever is queued; notes
  // queued later follow it. While the sound is open it waits until the sound is closed, so it
  // never sounds inside or between the characters of a text. False when there is no sound
  // device to carry it (the caller rings the system bell instead).
  virtual bool beep() = 0;

  // How long after the voice's position (the frames handed to the output) a frame is heard: the
  // stream's latency as the sound server reports it; zero where frames are heard as they are
  // made (a file, the null output) or the server does not tell.
  virtual std::chrono::nanoseconds outputLatency() { return {}; }
};

}  // namespace tambril::morse
