#pragma once
// The thread that owns the QAudioSink and the stream it pulls from. The sink's pull timer runs on
// this thread's event loop, so a busy GUI thread never starves the sound device.
//
// Threads: construct, startPlaying and destroy on the GUI thread; sinkFailed is emitted on the
// audio thread (connect it queued).

#include <QAudioDevice>
#include <QAudioFormat>
#include <QThread>
#include <future>

#include "morse/voice_service.h"

QT_BEGIN_NAMESPACE
class QAudioSink;
QT_END_NAMESPACE

namespace tambril::qt {

class AudioSinkThread final : public QThread {
  Q_OBJECT

 public:
  AudioSinkThread(const QAudioDevice& device, const QAudioFormat& format, morse::VoiceService& voice);
  // Stops the sink (on its own thread) and waits for the thread to end.
  ~AudioSinkThread() override;

  // Starts the thread and opens the sink there. True once it plays; false when it could not be
  // opened, and the thread has ended.
  bool startPlaying();
  // Corks the stream while nothing is to be played, so an idle trainer costs no CPU, and
  // uncorks it for the next notes. The position stands still meanwhile.
  void setSuspended(bool suspended);

 signals:
  // The sink stopped for good after it had been playing (the sound server went away).
  void sinkFailed();

 protected:
  void run() override;

 private:
  const QAudioDevice device_;
  const QAudioFormat format_;
  morse::VoiceService& voice_;
  std::promise<bool> opened_;
  QAudioSink* sink_ = nullptr;  // lives on this thread while it runs
};

}  // namespace tambril::qt
