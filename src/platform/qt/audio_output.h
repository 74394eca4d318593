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
#include <memory>

#include "morse/voice_service.h"

namespace tambril::qt {

class AudioSinkThread;

class AudioOutput final : public QObject {
 public:
  AudioOutput();
  ~AudioOutput() override;

  // The voice service behind the sound; the core takes it as its morse::SoundService.
  morse::VoiceService& sound() { return voice_; }

 private:
  void fallBack(const char* reason);

  const QAudioDevice device_;
  const QAudioFormat format_;
  morse::VoiceService voice_;
  std::unique_ptr<AudioSinkThread> sinkThread_;  // stopped before voice_ goes
  bool onClock_ = false;
};

// Opens the output for the trainer; needs the Q(Core|Gui)Application to exist.
std::unique_ptr<AudioOutput> startAudioOutput();

// Ends the program, flushing stdio but skipping every destructor still due: Qt 6.4's PulseAudio
// engine drops its server connection at exit without holding its lock, and a server event that
// arrives meanwhile (closing our stream sends some) aborts the program. Call it last, when
// nothing is left to save; the system takes back whatever is still open.
[[noreturn]] void exitAfterAudio(int status);

}  // namespace tambril::qt
