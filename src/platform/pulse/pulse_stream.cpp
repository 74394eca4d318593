#include "platform/pulse/pulse_stream.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace tambril::pulse {
namespace {

// The server keeps about this much of the voice buffered and asks for more in steps of the
// request size. A step must stay below the shortest final silence of a character at the fastest
// speed (two units at tempo 254, 94 ms), or the voice would render past a join before the core
// could queue the next character. Each step wakes the stream's thread and costs a few round
// trips to the server, most of the sound's CPU: 60 ms leaves the core a third of that silence
// to react in and wakes the thread 17 times a second. The target covers a stalled wake-up or two.
constexpr std::chrono::milliseconds kTarget{200};
constexpr std::chrono::milliseconds kRequest{60};

uint32_t bytesFor(std::chrono::milliseconds span, int rate) {
  return static_cast<uint32_t>(int64_t{rate} * span.count() / 1000 * int64_t{sizeof(int16_t)});
}

int64_t framesFor(pa_usec_t usec, int rate) { return static_cast<int64_t>(usec) * rate / 1'000'000; }

// The sound thread should not wait behind ordinary work: a low real-time priority where the
// system grants it, else a higher nice level, else as it is.
void raiseThreadPriority() {
  sched_param param{};
  param.sched_priority = std::max(sched_get_priority_min(SCHED_RR), 5);
  if (pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -10);
}

// Runs the rest of the scope with the main loop's lock held.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

void forget(pa_operation* operation) {
  if (operation) pa_operation_unref(operation);
}

}  // namespace

PulseStream::PulseStream(morse::VoiceService& voice, std::string clientName, std::string device, bool live,
                         std::function<void()> changed)
    : voice_(voice), device_(std::move(device)), changed_(std::move(changed)), live_(live) {
  touch();
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) {
    lose("the sound library could not start");
    return;
  }
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), clientName.c_str());
  if (!context_) {
    lose("the sound library could not start");
    return;
  }
  pa_context_set_state_callback(context_, &PulseStream::onContextState, this);
  LoopLock lock(loop_);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    lose("no sound server");
    return;
  }
  if (pa_threaded_mainloop_start(loop_) < 0) lose("the sound library could not start");
}

PulseStream::~PulseStream() {
  if (!loop_) return;
  pa_threaded_mainloop_stop(loop_);
  if (stream_) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_free(loop_);
}

StreamState PulseStream::waitSettled(Clock::time_point deadline) {
  std::unique_lock lock(settledMutex_);
  settled_.wait_until(lock, deadline, [this] { return state() != StreamState::Connecting; });
  return state();
}

std::string PulseStream::failure() const {
  std::lock_guard lock(settledMutex_);
  return failure_;
}

PulseStream::Clock::time_point PulseStream::lastRequest() const {
  return Clock::time_point(Clock::duration(lastRequestNs_.load(std::memory_order_acquire)));
}

std::chrono::microseconds PulseStream::latency() const {
  if (!loop_) return {};
  LoopLock lock(loop_);
  pa_usec_t usec = 0;
  int negative = 0;
  if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY || pa_stream_get_latency(stream_, &usec, &negative) < 0 ||
      negative)
    return {};
  return std::chrono::microseconds(usec);
}

void PulseStream::setCorked(bool corked) {
  if (!loop_) return;
  LoopLock lock(loop_);
  corkedByUs_ = corked;
  if (!corked) touch();
  if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY)
    forget(pa_stream_cork(stream_, corked || serverCork_, nullptr, nullptr));
}

std::optional<int64_t> PulseStream::takeCut() {
  // Asked at every wait of the core: the main loop's lock only when there is a cut to take.
  if (!loop_ || !cutPending_.load(std::memory_order_acquire)) return std::nullopt;
  LoopLock lock(loop_);
  cutPending_.store(false, std::memory_order_relaxed);
  return std::exchange(cut_, std::nullopt);
}

void PulseStream::cutHandled() {
  if (!loop_) return;
  LoopLock lock(loop_);
  holdSilence_ = false;
}

void PulseStream::onContextState(pa_context* context, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      me.createStream();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      me.lose(me.state() == StreamState::Connecting ? "no sound server" : "the sound server went away");
      break;
    default:
      break;
  }
}

void PulseStream::createStream() {
  const int rate = voice_.sampleRate();
  const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<uint32_t>(rate), 1};
  stream_ = pa_stream_new(context_, "Morse", &spec, nullptr);
  if (!stream_) {
    lose("the sound stream could not be made");
    return;
  }
  pa_stream_set_state_callback(stream_, &PulseStream::onStreamState, this);
  pa_stream_set_write_callback(stream_, &PulseStream::onWrite, this);
  pa_stream_set_suspended_callback(stream_, &PulseStream::onSuspended, this);
  pa_stream_set_event_callback(stream_, &PulseStream::onEvent, this);
  pa_stream_set_moved_callback(stream_, &PulseStream::onMoved, this);
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = bytesFor(kTarget, rate);
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = bytesFor(kRequest, rate);
  attr.fragsize = static_cast<uint32_t>(-1);
  // Timing kept up to date and interpolated between updates, so latency() is current.
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_NOT_MONOTONIC |
                                                    PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
  if (pa_stream_connect_playback(stream_, device_.empty() ? nullptr : device_.c_str(), &attr, flags, nullptr,
                                 nullptr) < 0)
    lose("the sound stream could not be opened");
}

