#include "platform/qt/audio_output.h"

#include <QMediaDevices>
#include <cstdio>
#include <cstdlib>

#include "morse/null_output.h"
#include "platform/qt/audio_sink_thread.h"

namespace tambril::qt {
namespace {

constexpr int kPreferredRate = 48000;
// How long the stream goes on after the last note, so that a closely following run does not pay
// for uncorking it.
constexpr std::chrono::milliseconds kIdleAfter{500};

// 48 kHz mono Int16 when the device takes it, else the device's own rate.
QAudioFormat formatFor(const QAudioDevice& device) {
  QAudioFormat format;
  format.setSampleRate(kPreferredRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isNull() && !device.isFormatSupported(format) &&
      device.preferredFormat().sampleRate() > 0)
    format.setSampleRate(device.preferredFormat().sampleRate());
  return format;
}

}  // namespace

AudioOutput::AudioOutput()
    : device_(QMediaDevices::defaultAudioOutput()),
      format_(formatFor(device_)),
      voice_(format_.sampleRate()) {
  if (device_.isNull()) {
    fallBack("no sound device");
    return;
  }
  sinkThread_ = std::make_unique<AudioSinkThread>(device_, format_, voice_);
  connect(sinkThread_.get(), &AudioSinkThread::sinkFailed, this,
          [this] { fallBack("the sound device was lost"); }, Qt::QueuedConnection);
  if (!sinkThread_->startPlaying()) fallBack("the sound device could not be opened");
  idle_.setSingleShot(true);
  connect(&idle_, &QTimer::timeout, this, [this] {
    if (sinkThread_) sinkThread_->setSuspended(true);
  });
  suspendWhenPlayedOut();
}

void AudioOutput::openSound() {
  idle_.stop();
  if (sinkThread_) sinkThread_->setSuspended(false);
  voice_.openSound();
  open_ = true;
}

void AudioOutput::closeSound() {
  voice_.closeSound();
  open_ = false;
  suspendWhenPlayedOut();
}

bool AudioOutput::beep() {
  if (!sinkThread_) return false;
  voice_.beep();
  // While the sound is open the stream runs and the beep waits for closeSound, which corks it.
  if (!open_) {
    idle_.stop();
    sinkThread_->setSuspended(false);
    suspendWhenPlayedOut();
  }
  return true;
}

void AudioOutput::suspendWhenPlayedOut() {
  if (!sinkThread_) return;
  idle_.start(std::chrono::ceil<std::chrono::milliseconds>(voice_.untilQueueEnds()) + kIdleAfter);
}

AudioOutput::~AudioOutput() = default;

void AudioOutput::fallBack(const char* reason) {
  if (onClock_) return;
  onClock_ = true;
  // The clock takes over from the frames rendered so far; then the sink may go.
  voice_.usePositionClock(morse::wallClockFrames(voice_.sampleRate(), voice_.playedFrames()));
  sinkThread_.reset();
  std::fprintf(stderr, "tambril: %s; playing silently in real time\n", reason);
}

std::unique_ptr<AudioOutput> startAudioOutput() { return std::make_unique<AudioOutput>(); }

void exitAfterAudio(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace tambril::qt
