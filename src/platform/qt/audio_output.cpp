#include "platform/qt/audio_output.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/pulse/pulse_stream.h"

namespace tambril::qt {
namespace {

using namespace std::chrono_literals;
using pulse::StreamState;
using Clock = std::chrono::steady_clock;

constexpr int kSampleRate = 48000;
// How long the stream goes on after the last note, so that a closely following run does not pay
// for uncorking it.
constexpr std::chrono::milliseconds kIdleAfter{500};
// Most of the start-up budget of half a second: a wedged server gets no more.
constexpr std::chrono::milliseconds kOpenWait{400};
// How long a run waits at its start for a stream that is being tried.
constexpr std::chrono::milliseconds kRunWait{250};
// A stream that should be playing but was asked for nothing this long is taken as lost.
constexpr std::chrono::milliseconds kStallLimit{1000};
// While on the null output, a new stream is tried this often; one still connecting when the next try
// is due is given up (the server took it but does not answer).
constexpr std::chrono::milliseconds kRetryEvery{2000};
// The position moves on only when the server asks for sound, a few dozen times a second: waking
// more often than this to see whether it has would only burn CPU. Far below the lookahead.
constexpr std::chrono::milliseconds kShortestWait{20};

}  // namespace

AudioOutput::AudioOutput() : voice_(kSampleRate) {
  idle_.setSingleShot(true);
  QObject::connect(&idle_, &QTimer::timeout, this, [this] {
    corked_ = true;
    if (stream_) stream_->setCorked(true);
  });
  QObject::connect(&retry_, &QTimer::timeout, this, [this] { tryStream(0ms); });
  stream_ = connect(true);
  const StreamState state = stream_->waitSettled(Clock::now() + kOpenWait);
  if (state != StreamState::Playing) {
    fallBack(state == StreamState::Lost ? stream_->failure() : "the sound server did not answer");
    return;
  }
  playedBefore_ = true;
  suspendWhenPlayedOut();
}

AudioOutput::~AudioOutput() {
  // The streams' threads end before the voice and this object go.
  trial_.reset();
  stream_.reset();
  null_.reset();
}

std::unique_ptr<pulse::PulseStream> AudioOutput::connect(bool live) {
  return std::make_unique<pulse::PulseStream>(voice_, "tambril", live, [this] {
    QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
  });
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
  idle_.stop();
  if (preferences_) {
    voice_.setToneShape(preferences_->tone);
    voice_.setBand(preferences_->band);
  }
  // Before the run opens: a stream that has come back is taken now.
  if (!stream_) tryStream(kRunWait);
  if (stream_) {
    corked_ = false;
    stream_->setCorked(false);
  }
  open_ = true;
  voice_.openSound();
}

void AudioOutput::startSound() {
  voice_.startSound();
  // Its notes are queued: the first of them go into the short buffer, the rest of the run takes
  // the long one.
  if (stream_) stream_->setPlaying(true);
}

void AudioOutput::closeSound() {
  voice_.closeSound();
  open_ = false;
  if (stream_) stream_->setPlaying(false);
  suspendWhenPlayedOut();
}

bool AudioOutput::beep() {
  if (!stream_) return false;
  voice_.beep();
  // While the sound is open the stream runs and the beep waits for closeSound, which corks it.
  if (!open_) {
    idle_.stop();
    corked_ = false;
    stream_->setCorked(false);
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

void AudioOutput::suspendWhenPlayedOut() {
  if (!stream_) return;
  idle_.start(std::chrono::ceil<std::chrono::milliseconds>(voice_.untilQueueEnds()) + kIdleAfter);
}

void AudioOutput::check() {
  takeTrial();
  if (!stream_) return;
  if (stream_->state() == StreamState::Lost) {
    fallBack(stream_->failure());
    return;
  }
  if (const std::optional<int64_t> cut = stream_->takeCut()) {
    voice_.replayCut(*cut);
    stream_->cutHandled();
  }
  // A sink suspended while the trainer is idle matters to nobody.
  const bool paused = stream_->suspended() && open_;
  if (paused != paused_) {
    paused_ = paused;
    std::fprintf(stderr, paused ? "tambril: the sound output is suspended; the run waits\n"
                                : "tambril: the sound output plays again\n");
    tell(paused ? SoundStatus::Paused : SoundStatus::Resumed);
  }
  if (!corked_ && !stream_->suspended() && Clock::now() - stream_->lastRequest() > kStallLimit)
    fallBack("the sound server stopped answering");
}

void AudioOutput::fallBack(const std::string& reason) {
  // The stream's thread has ended before the null output renders on from where it left off.
  stream_.reset();
  if (!null_) null_ = std::make_unique<morse::NullOutput>(voice_);
  idle_.stop();
  if (paused_) {
    paused_ = false;
    tell(SoundStatus::Resumed);
  }
  std::fprintf(stderr, "tambril: %s; playing silently in real time\n", reason.c_str());
  tell(playedBefore_ ? SoundStatus::Lost : SoundStatus::NoServer);
  retry_.start(kRetryEvery);
}

void AudioOutput::tryStream(std::chrono::milliseconds wait) {
  if (trial_ && trial_->state() == StreamState::Connecting && Clock::now() - trialSince_ >= kRetryEvery)
    trial_.reset();
  if (!trial_) {
    trial_ = connect(false);
    trialSince_ = Clock::now();
  }
  if (wait > 0ms) trial_->waitSettled(Clock::now() + wait);
  takeTrial();
}

void AudioOutput::takeTrial() {
  if (!trial_) return;
  switch (trial_->state()) {
    case StreamState::Connecting:
      return;
    case StreamState::Lost:
      trial_.reset();
      return;
    case StreamState::Playing:
      // Never in the middle of a run or of its last notes: that would cut a tone.
      if (open_ || voice_.untilQueueEnds() > 0ns) return;
      break;
  }
  // The null output's thread has ended before the stream renders.
  null_.reset();
  trial_->goLive();
  stream_ = std::move(trial_);
  retry_.stop();
  corked_ = false;
  std::fprintf(stderr, "tambril: the sound is back\n");
  tell(SoundStatus::Back);
  playedBefore_ = true;
  suspendWhenPlayedOut();
}

std::unique_ptr<AudioOutput> startAudioOutput() { return std::make_unique<AudioOutput>(); }

}  // namespace tambril::qt
