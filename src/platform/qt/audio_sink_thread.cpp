#include "platform/qt/audio_sink_thread.h"

#include <QAudioSink>

#include "platform/qt/audio_voice_device.h"

namespace tambril::qt {
namespace {

// The sink pulls 20 ms at a time; 100 ms of buffer rides out a stalled pull or two.
constexpr int kBufferMilliseconds = 100;

}  // namespace

AudioSinkThread::AudioSinkThread(const QAudioDevice& device, const QAudioFormat& format,
                                 morse::VoiceService& voice)
    : device_(device), format_(format), voice_(voice) {}

AudioSinkThread::~AudioSinkThread() {
  quit();
  wait();
}

bool AudioSinkThread::startPlaying() {
  std::future<bool> opened = opened_.get_future();
  start();
  return opened.get();
}

void AudioSinkThread::run() {
  // Sink and stream are made, played and destroyed on this thread.
  AudioVoiceDevice stream(voice_);
  stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  QAudioSink sink(device_, format_);
  sink.setBufferSize(format_.bytesForDuration(kBufferMilliseconds * 1000));
  sink.start(&stream);

  const bool playing = sink.error() == QAudio::NoError && sink.state() != QAudio::StoppedState;
  if (playing) sink_ = &sink;
  opened_.set_value(playing);
  if (!playing) return;

  connect(&sink, &QAudioSink::stateChanged, &sink, [this, &sink](QAudio::State state) {
    if (state == QAudio::StoppedState && sink.error() != QAudio::NoError) emit sinkFailed();
  });
  exec();
  sink_ = nullptr;
}

void AudioSinkThread::setSuspended(bool suspended) {
  if (!sink_) return;
  QMetaObject::invokeMethod(
      sink_, [sink = sink_, suspended] { suspended ? sink->suspend() : sink->resume(); }, Qt::QueuedConnection);
}

}  // namespace tambril::qt
