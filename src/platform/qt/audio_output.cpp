#include "platform/qt/audio_output.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tambril::qt {
namespace {

using namespace std::chrono_literals;
using pulse::StreamState;

constexpr int kSampleRate = 48000;
// The position moves on only when the server asks for sound, a few dozen times a second: waking
// more often than this to see whether it has would only burn CPU. Far below the lookahead.
constexpr std::chrono::milliseconds kShortestWait{20};

}  // namespace

AudioOutput::AudioOutput(StreamMaker streams, OutputTiming timing)
    : voice_(kSampleRate), streams_(std::move(streams)), timing_(timing), wake_([this] { check(); }) {
  idle_.setSingleShot(true);
  QObject::connect(&idle_, &QTimer::timeout, this, [this] { setCorked(true); });
  QObject::connect(&retry_, &QTimer::timeout, this, [this] { tryStream(); });
  // The window does not wait for the server: the clock plays the voice until the first stream is
  // up, which is taken as soon as it is.
  null_ = std::make_unique<morse::NullOutput>(voice_);
  tryStream();
  QTimer::singleShot(timing_.openWait, this, [this] {
    if (device_ == SoundDevice::Waiting) goSilent("the sound server did not answer");
  });
}

AudioOutput::~AudioOutput() {
  // The streams' threads end before the voice and this object go.
  trial_.reset();
  stream_.reset();
  null_.reset();
}

void AudioOutput::followOutputDevice(const std::string& chosen) {
  chosen_ = &chosen;
  followDevice();
}

void AudioOutput::followDevice() {
  if (!chosen_ || *chosen_ == wanted_) return;
  wanted_ = outputName_ = *chosen_;
  // A stream on the new output is tried; the one there is plays until it is taken.
  if (stream_ || trial_) {
    trial_ = connect();
    trialSince_ = Clock::now();
  }
}

std::unique_ptr<DeviceStream> AudioOutput::connect() {
  return streams_(voice_, outputName_, false, [this] { wake_.notify(); });
}

void AudioOutput::setStatusListener(std::function<void(SoundStatus)> listener) {
  listener_ = std::move(listener);
  if (listener_ && untold_) listener_(*std::exchange(untold_, std::nullopt));
}

void AudioOutput::tell(SoundStatus status) {
  if (listener_) listener_(status);
  else untold_ = status;
}

void AudioOutput::openSound() {
  followDevice();
  // Before the run opens: a stream that is up is taken now, even while the last run's final
  // silence plays out; one that is just being tried is waited for briefly.
  if (trial_) {
    trial_->waitSettled(trialSince_ + timing_.runWait);
    takeTrial(true);
  }
  // After the take, which counts the stream idle: the run must not be corked.
  idle_.stop();
  setCorked(false);
  open_ = true;
  voice_.openSound();
}

void AudioOutput::closeSound() {
  voice_.closeSound();
  open_ = false;
  suspendWhenPlayedOut();
}

void AudioOutput::startSound() {
  voice_.startSound();
  // A key's notes after a pause sound at once, not behind the buffered silence.
  if (device_ == SoundDevice::Stream) stream_->playNow();
}

bool AudioOutput::beep() {
  if (device_ != SoundDevice::Stream) return false;
  voice_.beep();
  // While the sound is open the stream runs and the beep waits for closeSound, which corks it.
  if (!open_) {
    idle_.stop();
    setCorked(false);
    stream_->playNow();
    suspendWhenPlayedOut();
  }
  return true;
}

morse::NotesLeft AudioOutput::notesLeft(int voice) {
  check();
  const morse::NotesLeft left = voice_.notesLeft(voice);
  if (left.count() == 0) return left;
  return left.waitingAtLeast(kShortestWait);
}

std::chrono::nanoseconds AudioOutput::outputLatency() {
  return device_ == SoundDevice::Stream ? stream_->latency() : std::chrono::nanoseconds{};
}

void AudioOutput::setCorked(bool corked) {
  if (device_ != SoundDevice::Stream || corked == corked_) return;
  corked_ = corked;
  stream_->setCorked(corked);
}

void AudioOutput::suspendWhenPlayedOut() {
  if (device_ != SoundDevice::Stream) return;
  idle_.start(std::chrono::ceil<std::chrono::milliseconds>(voice_.untilQueueEnds()) + timing_.idleAfter);
}

