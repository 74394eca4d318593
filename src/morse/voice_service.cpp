#include "morse/voice_service.h"

#include <algorithm>

#include "morse/timing.h"

namespace tambril::morse {

VoiceService::VoiceService(int sampleRate)
    : renderer_(sampleRate, kDefaultToneNote),
      lookaheadFrames_(int64_t{sampleRate} * kLookahead.count() / 1000),
      tempo_(kDefaultTempo),
      margin_(renderer_.synth().maxHalfRamp()) {
  staged_.reserve(64);
  group_.reserve(VoiceRenderer::kMaxCommands);
}

void VoiceService::replayCut(int64_t heardFrame) {
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::ReplayCut;
  c.heardFrame = heardFrame;
  c.tempo = tempo_;
  send(c);
}

void VoiceService::openSound() { open_ = true; }

void VoiceService::closeSound() {
  staged_.clear();
  open_ = false;
  started_ = false;
  send({.kind = VoiceCommand::Kind::Stop});
  if (bandOpen_) {
    send({.kind = VoiceCommand::Kind::BandClose});
    bandOpen_ = false;
  }
  for (; heldBeeps_ > 0; --heldBeeps_) send({.kind = VoiceCommand::Kind::Beep});
}

void VoiceService::setVoiceAccent(int voice, int tempo, int, int, int) {
  if (voice != 1 || tempo < 1 || tempo > NoteTimeline::kMaxTempo) return;
  tempo_ = tempo;
}

void VoiceService::setToneShape(const ToneShape& shape) {
  shape_ = shape;
  const int64_t half = renderer_.synth().halfRampOf(shape.riseSeconds);
  if (half <= margin_) return;
  // Notes placed from now on keep the wider margin, on both sides of the queue.
  margin_ = half;
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::Rise;
  c.riseSeconds = shape.riseSeconds;
  send(c);
}

void VoiceService::setBand(const BandSettings& band) { band_ = band; }

void VoiceService::setRunSound(const RunSound& sound) {
  setToneShape(sound.tone);
  setBand(sound.band);
}

void VoiceService::openBand(int toneValue) {
  auto conditions = std::make_unique<BandConditions>(sampleRate());
  conditions->configure(band_, noteFrequencyHz(toneValue), tempo_, shape_);
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::BandOpen;
  c.band = conditions.get();
  send(c);
  bands_.push_back(std::move(conditions));
  bandOpen_ = true;
}

void VoiceService::setVoiceNote(int voice, int value, int length, int dots) {
  if (voice != 1 || value < 0 || length < 1 || length > NoteTimeline::kMaxLength || dots < 0 ||
      dots > NoteTimeline::kMaxDots || !open_)
    return;
  if (value > 0 && !bandOpen_ && band_.any()) openBand(value);
  staged_.push_back({.value = value, .tempo = tempo_, .length = length, .dots = dots, .volume = shape_.volume, .riseSeconds = shape_.riseSeconds});
  if (started_) sendStaged();
}

void VoiceService::setVoiceRest(int voice, ExactSeconds length) {
  // The bound on the denominator keeps the exact timeline's fractions small.
  constexpr int64_t kMaxDenominator = int64_t{1} << 24;
  if (voice != 1 || length.den < 1 || length.den > kMaxDenominator || length.num <= 0 ||
      length.num > 3600 * length.den || !open_)
    return;
  staged_.push_back({.tempo = tempo_, .restNum = length.num, .restDen = length.den, .volume = shape_.volume, .riseSeconds = shape_.riseSeconds});
  if (started_) sendStaged();
}

void VoiceService::startSound() {
  if (!open_) return;
  started_ = true;
  sendStaged();
}

NotesLeft VoiceService::notesLeft(int voice) {
  if (!open_ || voice != 1) return {};
  const PlayState st = settle();
  const Pending sent = pending();
  const int64_t waiting = static_cast<int64_t>(staged_.size()) + sent.notes;
  const int64_t frontier = st.position;
  const int64_t margin = margin_;
  if (st.unplayed == 0) {
    if (waiting == 0) return {0, {}, droppedByStop(st)};
    // Sent notes start a margin after the position at the earliest, and the first of them then
    // keeps the count for its quiet frames.
    return NotesLeft(static_cast<int>(waiting), sent.notes == 0 ? kLookahead : framesToWait(margin + sent.firstQuiet));
  }
  // The count drops at the end of every note, and to 0 at `zeroFrom` inside the final silence:
  // the one reading decides both the count and the wake time, and the wake is after the frontier.
  int64_t next = st.firstEnd;
  if (waiting == 0 && st.lastIsSilence) {
    const int64_t zeroFrom = std::max(st.lastStart, st.lastEnd - lookaheadFrames_);
    if (frontier >= zeroFrom) return {};
    if (st.unplayed == 1) next = zeroFrom;
  }
  // A stop on its way may take the count to 0 when it arrives.
  if (sent.stopLast) next = std::min(next, frontier + margin);
  return NotesLeft(static_cast<int>(st.unplayed + waiting), framesToWait(next - frontier), droppedByStop(st));
}

void VoiceService::stopSound() {
  staged_.clear();
  started_ = false;
  send({.kind = VoiceCommand::Kind::Stop});
  lastStopSeq_ = lastSeq_;
}

int VoiceService::droppedByStop(const PlayState& st) const {
  return lastStopSeq_ != 0 && st.appliedSeq >= lastStopSeq_ ? static_cast<int>(st.stopDropped) : -1;
}

bool VoiceService::beep() {
  if (open_) ++heldBeeps_;
  else send({.kind = VoiceCommand::Kind::Beep});
  return true;
}

std::chrono::nanoseconds VoiceService::untilQueueEnds() {
  const PlayState st = settle();
  return framesToWait(std::max<int64_t>(st.queueEnd - st.position, 0) + pending().longest);
}

void VoiceService::sendStaged() {
  for (size_t i = 0; i < staged_.size(); ++i) {
    staged_[i].characterStart = i == 0;
    enqueue(staged_[i], i + 1 == staged_.size());
  }
  staged_.clear();
  flush();
}

void VoiceService::send(const VoiceCommand& c) {
  enqueue(c);
  flush();
}

void VoiceService::enqueue(VoiceCommand c, bool lastOfBatch) {
  c.seq = ++lastSeq_;
  sent_.push_back(sentRecord(c, lastOfBatch));
  backlog_.push_back(c);
}

void VoiceService::flush() {
  constexpr size_t kMax = VoiceRenderer::kMaxCommands;
  auto& queue = renderer_.commands();
  while (!backlog_.empty()) {
    // One startSound's notes go over at once, so the renderer places them together.
    size_t n = 1;
    if (backlog_[0].kind == VoiceCommand::Kind::Note)
      while (n < backlog_.size() && n < kMax && backlog_[n].kind == VoiceCommand::Kind::Note &&
             !backlog_[n].characterStart)
        ++n;
    group_.assign(backlog_.begin(), backlog_.begin() + static_cast<ptrdiff_t>(n));
    if (!queue.tryPushAll(group_.data(), n)) return;
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<ptrdiff_t>(n));
  }
}

