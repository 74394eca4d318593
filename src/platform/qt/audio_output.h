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
// the other starts, which is also what hands the voice over between the threads. The GUI thread
// reads the stream's state, suspension and cut without a lock; it takes the stream's lock only to
// cork or uncork it and when a cut has been handled.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "morse/null_output.h"
#include "morse/voice_service.h"
#include "platform/qt/device_stream.h"
#include "platform/qt/stream_wake.h"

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

// What plays the voice.
enum class SoundDevice {
  Waiting,  // the null output, while the first stream is tried; nothing told yet
  Silent,   // the null output, told as silent; a new stream is tried every so often
  Stream,   // the stream
};

// How long the output gives the server for each step; the trainer's are the defaults.
struct OutputTiming {
  // A server that has not given the first stream within this is told as not answering.
  std::chrono::milliseconds openWait{400};
  // A run that starts while a stream is being tried waits for it at most until the stream has
  // been tried this long: a server that answers does so within it, and a wedged one costs a run
  // no more.
  std::chrono::milliseconds runWait{100};
  // How long the stream goes on after the last note, so that a closely following run does not
  // pay for uncorking it.
  std::chrono::milliseconds idleAfter{500};
  // A stream that should be playing but was asked for nothing this long is taken as lost.
  std::chrono::milliseconds stallLimit{1000};
  // While on the null output, a new stream is tried this often; one still connecting when the
  // next try is due is given up (the server took it but does not answer).
  std::chrono::milliseconds retryEvery{2000};
};

class AudioOutput final : public QObject, public morse::SoundService {
 public:
  explicit AudioOutput(StreamMaker streams = serverStreams(), OutputTiming timing = {});
  ~AudioOutput() override;

  // The voice service behind the sound, for players that keep the stream running.
  morse::VoiceService& sound() { return voice_; }
  SoundDevice device() const { return device_; }
  // Called with every change of status; at once with NoServer when there was no server.
  void setStatusListener(std::function<void(SoundStatus)> listener);
  // The output the streams are opened on, read again as each run opens: the settings' choice
  // (empty for the server's default), which must outlive the output.
  void followOutputDevice(const std::string& chosen);

  void setRunSound(const morse::RunSound& sound) override { voice_.setRunSound(sound); }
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
  // The stream's, as the server reports it; zero on the null output.
  std::chrono::nanoseconds outputLatency() override;

 private:
  using Clock = std::chrono::steady_clock;

  // A stream on the output chosen now; it plays silence until it is taken (goLive).
  std::unique_ptr<DeviceStream> connect();
  void check();
  void followDevice();
  void fallBack(const std::string& reason);
  void goSilent(const std::string& reason);
  void tryStream();
  void takeTrial(bool betweenRuns);
  void setCorked(bool corked);
  void suspendWhenPlayedOut();
  void tell(SoundStatus status);

  morse::VoiceService voice_;
  const StreamMaker streams_;
  const OutputTiming timing_;
  SoundDevice device_ = SoundDevice::Waiting;
  std::unique_ptr<DeviceStream> stream_;      // the stream playing the voice (Stream only)
  std::unique_ptr<DeviceStream> trial_;       // a new stream being tried, silent (Waiting, Silent)
  std::unique_ptr<morse::NullOutput> null_;   // renders the voice (Waiting, Silent)
  Clock::time_point trialSince_;
  bool open_ = false;     // between openSound and closeSound
  bool corked_ = false;   // the stream is corked while idle
  bool paused_ = false;   // the user was told of a suspended sink
  bool playedBefore_ = false;
  std::function<void(SoundStatus)> listener_;
  const std::string* chosen_ = nullptr;
  std::string wanted_;      // the output of the settings
  std::string outputName_;  // the one streams are opened on: the wanted one, or the default once it was missing
  std::optional<SoundStatus> untold_;  // a status from before the listener was set
  StreamWake wake_;  // the streams' changes, checked on this thread
  QTimer idle_;   // corks the stream once the closed sound has played out
  QTimer retry_;  // tries a new stream while on the null output
};

// Opens the output for the trainer; needs the Q(Core|Gui)Application to exist.
std::unique_ptr<AudioOutput> startAudioOutput();

}  // namespace tambril::qt