// At every wait of the core: reads the stream's state without a lock.
void AudioOutput::check() {
  takeTrial(false);
  if (device_ != SoundDevice::Stream) return;
  if (stream_->state() == StreamState::Lost) {
    fallBack(stream_->failure());
    return;
  }
  if (stream_->takeMovedAway()) {
    // The server moved the stream on to another output when the chosen one went away.
    std::fprintf(stderr, "tambril: the sound output %s went away; playing on the default output\n",
                 stream_->device().c_str());
    tell(SoundStatus::DeviceMissing);
    outputName_.clear();
  }
  if (const std::optional<int64_t> cut = stream_->takeCut()) {
    voice_.replayCut(*cut);
    stream_->cutHandled();
  }
  // A sink suspended while the trainer is idle matters to nobody.
  const bool suspended = stream_->suspended();
  const bool paused = suspended && open_;
  if (paused != paused_) {
    paused_ = paused;
    std::fprintf(stderr, paused ? "tambril: the sound output is suspended; the run waits\n"
                                : "tambril: the sound output plays again\n");
    tell(paused ? SoundStatus::Paused : SoundStatus::Resumed);
  }
  if (!corked_ && !suspended && Clock::now() - stream_->lastRequest() > timing_.stallLimit)
    fallBack("the sound server stopped answering");
}

void AudioOutput::fallBack(const std::string& reason) {
  // The stream's thread has ended before the null output renders on from where it left off.
  stream_.reset();
  null_ = std::make_unique<morse::NullOutput>(voice_);
  idle_.stop();
  if (paused_) {
    paused_ = false;
    tell(SoundStatus::Resumed);
  }
  goSilent(reason);
}

void AudioOutput::goSilent(const std::string& reason) {
  std::fprintf(stderr, "tambril: %s; playing silently in real time\n", reason.c_str());
  tell(playedBefore_ ? SoundStatus::Lost : SoundStatus::NoServer);
  device_ = SoundDevice::Silent;
  retry_.start(timing_.retryEvery);
}

void AudioOutput::tryStream() {
  if (trial_ && trial_->state() == StreamState::Connecting && Clock::now() - trialSince_ >= timing_.retryEvery)
    trial_.reset();
  if (!trial_) {
    trial_ = connect();
    trialSince_ = Clock::now();
  }
  takeTrial(false);
}

void AudioOutput::takeTrial(bool betweenRuns) {
  if (!trial_) return;
  switch (trial_->state()) {
    case StreamState::Connecting:
      return;
    case StreamState::Lost:
      if (trial_->deviceMissing()) {
        std::fprintf(stderr, "tambril: %s; playing on the default output\n", trial_->failure().c_str());
        tell(SoundStatus::DeviceMissing);
        outputName_.clear();
        trial_.reset();
        if (device_ != SoundDevice::Stream || !stream_->device().empty()) {
          trial_ = connect();
          trialSince_ = Clock::now();
        }
        return;
      }
      // A new output that could not be had leaves the stream there playing.
      if (device_ == SoundDevice::Stream) {
        trial_.reset();
        return;
      }
      // The first stream could not be had: say so once, and go on trying.
      if (device_ == SoundDevice::Waiting) goSilent(trial_->failure());
      trial_.reset();
      return;
    case StreamState::Playing:
      // Never in the middle of a run or of its last notes, which would cut a tone; between two
      // runs only the last one's final silence is left, and a moment less of it cuts nothing.
      if (open_ || (!betweenRuns && voice_.untilQueueEnds() > 0ns)) return;
      break;
  }
  // The null output's or the old stream's thread has ended before the new stream renders.
  stream_.reset();
  null_.reset();
  trial_->goLive();
  stream_ = std::move(trial_);
  retry_.stop();
  corked_ = false;
  if (std::exchange(device_, SoundDevice::Stream) == SoundDevice::Silent) {
    std::fprintf(stderr, "tambril: the sound is back\n");
    tell(SoundStatus::Back);
  }
  playedBefore_ = true;
  suspendWhenPlayedOut();
}

std::unique_ptr<AudioOutput> startAudioOutput() { return std::make_unique<AudioOutput>(); }

}  // namespace tambril::qt
