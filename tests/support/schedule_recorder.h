#pragma once
// A record of what a voice service scheduled: every note placed to sound (those dropped before
// they started taken out again, those a replay moved moved with it) and every beep. It is told on
// the rendering thread and may be read on any other: the lock is the test's, never the program's.
// It must not go while another thread renders the voice.

#include <algorithm>
#include <mutex>
#include <vector>

#include "morse/voice_service.h"

namespace tambril::morse::testing {

class ScheduleRecorder final : public ScheduleListener {
 public:
  // Records what `voice` places from now on, until the recorder goes.
  explicit ScheduleRecorder(VoiceService& voice) : voice_(voice) { voice_.setScheduleListener(this); }
  ~ScheduleRecorder() override { voice_.setScheduleListener(nullptr); }
  ScheduleRecorder(const ScheduleRecorder&) = delete;
  ScheduleRecorder& operator=(const ScheduleRecorder&) = delete;

  std::vector<ScheduledNote> schedule() const {
    std::lock_guard lock(mutex_);
    return notes_;
  }
  std::vector<FrameSpan> beepSchedule() const {
    std::lock_guard lock(mutex_);
    return beeps_;
  }

  void scheduled(const ScheduledNote& note) override {
    std::lock_guard lock(mutex_);
    notes_.push_back(note);
  }
  void droppedLast(size_t count) override {
    std::lock_guard lock(mutex_);
    notes_.resize(notes_.size() - std::min(count, notes_.size()));
  }
  void movedLast(size_t count, int64_t shift) override {
    std::lock_guard lock(mutex_);
    for (size_t i = notes_.size() - std::min(count, notes_.size()); i < notes_.size(); ++i) {
      notes_[i].startFrame += shift;
      notes_[i].endFrame += shift;
    }
  }
  void beepPlaced(FrameSpan tone) override {
    std::lock_guard lock(mutex_);
    beeps_.push_back(tone);
  }

 private:
  VoiceService& voice_;
  mutable std::mutex mutex_;
  std::vector<ScheduledNote> notes_;
  std::vector<FrameSpan> beeps_;
};

}  // namespace tambril::morse::testing
