#pragma once
// The endless read-only stream the audio sink pulls from: every read renders the voice service
// straight into the sink's buffer. Silence when nothing is queued, so the sink never runs dry.
//
// Threads: lives on the audio thread and is read only there (by the sink's pull timer).

#include <QIODevice>

#include "morse/voice_service.h"

namespace tambril::qt {

class AudioVoiceDevice final : public QIODevice {
 public:
  explicit AudioVoiceDevice(morse::VoiceService& voice) : voice_(voice) {}

  bool isSequential() const override { return true; }
  // Always a full second ready: the stream never ends.
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxBytes) override;
  qint64 writeData(const char* data, qint64 bytes) override;

 private:
  morse::VoiceService& voice_;
};

}  // namespace tambril::qt
