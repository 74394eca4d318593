#pragma once
// The trainer's sound output, opened once at start-up and kept running (silent when idle): the
// voice service rendered into the default sound device through a QAudioSink on its own thread.
// When no device can be opened, or the device fails later, the sound goes on the null output:
// the played position follows the wall clock, so playback keeps its timing and never stalls.
//
// Threads: create, use sound() and destroy on the GUI thread (the core's thread).

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <memory>

#include "morse/voice_service.h"

namespace tambril::qt {

class AudioSinkThread;

// The core's sound service: the voice service, with the stream corked while the sound is closed
// and has played out, so that an idle trainer uses no CPU.
class AudioOutput final : public QObject, public morse::SoundService {
 public:
  AudioOutput();
  ~AudioOutput() override;

  // The voice service behind the sound, for players that keep the stream running.
  morse::VoiceService& sound() { return voice_; }

  void openSound() override;
  void closeSound() override;
  void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) override {
    voice_.setVoiceAccent(voice, tempo, volume, mode, pitch);
  }
  void setVoiceNote(int voice, int value, int length, int dots) override {
    voice_.setVoiceNote(voice, value, length, dots);
  }
  void setVoiceRest(int voice, std::chrono::milliseconds length) override { voice_.setVoiceRest(voice, length); }
  void startSound() override { voice_.startSound(); }
  morse::NotesLeft notesLeft(int voice) override { return voice_.notesLeft(voice); }
  void stopSound() override { voice_.stopSound(); }
  // Through the stream, uncorked for it; false on the null output.
  bool beep() override;

 private:
  void fallBack(const char* reason);
  void suspendWhenPlayedOut();

  const QAudioDevice device_;
  const QAudioFormat format_;
  morse::VoiceService voice_;
  std::unique_ptr<AudioSinkThread> sinkThread_;  // stopped before voice_ goes
  bool onClock_ = false;
  bool open_ = false;  // between openSound and closeSound
  QTimer idle_;  // corks the stream once the closed sound has played out
};

// Opens the output for the trainer; needs the Q(Core|Gui)Application to exist.
std::unique_ptr<AudioOutput> startAudioOutput();

// Ends the program, flushing stdio but skipping every destructor still due: Qt 6.4's PulseAudio
// engine drops its server connection at exit without holding its lock, and a server event that
// arrives meanwhile (closing our stream sends some) aborts the program. Call it last, when
// nothing is left to save; the system takes back whatever is still open.
[[noreturn]] void exitAfterAudio(int status);

}  // namespace tambril::qt
