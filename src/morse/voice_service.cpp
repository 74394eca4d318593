#include "morse/voice_service.h"

#include <algorithm>

#include "morse/timing.h"

namespace tambril::morse {

VoiceService::VoiceService(int sampleRate)
    : synth_(sampleRate),
      lookaheadFrames_(int64_t{sampleRate} * kLookahead.count() / 1000),
      replayFrames_(int64_t{sampleRate} * kReplayWindow.count()),
      tempo_(kDefaultTempo),
      timeline_(sampleRate),
      lastToneValue_(kDefaultToneNote) {
  staged_.reserve(64);
  queue_.reserve(256);
  beeps_.reserve(16);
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
        for (const Tone& b : beeps_) Synth::add(b, from, out, n);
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

std::vector<FrameSpan> VoiceService::beepSchedule() const {
  std::lock_guard lock(mutex_);
  return beepRecord_;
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
  const int64_t frontier = refreshPosition();
  dropUnstarted(frontier);
  open_ = false;
  started_ = false;
  for (; heldBeeps_ > 0; --heldBeeps_) placeBeep(frontier);
}

void VoiceService::setVoiceAccent(int voice, int tempo, int, int, int) {
  if (voice != 1 || tempo < 1 || tempo > NoteTimeline::kMaxTempo) return;
  std::lock_guard lock(mutex_);
  tempo_ = tempo;
}

void VoiceService::setToneShape(const ToneShape& shape) {
  std::lock_guard lock(mutex_);
  shape_ = shape;
  synth_.allowRise(shape.riseSeconds);
}

void VoiceService::setVoiceNote(int voice, int value, int length, int dots) {
  if (voice != 1 || value < 0 || length < 1 || length > NoteTimeline::kMaxLength || dots < 0 ||
      dots > NoteTimeline::kMaxDots)
    return;
  std::lock_guard lock(mutex_);
  if (!open_) return;
  staged_.push_back({value, tempo_, length, dots, {}, shape_});
  if (started_) scheduleStaged(refreshPosition());
}

void VoiceService::setVoiceRest(int voice, ExactSeconds length) {
  // The bound on the denominator keeps the exact timeline's fractions small.
  constexpr int64_t kMaxDenominator = int64_t{1} << 24;
  if (voice != 1 || length.den < 1 || length.den > kMaxDenominator || length.num <= 0 ||
      length.num > 3600 * length.den)
    return;
  std::lock_guard lock(mutex_);
  if (!open_) return;
  staged_.push_back({0, tempo_, 0, 0, length, shape_});
  if (started_) scheduleStaged(refreshPosition());
}

void VoiceService::startSound() {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  started_ = true;
  scheduleStaged(refreshPosition());
}

NotesLeft VoiceService::notesLeft(int voice) {
  std::lock_guard lock(mutex_);
  if (!open_ || voice != 1) return {};
  const int64_t frontier = refreshPosition();
  forgetFinished(frontier);
  const int waiting = static_cast<int>(staged_.size());
  const size_t first = firstUnplayed(frontier);
  if (first == queue_.size()) return waiting == 0 ? NotesLeft() : NotesLeft(waiting, kLookahead);
  // The count drops at the end of every note, and to 0 at `zeroFrom` inside the final silence:
  // the one frame decides both the count and the wake time, and the wake is after the frontier.
  int64_t next = queue_[first].span.end;
  const Queued& last = queue_.back();
  if (waiting == 0 && last.value == 0) {
    const int64_t zeroFrom = std::max(last.span.start, last.span.end - lookaheadFrames_);
    if (frontier >= zeroFrom) return {};
    if (first + 1 == queue_.size()) next = zeroFrom;
  }
  return NotesLeft(static_cast<int>(queue_.size() - first) + waiting, framesToWait(next - frontier));
}

void VoiceService::stopSound() {
  std::lock_guard lock(mutex_);
  dropUnstarted(refreshPosition());
  started_ = false;
}

bool VoiceService::beep() {
  std::lock_guard lock(mutex_);
  if (open_) ++heldBeeps_;
  else placeBeep(refreshPosition());
  return true;
}

std::chrono::nanoseconds VoiceService::untilQueueEnds() {
  std::lock_guard lock(mutex_);
  const int64_t end = std::max(timeline_.endFrame(), beepsEnd_);
  return framesToWait(std::max<int64_t>(end - refreshPosition(), 0));
}

std::chrono::nanoseconds VoiceService::framesToWait(int64_t frames) const {
  const int64_t rate = synth_.sampleRate();
  return std::chrono::nanoseconds((frames / rate) * 1'000'000'000 +
                                  ((frames % rate) * 1'000'000'000 + rate - 1) / rate);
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
  const int64_t earliest = std::max(frontier + synth_.maxHalfRamp(), beepsEnd_);
  if (timeline_.endFrame() < earliest) timeline_.restartAt(earliest);
  const int rate = synth_.sampleRate();
  for (const Pending& p : staged_) {
    Queued q{};
    q.characterStart = &p == &staged_.front();
    q.value = p.value;
    q.span = p.rest.num > 0 ? timeline_.appendSeconds(p.rest.num, p.rest.den) : timeline_.append(p.tempo, p.length, p.dots);
    q.exactEnd = timeline_.end();
    if (p.value > 0) {
      const int64_t unitFrames = int64_t{rate} * 12 / p.tempo;
      q.tone = synth_.tone(q.span.start, q.span.end, noteFrequencyHz(p.value), unitFrames, p.shape);
      lastToneValue_ = p.value;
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

void VoiceService::placeBeep(int64_t frontier) {
  const int64_t margin = synth_.maxHalfRamp();
  const int64_t notesEnd = std::max(timeline_.endFrame(), queue_.empty() ? 0 : queue_.back().soundEnd());
  const int64_t start = std::max({frontier + margin, notesEnd + margin, beepsEnd_});
  const int rate = synth_.sampleRate();
  const int64_t length = int64_t{rate} * kBeepLength.count() / 1000;
  const double hz = noteFrequencyHz(lastToneValue_) < kBeepSwitchHz ? kBeepHighHz : kBeepLowHz;
  std::erase_if(beeps_, [frontier](const Tone& b) { return b.soundEnd() <= frontier; });
  beeps_.push_back(synth_.tone(start, start + length, hz, length));
  beepsEnd_ = start + length + int64_t{rate} * kBeepGap.count() / 1000;
  if (recording_) beepRecord_.push_back({start, start + length});
}

}  // namespace tambril::morse
