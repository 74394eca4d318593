/*
 * Renders the voice chunk by chunk: waiting commands are applied at the first unrendered frame,
 * then notes, beeps and band are laid into the buffer and the new state is published. Notes sit in
 * one queue in timeline order, and renderHead_ marks where mixing begins; finished notes before it
 * are kept for a while so that a replay cut can bring them back. A command that finds no room
 * stays at the front and holds back those behind it, so their order is kept.
 */
#include "morse/voice_renderer.h"

#include <algorithm>
#include <limits>

#include "morse/timing.h"

namespace tambril::morse {

VoiceRenderer::VoiceRenderer(int sampleRate, int firstToneValue)
    : synth_(sampleRate),
      replayFrames_(int64_t{sampleRate} * kReplayWindow.count()),
      timeline_(sampleRate),
      lastToneValue_(firstToneValue) {
  queue_.reserve(kMaxNotes);
  beeps_.reserve(kMaxBeeps);
}

void VoiceRenderer::render(int16_t* out, size_t frames) {
  told_ = listener_.load(std::memory_order_acquire);
  // A call for no frames still applies commands and publishes, without moving the position.
  if (frames == 0) {
    applyCommands(position_);
    publish(position_);
  }
  while (frames > 0) {
    const size_t n = std::min(frames, kRenderChunk);
    const int64_t from = position_;
    const int64_t to = from + static_cast<int64_t>(n);
    // Each command takes effect at the first frame not yet rendered.
    applyCommands(from);
    // Cleared first, because tones are added to what the buffer holds.
    std::fill(out, out + n, int16_t{0});
    while (renderHead_ < queue_.size() && queue_[renderHead_].soundEnd() <= from) ++renderHead_;
    for (size_t i = renderHead_; i < queue_.size(); ++i) {
      const Queued& q = queue_[i];
      // A tone may sound up to the largest half ramp before its nominal start. Later notes start
      // no earlier, so the search can end here.
      if (q.span.start >= to + synth_.maxHalfRamp()) break;
      if (q.value > 0) Synth::add(q.tone, from, out, n);
    }
    for (const Tone& b : beeps_) Synth::add(b, from, out, n);
    if (band_) band_->process(out, n, from);
    position_ = to;
    publish(to);
    out += n;
    frames -= n;
  }
}

void VoiceRenderer::applyCommands(int64_t frontier) {
  forgetFinished(frontier - replayFrames_);
  while (const VoiceCommand* c = commands_.front()) {
    if (!apply(*c, frontier)) break;
    // Advanced only once the command has taken effect, so a waiting command is not reported as
    // applied.
    appliedSeq_ = c->seq;
    commands_.pop();
  }
}

bool VoiceRenderer::apply(const VoiceCommand& c, int64_t frontier) {
  switch (c.kind) {
    case VoiceCommand::Kind::Note:
      return placeNote(c, frontier);
    case VoiceCommand::Kind::Stop:
      stopDropped_ = dropUnstarted(frontier);
      return true;
    case VoiceCommand::Kind::Beep:
      return placeBeep(frontier);
    case VoiceCommand::Kind::ReplayCut:
      replayCut(c.heardFrame, c.tempo, frontier);
      return true;
    case VoiceCommand::Kind::Rise:
      synth_.allowRise(c.riseSeconds);
      return true;
    case VoiceCommand::Kind::BandOpen:
      // The band laid so far goes back to the core; with no room for it, the new one waits.
      if (band_ && !returnedBands_.tryPushAll(&band_, 1)) return false;
      band_ = c.band;
      band_->open(frontier);
      return true;
    case VoiceCommand::Kind::BandClose:
      // The band fades out once what is left of the run has sounded.
      if (band_) band_->close(std::max(frontier, notesSoundEnd()));
      return true;
  }
  return true;
}

// Appends the note where the timeline ends, so it joins the one before without a gap. False means
// the queue is still full, and the same command is tried again later.
bool VoiceRenderer::placeNote(const VoiceCommand& c, int64_t frontier) {
  // Room goes first to what is still to sound: notes that have played may go early.
  if (queue_.size() == kMaxNotes) forgetFinished(frontier);
  if (queue_.size() == kMaxNotes) return false;
  const ToneShape shape{c.volume, c.riseSeconds};
  // Leaves room for the whole rise: at 48000 Hz with a margin of 120, frontier 10000 puts the
  // start at 10120 and the first sound no earlier than 10000. It applies only when the timeline
  // has fallen behind.
  const int64_t earliest = std::max(frontier + synth_.maxHalfRamp(), beepsEnd_);
  if (timeline_.endFrame() < earliest) timeline_.restartAt(earliest);
  Queued q{};
  q.characterStart = c.characterStart;
  q.value = c.value;
  q.span = c.restNum > 0 ? timeline_.appendSeconds(c.restNum, c.restDen) : timeline_.append(c.tempo, c.length, c.dots);
  q.exactEnd = timeline_.end();
  if (c.value > 0) {
    // One unit is 12 / tempo seconds: 4114 frames at 48000 Hz and tempo 140. A sounding note
    // therefore needs a tempo above 0.
    const int64_t unitFrames = int64_t{synth_.sampleRate()} * 12 / c.tempo;
    q.tone = synth_.tone(q.span.start, q.span.end, noteFrequencyHz(c.value), unitFrames, shape);
    lastToneValue_ = c.value;
  }
  // Remembered per note, so that later drops and moves count only notes a listener was told of.
  q.told = told_ != nullptr;
  if (told_) told_->scheduled({q.value, q.span.start, q.span.end});
  queue_.push_back(q);
  return true;
}

// Cuts the queue at the first note not started by the frontier and returns how many went. The
// timeline goes back to the exact end of the last note kept, fraction included, or to the frontier
// when none is left.
int64_t VoiceRenderer::dropUnstarted(int64_t frontier) {
  size_t keep = 0;
  while (keep < queue_.size() && queue_[keep].startedBy(frontier)) ++keep;
  if (keep == queue_.size()) return 0;
  const auto dropped = static_cast<int64_t>(queue_.size() - keep);
  const auto told = static_cast<size_t>(std::count_if(queue_.begin() + static_cast<ptrdiff_t>(keep), queue_.end(),
                                                      [](const Queued& q) { return q.told; }));
  if (told_ && told > 0) told_->droppedLast(told);
  queue_.resize(keep);
  renderHead_ = std::min(renderHead_, keep);
  if (keep > 0)
    timeline_.rewindTo(queue_.back().exactEnd);
  else
    timeline_.restartAt(frontier);
  return dropped;
}

// Repeats the character that was cut off: finds the first tone not fully heard, goes back to its
// character's first note, and moves everything from there on behind the frontier. Silences are
// passed over in the search, since there is nothing in them to miss.
void VoiceRenderer::replayCut(int64_t heardFrame, int tempo, int64_t frontier) {
  size_t cut = 0;
  while (cut < queue_.size() && (queue_[cut].value == 0 || queue_[cut].soundEnd() <= heardFrame)) ++cut;
  if (cut == queue_.size()) return;
  while (cut > 0 && !queue_[cut].characterStart) --cut;
  // Nothing of that character was rendered yet: nothing of it was lost.
  if (queue_[cut].span.start - synth_.maxHalfRamp() >= frontier) return;
  const int64_t wordSpace = int64_t{synth_.sampleRate()} * 12 * 7 / tempo;
  // At 48000 Hz and tempo 140 the word space is 28800 frames. With a margin of 120, frontier
  // 100000 and a character start of 90000, the shift is 38920 and the new start 128920. One shift
  // for all keeps their spacing.
  const int64_t shift = frontier + synth_.maxHalfRamp() + wordSpace - queue_[cut].span.start;
  size_t told = 0;
  for (size_t i = cut; i < queue_.size(); ++i) {
    Queued& q = queue_[i];
    q.span = {q.span.start + shift, q.span.end + shift};
    q.tone.start += shift;
    q.tone.end += shift;
    q.exactEnd.whole += shift;
    if (q.told) ++told;
  }
  if (told_ && told > 0) told_->movedLast(told, shift);
  // Moved notes that had already sounded have to be mixed again.
  renderHead_ = std::min(renderHead_, cut);
  timeline_.rewindTo(queue_.back().exactEnd);
}

bool VoiceRenderer::placeBeep(int64_t frontier) {
  std::erase_if(beeps_, [frontier](const Tone& b) { return b.soundEnd() <= frontier; });
  if (beeps_.size() == kMaxBeeps) return false;
  const int64_t margin = synth_.maxHalfRamp();
  const int64_t notesEnd = notesSoundEnd();
  // Starts after the notes and after the previous beep with its gap; beepsEnd_ in turn holds back
  // notes placed later.
  const int64_t start = std::max({frontier + margin, notesEnd + margin, beepsEnd_});
  const int rate = synth_.sampleRate();
  const int64_t length = int64_t{rate} * kBeepLength.count() / 1000;
  // Picks the pitch by the last tone placed, to stand apart from it.
  const double hz = noteFrequencyHz(lastToneValue_) < kBeepSwitchHz ? kBeepHighHz : kBeepLowHz;
  beeps_.push_back(synth_.tone(start, start + length, hz, length));
  beepsEnd_ = start + length + int64_t{rate} * kBeepGap.count() / 1000;
  if (told_) told_->beepPlaced({start, start + length});
  return true;
}

// A final tone rings half a ramp past its nominal end, while a final silence carries the timeline
// past the last sound; the later of the two counts.
int64_t VoiceRenderer::notesSoundEnd() const {
  return std::max(timeline_.endFrame(), queue_.empty() ? 0 : queue_.back().soundEnd());
}

void VoiceRenderer::forgetFinished(int64_t before) {
  size_t done = 0;
  while (done < queue_.size() && queue_[done].soundEnd() <= before) ++done;
  if (done == 0) return;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(done));
  // Erasing shifts the indexes down; the min keeps this unsigned one from going below zero.
  renderHead_ -= std::min(renderHead_, done);
}

void VoiceRenderer::publish(int64_t position) {
  PlayState s;
  s.position = position;
  s.appliedSeq = appliedSeq_;
  // A note counts as played at its nominal end, although its fall still sounds, so the next one
  // can be queued in time to join it.
  size_t first = renderHead_;
  while (first < queue_.size() && queue_[first].span.end <= position) ++first;
  s.unplayed = static_cast<int64_t>(queue_.size() - first);
  if (first < queue_.size()) s.firstEnd = queue_[first].span.end;
  s.stopDropped = stopDropped_;
  if (!queue_.empty()) {
    s.lastStart = queue_.back().span.start;
    s.lastEnd = queue_.back().span.end;
    s.lastIsSilence = queue_.back().value == 0;
  }
  s.notesEnd = timeline_.endFrame();
  s.queueEnd = std::max(s.notesEnd, beepsEnd_);
  // A closed band's fade-out is part of what is still to sound.
  if (band_ && band_->silentFrom() != std::numeric_limits<int64_t>::max())
    s.queueEnd = std::max(s.queueEnd, band_->silentFrom());
  state_.store(s);
}

}  // namespace tambril::morse
