#pragma once
// The voice-note operations the practice core uses to make sound. One voice (voice 1).
// Called from the core's thread only.

#include <chrono>

namespace tambril::morse {

class SoundService {
 public:
  virtual ~SoundService() = default;

  // Logical open and close: notes are accepted while open, dropped while closed.
  virtual void openSound() = 0;
  virtual void closeSound() = 0;
  // Tempo in quarter notes per minute; governs the notes queued after it.
  virtual void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) = 0;
  // Appends one note of 4/length quarter notes, lengthened by half per dot; value 0 is silence,
  // value n sounds at 110 * 2^((n - 1) / 12) Hz.
  virtual void setVoiceNote(int voice, int value, int length, int dots) = 0;
  virtual void startSound() = 0;
  // Notes not yet played; 0 once nothing more needs waiting for, so the next notes can be queued
  // to join the last ones seamlessly.
  virtual int countVoiceNotes(int voice) = 0;
  // Drops the notes that have not started.
  virtual void stopSound() = 0;

  // How long until countVoiceNotes() may next change: a hint for sleeping instead of polling.
  // Never zero while the count is above zero, so a wait on it always sleeps.
  virtual std::chrono::nanoseconds untilCountChanges() = 0;
  // How long until the last queued note has ended (zero when it has).
  virtual std::chrono::nanoseconds untilQueueEnds() = 0;
};

}  // namespace tambril::morse
