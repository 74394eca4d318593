#include "platform/qt/audio_voice_device.h"

#include <cstdint>

namespace tambril::qt {

qint64 AudioVoiceDevice::bytesAvailable() const {
  return qint64(voice_.sampleRate()) * qint64(sizeof(int16_t)) + QIODevice::bytesAvailable();
}

qint64 AudioVoiceDevice::readData(char* data, qint64 maxBytes) {
  // Mono Int16: whole frames only. The sink's buffer comes from new[], so it is aligned for int16_t.
  const qint64 frames = maxBytes / qint64(sizeof(int16_t));
  voice_.render(reinterpret_cast<int16_t*>(data), size_t(frames));
  return frames * qint64(sizeof(int16_t));
}

qint64 AudioVoiceDevice::writeData(const char*, qint64) { return -1; }

}  // namespace tambril::qt
