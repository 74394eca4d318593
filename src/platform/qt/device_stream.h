#pragma once
// The stream that carries the voice to the sound device, as the audio output drives it: the
// sound server's stream (pulse::PulseStream), or a test's own. The operations and their threads
// are the server stream's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "morse/voice_service.h"
#include "platform/pulse/pulse_stream.h"

namespace tambril::qt {

class DeviceStream {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~DeviceStream() = default;

  virtual pulse::StreamState waitSettled(Clock::time_point deadline) = 0;
  virtual pulse::StreamState state() const = 0;
  virtual std::string failure() const = 0;
  virtual bool suspended() const = 0;
  virtual Clock::time_point lastRequest() const = 0;
  virtual void goLive() = 0;
  virtual void setCorked(bool corked) = 0;
  virtual std::optional<int64_t> takeCut() = 0;
  virtual void cutHandled() = 0;
  // How long a sample written now takes to be heard; zero where nothing tells.
  virtual std::chrono::nanoseconds latency() const { return {}; }
};

// Connects a new stream for `voice`: a live one renders it at once, another plays silence until
// goLive(). `changed` may be called on any thread after the stream's state, suspension or cut
// changed.
using StreamMaker =
    std::function<std::unique_ptr<DeviceStream>(morse::VoiceService& voice, bool live, std::function<void()> changed)>;

// The sound server's streams.
StreamMaker serverStreams();

}  // namespace tambril::qt