void PulseStream::onStreamState(pa_stream* stream, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      me.touch();
      if (me.corkedByUs_) forget(pa_stream_cork(stream, 1, nullptr, nullptr));
      me.settle(StreamState::Playing);
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      if (me.state() == StreamState::Connecting && !me.device_.empty() &&
          pa_context_errno(me.context_) == PA_ERR_NOENTITY) {
        me.deviceMissing_.store(true, std::memory_order_release);
        me.lose("no sound output named " + me.device_);
        break;
      }
      me.lose(me.state() == StreamState::Connecting ? "the sound stream could not be opened"
                                                    : "the sound server ended the stream");
      break;
    default:
      break;
  }
}

void PulseStream::onWrite(pa_stream*, size_t bytes, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  if (!me.prioritySet_) {
    raiseThreadPriority();
    me.prioritySet_ = true;
  }
  me.touch();
  me.write(bytes, false);
}

void PulseStream::write(size_t bytes, bool overBuffered) {
  pa_seek_mode_t seek = overBuffered ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
  while (bytes >= sizeof(int16_t)) {
    void* data = nullptr;
    size_t n = bytes;
    if (pa_stream_begin_write(stream_, &data, &n) < 0 || !data) {
      lose("the sound stream took no more sound");
      return;
    }
    n = std::min(n, bytes) / sizeof(int16_t) * sizeof(int16_t);
    auto* out = static_cast<int16_t*>(data);
    const size_t frames = n / sizeof(int16_t);
    if (holdSilence_ || !live_.load(std::memory_order_acquire)) std::fill_n(out, frames, int16_t{0});
    else voice_.render(out, frames);
    if (pa_stream_write(stream_, data, n, nullptr, 0, seek) < 0) {
      lose("the sound stream took no more sound");
      return;
    }
    seek = PA_SEEK_RELATIVE;
    bytes -= n;
  }
}

void PulseStream::playNow() {
  if (!loop_) return;
  LoopLock lock(loop_);
  if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY)
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(loop_), &PulseStream::onPlayNow, this);
}

void PulseStream::onPlayNow(pa_mainloop_api*, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  if (!me.stream_ || pa_stream_get_state(me.stream_) != PA_STREAM_READY) return;
  if (!me.live_.load(std::memory_order_acquire) || me.holdSilence_ || me.corkedByUs_ ||
      me.suspended_.load(std::memory_order_relaxed))
    return;
  // The server holds at most its target; the notes just queued have not been rendered yet, so
  // the voice's queue still ends where the notes before them did.
  const pa_buffer_attr* attr = pa_stream_get_buffer_attr(me.stream_);
  if (!attr) return;
  const auto held = static_cast<int64_t>(attr->tlength / sizeof(int16_t));
  if (me.voice_.playedFrames() - me.voice_.queueEndFrame() < held) return;
  me.write(static_cast<size_t>(held) * sizeof(int16_t), true);
}

void PulseStream::onSuspended(pa_stream* stream, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  me.pause(pa_stream_is_suspended(stream) == 1 || me.serverCork_);
}

void PulseStream::onMoved(pa_stream* stream, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  const char* now = pa_stream_get_device_name(stream);
  if (me.device_.empty() || (now && me.device_ == now)) return;
  me.movedAway_.store(true, std::memory_order_release);
  if (me.changed_) me.changed_();
}

void PulseStream::onEvent(pa_stream* stream, const char* name, pa_proplist*, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  const std::string_view event(name);
  if (event == PA_STREAM_EVENT_REQUEST_CORK) me.serverCork_ = true;
  else if (event == PA_STREAM_EVENT_REQUEST_UNCORK) me.serverCork_ = false;
  else return;
  forget(pa_stream_cork(stream, me.serverCork_ || me.corkedByUs_, nullptr, nullptr));
  me.pause(me.serverCork_ || pa_stream_is_suspended(stream) == 1);
}

void PulseStream::pause(bool paused) {
  if (paused == suspended_.load(std::memory_order_relaxed)) return;
  suspended_.store(paused, std::memory_order_release);
  if (paused) {
    // What was heard is known once the server's read index is: then the rest is dropped.
    forget(pa_stream_update_timing_info(stream_, &PulseStream::onTiming, this));
  } else {
    touch();
  }
  if (changed_) changed_();
}

void PulseStream::onTiming(pa_stream* stream, int success, void* self) {
  auto& me = *static_cast<PulseStream*>(self);
  const int rate = me.voice_.sampleRate();
  const pa_timing_info* timing = pa_stream_get_timing_info(stream);
  // Without the read index, all that may still have been buffered counts as unheard.
  int64_t unheard = framesFor(kTarget.count() * 1000, rate);
  if (success && timing && !timing->read_index_corrupt && !timing->write_index_corrupt) {
    const int64_t buffered = (timing->write_index - timing->read_index) / int64_t{sizeof(int16_t)};
    unheard = std::max<int64_t>(buffered, 0) + framesFor(timing->sink_usec, rate);
  }
  forget(pa_stream_flush(stream, nullptr, nullptr));
  // Silence that was not heard cuts nothing.
  if (!me.live_.load(std::memory_order_acquire)) return;
  me.cut_ = me.voice_.playedFrames() - unheard;
  me.cutPending_.store(true, std::memory_order_release);
  me.holdSilence_ = true;
  if (me.changed_) me.changed_();
}

void PulseStream::lose(std::string reason) {
  {
    std::lock_guard lock(settledMutex_);
    if (state() == StreamState::Lost) return;
    failure_ = std::move(reason);
    state_.store(StreamState::Lost, std::memory_order_release);
  }
  settled_.notify_all();
  if (changed_) changed_();
}

void PulseStream::settle(StreamState state) {
  {
    std::lock_guard lock(settledMutex_);
    if (this->state() == StreamState::Lost) return;
    state_.store(state, std::memory_order_release);
  }
  settled_.notify_all();
  if (changed_) changed_();
}

void PulseStream::touch() {
  lastRequestNs_.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
}

}  // namespace tambril::pulse
