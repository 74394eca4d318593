#include "morse/voice_service.h"

#include <algorithm>

#include "morse/timing.h"

namespace tambril::morse {

VoiceService::VoiceService(int sampleRate)
    : synth_(sampleRate),
      lookaheadFrames_(int64_t{sampleRate} * kLookahead.count() / 1000),
      replayFrames_(int64_t{sampleRate} * kReplayWindow.count()),
      tempo_(kDefaultTempo),
      timeline_(sampleRate) {
  staged_.reserve(64);
  queue_.reserve(256);
}

void VoiceService::usePositionClock(std::function<int64_t()> playedFrames) {
  std::lock_guard lock(mutex_);
  refreshPosition();
  clock_ = std::move(playedFrames);
  if (clock_) clockOffset_ = position_.load(std::memory_order_relaxed) - clock_();
}

void VoiceService::render(int16_t* out, size_t frames) {
  while (frames > 0) {
    const size_t n = std::min(frames, kRenderChunk);
    std::fill(out, out + n, int16_t{0});
    {
      std::lock_guard lock(mutex_);
      if (!clock_) {
        const int64_t from = position_.load(std::memory_order_relaxed);
        const int64_t to = from + static_cast<int64_t>(n);
        // Publish the block first: the core schedules nothing into frames already committed.
        position_.store(to, std::memory_order_release);
        while (renderHead_ < queue_.size() && queue_[renderHead_].soundEnd() <= from) ++renderHead_;
        for (size_t i = renderHead_; i < queue_.size(); ++i) {
          const Queued& q = queue_[i];
          if (q.span.start >= to + synth_.maxHalfRamp()) break;
          if (q.value > 0) Synth::add(q.tone, from, out, n);
        }
      }
    }
    out += n;
    frames -= n;
  }
}

void VoiceService::replayCut(int64_t heardFrame) {
  std::lock_guard lock(mutex_);
  const int64_t frontier = refreshPosition();
  size_t cut = 0;
  while (cut < queue_.size() && (queue_[cut].value == 0 || queue_[cut].soundEnd() <= heardFrame)) ++cut;
  if (cut == queue_.size()) return;
  while (cut > 0 && !queue_[cut].characterStart) --cut;
  const int64_t wordSpace = int64_t{synth_.sampleRate()} * 12 * 7 / tempo_;
  const int64_t shift = frontier + synth_.maxHalfRamp() + wordSpace - queue_[cut].span.start;
  // Nothing of that character was rendered yet: nothing of it was lost.
  if (queue_[cut].span.start - synth_.maxHalfRamp() >= frontier) return;
  size_t recorded = 0;
  for (size_t i = cut; i < queue_.size(); ++i) {
    Queued& q = queue_[i];
    q.span = {q.span.start + shift, q.span.end + shift};
    q.tone.start += shift;
    q.tone.end += shift;
    q.exactEnd.whole += shift;
    if (q.recorded) ++recorded;
  }
  for (size_t i = record_.size() - std::min(recorded, record_.size()); i < record_.size(); ++i) {
    record_[i].startFrame += shift;
    record_[i].endFrame += shift;
  }
  renderHead_ = std::min(renderHead_, cut);
  timeline_.rewindTo(queue_.back().exactEnd);
}

void VoiceService::recordSchedule(bool on) {
  std::lock_guard lock(mutex_);
  recording_ = on;
}

std::vector<ScheduledNote> VoiceService::schedule() const {
  std::lock_guard lock(mutex_);
  return record_;
}

int64_t VoiceService::scheduledEndFrame() const {
  std::lock_guard lock(mutex_);
  return timeline_.endFrame();
}

void VoiceService::openSound() {
  std::lock_guard lock(mutex_);
  open_ = true;
}

void VoiceService::closeSound() {
  std::lock_guard lock(mutex_);
  dropUnstarted(refreshPosition());
  open_ = false;
  started_ = false;
}

void VoiceService::setVoiceAccent(int voice, int tempo, int, int, int) {
  if (voice != 1 || tempo < 1 || tempo > NoteTimeline::kMaxTempo) return;
  std::lock_guard lock(mutex_);
  tempo_ = tempo;
}

void VoiceService::setVoiceNote(int voice, int value, int length, int dots) {
  if (voice != 1 || value < 0 || length < 1 || length > NoteTimeline::kMaxLength || dots < 0 ||
      dots > NoteTimeline::kMaxDots)
    return;
  std::lock_guard lock(mutex_);
  if (!open_) return;
  staged_.push_back({value, tempo_, length, dots});
  if (started_) scheduleStaged(refreshPosition());
}

void VoiceService::startSound() {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  started_ = true;
  scheduleStaged(refreshPosition());
}

int VoiceService::countVoiceNotes(int voice) {
  std::lock_guard lock(mutex_);
  if (!open_ || voice != 1) return 0;
  const int64_t frontier = refreshPosition();
  forgetFinished(frontier);
  return count(frontier);
}

void VoiceService::stopSound() {
  std::lock_guard lock(mutex_);
  dropUnstarted(refreshPosition());
  started_ = false;
}

std::chrono::nanoseconds VoiceService::untilCountChanges() {
  std::lock_guard lock(mutex_);
  if (!open_) return {};
  const int64_t frontier = refreshPosition();
  forgetFinished(frontier);
  if (count(frontier) == 0) return {};
  const size_t first = firstUnplayed(frontier);
  if (first == queue_.size()) return kLookahead;  // only notes waiting for startSound
  int64_t next = queue_[first].span.end;
  if (first + 1 == queue_.size() && staged_.empty() && queue_[first].value == 0)
    next = std::max(queue_[first].span.start, queue_[first].span.end - lookaheadFrames_);
  // Rounded up, so that after the wait the count has changed.
  const int64_t rate = synth_.sampleRate();
  const int64_t frames = std::max<int64_t>(next - frontier, 0);
  return std::chrono::nanoseconds((frames / rate) * 1'000'000'000 +
                                  ((frames % rate) * 1'000'000'000 + rate - 1) / rate);
}

std::chrono::nanoseconds VoiceService::untilQueueEnds() {
  std::lock_guard lock(mutex_);
  const int64_t frames = std::max<int64_t>(timeline_.endFrame() - refreshPosition(), 0);
  return std::chrono::nanoseconds(frames * 1'000'000'000 / synth_.sampleRate());
}

int64_t VoiceService::refreshPosition() {
  if (clock_) {
    const int64_t now = clock_() + clockOffset_;
    if (now > position_.load(std::memory_order_relaxed)) position_.store(now, std::memory_order_release);
  }
  return position_.load(std::memory_order_relaxed);
}

void VoiceService::scheduleStaged(int64_t frontier) {
  if (staged_.empty()) return;
  const int64_t margin = synth_.maxHalfRamp();
  if (timeline_.endFrame() < frontier + margin) timeline_.restartAt(frontier + margin);
  const int rate = synth_.sampleRate();
  for (const Pending& p : staged_) {
    Queued q{};
    q.characterStart = &p == &staged_.front();
    q.value = p.value;
    q.span = timeline_.append(p.tempo, p.length, p.dots);
    q.exactEnd = timeline_.end();
    if (p.value > 0) {
      const int64_t unitFrames = int64_t{rate} * 12 / p.tempo;
      q.tone = synth_.tone(q.span.start, q.span.end, noteFrequencyHz(p.value), unitFrames);
    }
    q.recorded = recording_;
    if (recording_) record_.push_back({q.value, q.span.start, q.span.end});
    queue_.push_back(q);
  }
  staged_.clear();
}

void VoiceService::dropUnstarted(int64_t frontier) {
  staged_.clear();
  size_t keep = 0;
  while (keep < queue_.size() && queue_[keep].startedBy(frontier)) ++keep;
  for (size_t i = keep; i < queue_.size(); ++i)
    if (queue_[i].recorded) record_.pop_back();
  if (keep == queue_.size()) return;
  queue_.resize(keep);
  renderHead_ = std::min(renderHead_, keep);
  if (keep > 0)
    timeline_.rewindTo(queue_.back().exactEnd);
  else
    timeline_.restartAt(frontier);
}

void VoiceService::forgetFinished(int64_t frontier) {
  size_t done = 0;
  while (done < queue_.size() && queue_[done].soundEnd() <= frontier - replayFrames_) ++done;
  if (done == 0) return;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(done));
  renderHead_ -= std::min(renderHead_, done);
}

size_t VoiceService::firstUnplayed(int64_t frontier) const {
  size_t i = 0;
  while (i < queue_.size() && queue_[i].span.end <= frontier) ++i;
  return i;
}

int VoiceService::count(int64_t frontier) const {
  const size_t first = firstUnplayed(frontier);
  const size_t remaining = queue_.size() - first;
  if (staged_.empty() && remaining == 1) {
    const Queued& last = queue_.back();
    if (last.value == 0 && last.startedBy(frontier) && last.span.end - frontier <= lookaheadFrames_)
      return 0;
  }
  return static_cast<int>(remaining + staged_.size());
}

}  // namespace tambril::morse
