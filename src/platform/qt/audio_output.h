#pragma once
// The trainer's sound output, opened at start-up and kept running (corked when idle): the voice
// service played through the sound server's stream. Whenever there is no stream (no server, the
// stream was killed, the server went away or stopped answering) the sound goes on the null output,
// which renders the voice at the wall clock's pace, so a run keeps its time and never stalls. A
// new stream is tried in the background (silent) and taken as soon as it is up and no run is
// playing, also right behind a run. The first stream is had the same way: the window never
// waits for the server.
//
// Threads: create, use and destroy on the GUI thread (the core's thread). The voice has one
// renderer at a time, the live stream's thread or the null output's: the one is ended before
// the other starts, which is also what hands the voice over between the threads.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/preferences.h"
#include "morse/null_output.h"
#include "morse/voice_service.h"

namespace tambril::pulse {
class PulseStream;
}

namespace tambril::qt {

// What the user is told about the sound.
enum class SoundStatus {
  NoServer,  // none at start-up: playing silently
  Lost,      // the stream was lost: playing silently
  Paused,    // the sink is suspended: the run waits
  Resumed,   // the suspension ended
  Back,      // a stream again after NoServer or Lost
  DeviceMissing,  // the chosen output is not there: the default plays
};

class AudioOutput final : public QObject, public morse::SoundService {
 public:
  AudioOutput();
  ~AudioOutput() override;

  // The voice service behind the sound, for players that keep the stream running.
  morse::VoiceService& sound() { return voice_; }
  // Called with every change of status; at once with NoServer when there was no server.
  void setStatusListener(std::function<void(SoundStatus)> listener);
  // The settings whose tone shape and band each run takes as it opens, and whose output device
  // the streams are opened on; they must outlive the output. Without them the runs keep the
  // plain tone on the server's default output.
  void followPreferences(const Preferences& preferences);

  void openSound() override;
  void closeSound() override;
  void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) override {
    voice_.setVoiceAccent(voice, tempo, volume, mode, pitch);
  }
  void setVoiceNote(int voice, int value, int length, int dots) override {
    voice_.setVoiceNote(voice, value, length, dots);
  }
  void setVoiceRest(int voice, morse::ExactSeconds length) override { voice_.setVoiceRest(voice, length); }
  void startSound() override;
  morse::NotesLeft notesLeft(int voice) override;
  void stopSound() override { voice_.stopSound(); }
  // Through the stream, uncorked for it; false on the null output.
  bool beep() override;

 private:
  // A stream that is not live plays silence until it is taken (goLive).
  std::unique_ptr<pulse::PulseStream> connect(bool live);
  void check();
  void followDevice();
  void fallBack(const std::string& reason);
  void goSilent(const std::string& reason);
  void tryStream();
  void takeTrial(bool betweenRuns);
  void suspendWhenPlayedOut();
  void tell(SoundStatus status);

  morse::VoiceService voice_;
  std::unique_ptr<pulse::PulseStream> stream_;  // the stream playing the voice, or none
  std::unique_ptr<pulse::PulseStream> trial_;   // a new stream being tried, silent, while on the null output
  std::unique_ptr<morse::NullOutput> null_;     // renders the voice while there is no stream
  std::chrono::steady_clock::time_point trialSince_;
  bool open_ = false;     // between openSound and closeSound
  bool corked_ = false;   // the stream is corked while idle
  bool paused_ = false;   // the user was told of a suspended sink
  bool playedBefore_ = false;
  bool silent_ = false;  // the user was told that the sound plays silently
  std::function<void(SoundStatus)> listener_;
  const Preferences* preferences_ = nullptr;
  std::string wanted_;  // the output device of the settings
  std::string device_;  // the one streams are opened on: the wanted one, or the default once it was missing
  std::optional<SoundStatus> untold_;  // a status from before the listener was set
  QTimer idle_;   // corks the stream once the closed sound has played out
  QTimer retry_;  // tries a new stream while on the null output
};

// Opens the output for the trainer; needs the Q(Core|Gui)Application to exist.
std::unique_ptr<AudioOutput> startAudioOutput();

}  // namespace tambril::qt
