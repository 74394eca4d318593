/*
 * Puts the sound server's stream behind the DeviceStream interface. The maker from serverStreams()
 * builds a separate ServerStream on each call, and the caller owns it.
 */
#include "platform/qt/device_stream.h"

#include <utility>

namespace tambril::qt {
namespace {

// Holds the PulseStream by value, so deleting the DeviceStream ends the server stream with it. It
// adds no state or locking: every call goes straight through, and `changed` is handed on as it
// came.
class ServerStream final : public DeviceStream {
 public:
  ServerStream(morse::VoiceService& voice, const std::string& device, bool live, std::function<void()> changed)
      : stream_(voice, "tambril", device, live, std::move(changed)) {}

  pulse::StreamState waitSettled(Clock::time_point deadline) override { return stream_.waitSettled(deadline); }
  pulse::StreamState state() const override { return stream_.state(); }
  std::string failure() const override { return stream_.failure(); }
  bool suspended() const override { return stream_.suspended(); }
  Clock::time_point lastRequest() const override { return stream_.lastRequest(); }
  void goLive() override { stream_.goLive(); }
  void setCorked(bool corked) override { stream_.setCorked(corked); }
  std::optional<int64_t> takeCut() override { return stream_.takeCut(); }
  void cutHandled() override { stream_.cutHandled(); }
  void playNow() override { stream_.playNow(); }
  bool deviceMissing() const override { return stream_.deviceMissing(); }
  bool takeMovedAway() override { return stream_.takeMovedAway(); }
  const std::string& device() const override { return stream_.device(); }
  // Replaces the base class's zero, which means that the latency is unknown.
  std::chrono::nanoseconds latency() const override { return stream_.latency(); }

 private:
  pulse::PulseStream stream_;
};

}  // namespace

StreamMaker serverStreams() {
  // Captures nothing, so the maker can be copied and kept freely.
  return [](morse::VoiceService& voice, const std::string& device, bool live,
            std::function<void()> changed) -> std::unique_ptr<DeviceStream> {
    return std::make_unique<ServerStream>(voice, device, live, std::move(changed));
  };
}

}  // namespace tambril::qt
