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
  // Writes what the voice has over the silence the server holds, so a key's notes sound at once.
  virtual void playNow() = 0;
  // The stream was lost because the server has no output of the stream's device name.
  virtual bool deviceMissing() const = 0;
  // True once after the server moved the stream off its named device (it went away).
  virtual bool takeMovedAway() = 0;
  // The output's name the stream was opened on; empty for the server's default.
  virtual const std::string& device() const = 0;
  // How long a sample written now takes to be heard; zero where nothing tells.
  virtual std::chrono::nanoseconds latency() const { return {}; }
};

// Connects a new stream for `voice` on the output named `device` (empty: the server's default):
// a live one renders it at once, another plays silence until goLive(). `changed` may be called on any thread after the stream's state, suspension or cut
// changed.
using StreamMaker =
    std::function<std::unique_ptr<DeviceStream>(morse::VoiceService& voice, const std::string& device, bool live,
                                                std::function<void()> changed)>;

// The sound server's streams.
StreamMaker serverStreams();

}  // namespace tambril::qt
