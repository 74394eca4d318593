#pragma once
// The voice service played through the sound server's own client library, on the library's
// threaded main loop: the server asks for sound when its buffer runs low, and each request renders
// the voice straight into the server's buffer, so the voice's position counts the frames actually
// handed over. One wake-up per request, a few dozen a second.
//
// Whatever the server does is noticed and reported, never waited for: a failed connection, a
// killed stream or a vanished server make the state Lost; a server that stops asking for sound
// while the stream plays shows in lastRequest(); a suspended sink drops what it had buffered, and
// the frame heard last is reported as a cut (takeCut), with silence held until it is handled.
//
// Threads: construct, destroy and call the methods on one thread (the GUI thread); `changed`
// and, once the stream is live, the voice's render() run on the stream's own thread. state(),
// suspended() and lastRequest() are atomic and may be read anywhere; takeCut() takes the main
// loop's lock only when a cut is pending.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "morse/voice_service.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_proplist;
struct pa_mainloop_api;

namespace tambril::pulse {

enum class StreamState { Connecting, Playing, Lost };

class PulseStream {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts connecting to the default server and returns at once, to play on the sink named
  // `device` (empty: the server's default). `changed` is called on the stream's thread after the
  // state, the suspension or the cut changed. A stream that is not live plays silence and leaves
  // the voice alone (another output renders it) until goLive().
  PulseStream(morse::VoiceService& voice, std::string clientName, std::string device, bool live,
              std::function<void()> changed);
  ~PulseStream();
  PulseStream(const PulseStream&) = delete;
  PulseStream& operator=(const PulseStream&) = delete;

  // Waits until the stream plays or is lost, at most until `deadline`; the state then.
  StreamState waitSettled(Clock::time_point deadline);
  StreamState state() const { return state_.load(std::memory_order_acquire); }
  // Why the stream was lost (empty while it is not).
  std::string failure() const;
  // How long a frame handed over now takes to be heard, as the server reports it (what is
  // buffered and the sink's own latency); zero while the server has not told it.
  std::chrono::microseconds latency() const;
  // The stream was lost because the server has no sink of the device's name.
  bool deviceMissing() const { return deviceMissing_.load(std::memory_order_acquire); }
  // True once after the server moved the stream off the named device (it went away).
  bool takeMovedAway() { return movedAway_.exchange(false, std::memory_order_acq_rel); }
  const std::string& device() const { return device_; }
  // The sink is suspended or the server asked the stream to pause.
  bool suspended() const { return suspended_.load(std::memory_order_acquire); }
  // When the server last asked for sound (or the stream was last uncorked).
  Clock::time_point lastRequest() const;

  // From now on the stream renders the voice; call once nothing else renders it (the voice has
  // one renderer at a time).
  void goLive() { live_.store(true, std::memory_order_release); }

  // Corks the stream while nothing is to be played, and uncorks it; only a playing stream.
  void setCorked(bool corked);
  // Notes were just queued: when nothing but idle silence is buffered before them (the voice had
  // played out longer ago than the buffer holds), that silence is written over with the voice at
  // once, so the notes sound now rather than behind the buffer.
  void playNow();
  // The voice frame heard last before a suspension dropped the server's buffer. Until
  // cutHandled() the stream plays silence and the voice's position stands still.
  std::optional<int64_t> takeCut();
  void cutHandled();

 private:
  static void onContextState(pa_context* context, void* self);
  static void onStreamState(pa_stream* stream, void* self);
  static void onWrite(pa_stream* stream, size_t bytes, void* self);
  static void onSuspended(pa_stream* stream, void* self);
  static void onMoved(pa_stream* stream, void* self);
  static void onEvent(pa_stream* stream, const char* name, pa_proplist* props, void* self);
  static void onTiming(pa_stream* stream, int success, void* self);
  static void onPlayNow(pa_mainloop_api* api, void* self);

  // The rest run on the stream's thread, with the main loop's lock held.
  void createStream();
  // Renders `bytes` of the voice (or silence) into the stream: after what it holds, or from
  // the server's read index on, over what it holds.
  void write(size_t bytes, bool overBuffered);
  void lose(std::string reason);
  void pause(bool paused);
  void settle(StreamState state);
  void touch();

  morse::VoiceService& voice_;
  const std::string device_;
  std::function<void()> changed_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;

  std::atomic<StreamState> state_{StreamState::Connecting};
  std::atomic<bool> suspended_{false};
  std::atomic<bool> deviceMissing_{false};
  std::atomic<bool> movedAway_{false};
  std::atomic<bool> live_;
  std::atomic<int64_t> lastRequestNs_{0};
  std::atomic<bool> cutPending_{false};  // cut_ holds a cut not yet taken
  mutable std::mutex settledMutex_;  // guards failure_ and pairs with settled_
  std::condition_variable settled_;
  std::string failure_;

  // Stream's thread (or under the main loop's lock).
  bool corkedByUs_ = false;
  bool serverCork_ = false;
  bool holdSilence_ = false;   // a cut waits to be handled
  std::optional<int64_t> cut_;
  bool prioritySet_ = false;
};

}  // namespace tambril::pulse