PlayState VoiceService::settle() {
  flush();
  const PlayState st = renderer_.state();
  while (!sent_.empty() && sent_.front().seq <= st.appliedSeq) sent_.pop_front();
  auto& returned = renderer_.returnedBands();
  for (BandConditions* const* band = returned.front(); band; band = returned.front()) {
    std::erase_if(bands_, [&](const std::unique_ptr<BandConditions>& b) { return b.get() == *band; });
    returned.pop();
  }
  return st;
}

VoiceService::Pending VoiceService::pending() const {
  Pending p;
  for (const Sent& s : sent_) {
    if (s.kind == VoiceCommand::Kind::Note) {
      if (p.notes++ == 0) p.firstQuiet = s.quiet;
      p.stopLast = false;
    } else if (s.kind == VoiceCommand::Kind::Stop) {
      p.stopLast = true;
    }
    p.longest += margin_ + s.longest;
  }
  return p;
}

VoiceService::Sent VoiceService::sentRecord(const VoiceCommand& c, bool lastOfBatch) const {
  const int64_t rate = sampleRate();
  Sent s{c.seq, c.kind, 0, 0};
  switch (c.kind) {
    case VoiceCommand::Kind::Note: {
      // Its exact length p / q frames; its edges go to the nearest frames, so it spans one
      // frame more or less at most.
      const bool rest = c.restNum > 0;
      const int64_t p = rest ? rate * c.restNum : rate * 240 * ((int64_t{2} << c.dots) - 1);
      const int64_t q = rest ? c.restDen : int64_t{c.tempo} * c.length * (int64_t{1} << c.dots);
      s.longest = (p + q - 1) / q + 1;
      // A final silence takes the count to 0 as it begins when it is short enough.
      s.quiet = c.value == 0 && lastOfBatch ? 0 : std::max<int64_t>(p / q - 1, 0);
      break;
    }
    case VoiceCommand::Kind::Beep:
      s.longest = rate * (kBeepLength + kBeepGap).count() / 1000;
      break;
    case VoiceCommand::Kind::ReplayCut:
      // The cut moves what follows by up to what was rendered since, and a word space.
      s.longest = rate * kReplayWindow.count() + rate * 12 * 7 / c.tempo;
      break;
    case VoiceCommand::Kind::Stop:
    case VoiceCommand::Kind::Rise:
    case VoiceCommand::Kind::BandOpen:
    case VoiceCommand::Kind::BandClose:
      break;
  }
  return s;
}

std::chrono::nanoseconds VoiceService::framesToWait(int64_t frames) const {
  const int64_t rate = sampleRate();
  return std::chrono::nanoseconds((frames / rate) * 1'000'000'000 +
                                  ((frames % rate) * 1'000'000'000 + rate - 1) / rate);
}

}  // namespace tambril::morse
