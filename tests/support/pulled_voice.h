#pragma once
// A voice service rendered on the test's own thread, as an output that pulls at the pace of a
// virtual clock would: before each operation the voice is rendered up to the clock (the samples
// dropped) and after it the renderer applies it at once, so every operation takes effect at the
// clock's frame. It records what the voice schedules.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "morse/voice_service.h"
#include "schedule_recorder.h"

namespace tambril::morse::testing {

class PulledVoice final : public SoundService {
 public:
  // Without a clock the position moves only by render().
  explicit PulledVoice(int sampleRate, std::function<int64_t()> clock = {})
      : voice_(sampleRate), record_(voice_), clock_(std::move(clock)) {}

  VoiceService& voice() { return voice_; }
  std::vector<ScheduledNote> schedule() const { return (catchUp(), record_.schedule()); }
  std::vector<FrameSpan> beepSchedule() const { return (catchUp(), record_.beepSchedule()); }
  int64_t scheduledEndFrame() const { return (catchUp(), voice_.scheduledEndFrame()); }
  std::chrono::nanoseconds untilQueueEnds() { return (catchUp(), voice_.untilQueueEnds()); }
  int64_t playedFrames() const { return (catchUp(), voice_.playedFrames()); }
  int sampleRate() const { return voice_.sampleRate(); }
  void render(int16_t* out, size_t frames) { voice_.render(out, frames); }
  void replayCut(int64_t heardFrame) { run([&] { voice_.replayCut(heardFrame); }); }
  // From now on every sample rendered up to the clock is kept, as an output would hear it.
  void keepSamples() { keeping_ = true; }
  // What was kept, rendered on to the end of what is queued (the band's fade-out too).
  std::vector<int16_t> samplesToEnd() {
    catchUp();
    while (voice_.playedFrames() < voice_.soundEndFrame()) renderUpTo(voice_.soundEndFrame());
    return kept_;
  }

  void setRunSound(const RunSound& sound) override { run([&] { voice_.setRunSound(sound); }); }
  void openSound() override { run([&] { voice_.openSound(); }); }
  void closeSound() override { run([&] { voice_.closeSound(); }); }
  void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) override {
    run([&] { voice_.setVoiceAccent(voice, tempo, volume, mode, pitch); });
  }
  void setVoiceNote(int voice, int value, int length, int dots) override {
    run([&] { voice_.setVoiceNote(voice, value, length, dots); });
  }
  void setVoiceRest(int voice, ExactSeconds length) override { run([&] { voice_.setVoiceRest(voice, length); }); }
  void startSound() override { run([&] { voice_.startSound(); }); }
  NotesLeft notesLeft(int voice) override { return (catchUp(), voice_.notesLeft(voice)); }
  void stopSound() override { run([&] { voice_.stopSound(); }); }
  // As a stream `latency` deep: the voice renders that far ahead of the clock, so a frame is
  // heard as the clock reaches it, and the service says so.
  void setOutputLatency(std::chrono::milliseconds latency) { latency_ = latency; }
  std::chrono::nanoseconds outputLatency() override { return latency_; }
  bool beep() override {
    bool placed = false;
    run([&] { placed = voice_.beep(); });
    return placed;
  }

 private:
  // Renders up to the clock and applies what was sent.
  void catchUp() const {
    renderUpTo(clock_ ? clock_() + latency_.count() * voice_.sampleRate() / 1000 : 0);
    voice_.render(nullptr, 0);
  }
  void renderUpTo(int64_t to) const {
    while (voice_.playedFrames() < to) {
      const auto n = static_cast<size_t>(std::min<int64_t>(to - voice_.playedFrames(), discard_.size()));
      voice_.render(discard_.data(), n);
      if (keeping_) kept_.insert(kept_.end(), discard_.begin(), discard_.begin() + static_cast<ptrdiff_t>(n));
    }
  }
  template <typename F>
  void run(F operation) {
    catchUp();
    operation();
    catchUp();
  }

  // Reading the record applies what was sent first, so even the readers render.
  mutable VoiceService voice_;
  ScheduleRecorder record_;
  std::function<int64_t()> clock_;
  std::chrono::milliseconds latency_{0};
  mutable std::array<int16_t, VoiceService::kRenderChunk> discard_{};
  bool keeping_ = false;
  mutable std::vector<int16_t> kept_;
};

}  // namespace tambril::morse::testing
