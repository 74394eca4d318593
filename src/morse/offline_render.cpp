#include "morse/offline_render.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "morse/code_table.h"
#include "morse/voice_service.h"

namespace tambril::morse {

RunShape runShapeOf(const RenderSettings& settings) {
  RunShape shape{.language = settings.language,
                 .signals = settings.signals,
                 .soundedAlone = false,
                 .pauseAfterCharacter = settings.pauseAfterCharacter,
                 .sound = settings.sound};
  if (settings.band.any()) shape.bandMargin = kBandMargin;
  return shape;
}

class TextRenderer::Player {
 public:
  Player(const RenderSettings& settings, SampleSink sink, Random draws)
      : sink_(std::move(sink)),
        plan_(runShapeOf(settings)),
        now_{settings.tempo, settings.toneNote, settings.effectiveTempo},
        draws_(draws),
        voice_(settings.sampleRate),
        block_(VoiceService::kRenderChunk) {
    voice_.openSound();
    voice_.setTempo(settings.tempo);
    voice_.setToneShape(settings.tone);
    voice_.setBand(settings.band);
  }

  // The band alone before the start signal, then the signal; the text's tone is drawn after it.
  bool start() {
    if (const auto& margin = plan_.shape().bandMargin) {
      voice_.openBandNow(now_.toneNote);
      if (!rest(*margin)) return false;
    }
    for (const std::string& c : plan_.startSignal())
      if (!play(plan_.signal(c, now_))) return false;
    plan_.beginText(now_, draws_);
    return true;
  }

  bool text(std::string_view character) { return play(plan_.next(character, now_, draws_)); }

  // The end signal, the band alone after it, the final silence to its end and the band's fade-out.
  bool finish() {
    if (const auto end = plan_.endSignal(now_, false))
      if (!play(*end)) return false;
    if (const auto& margin = plan_.shape().bandMargin)
      if (!rest(*margin)) return false;
    voice_.closeSound();
    voice_.render(nullptr, 0);  // applies the close, so the end is known
    return renderFrames(voice_.soundEndFrame() - voice_.playedFrames());
  }

 private:
  // As the run sounds it: queue, start, let it play until the count is 0, stop; then its pause.
  bool play(const PlannedCharacter& p) {
    p.queueOn(voice_);
    if (!sound()) return false;
    if (p.wordRest) voice_.setVoiceRest(1, *p.wordRest);
    return !p.pause || rest(*p.pause);
  }

  bool rest(const ExactSeconds& length) {
    voice_.setVoiceRest(1, length);
    return sound();
  }

  bool sound() {
    voice_.startSound();
    for (NotesLeft left = voice_.notesLeft(1); left.count() > 0; left = voice_.notesLeft(1)) {
      // Exactly up to the next change of the count, as a core that never oversleeps.
      const int64_t frames = left.untilChange().count() * voice_.sampleRate() / 1'000'000'000;
      if (!renderFrames(std::max<int64_t>(frames, 1))) return false;
    }
    voice_.stopSound();
    return true;
  }

  bool renderFrames(int64_t frames) {
    while (frames > 0) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(frames, static_cast<int64_t>(block_.size())));
      voice_.render(block_.data(), n);
      if (!sink_(block_.data(), n)) return false;
      frames -= static_cast<int64_t>(n);
    }
    return true;
  }

  const SampleSink sink_;
  RunPlan plan_;
  RunVoice now_;
  Random draws_;
  VoiceService voice_;
  std::vector<int16_t> block_;
};

TextRenderer::TextRenderer(const RenderSettings& settings, SampleSink sink, Random draws)
    : player_(std::make_unique<Player>(settings, std::move(sink), draws)) {
  ok_ = player_->start();
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::play(std::string_view sjisPiece) {
  characters_.feed(sjisPiece, [&](const std::string& c) { ok_ = ok_ && player_->text(c); });
  return ok_;
}

bool TextRenderer::finish() {
  characters_.finish([&](const std::string& c) { ok_ = ok_ && player_->text(c); });
  return ok_ && player_->finish();
}

NotesLength::NotesLength(const RenderSettings& settings, Random draws)
    : plan_(runShapeOf(settings)), voice_{settings.tempo, settings.toneNote, settings.effectiveTempo}, draws_(draws) {
  if (const auto& margin = plan_.shape().bandMargin) seconds_ += seconds(*margin);
  for (const std::string& c : plan_.startSignal()) add(plan_.signal(c, voice_));
  plan_.beginText(voice_, draws_);
}

void NotesLength::add(std::string_view sjisPiece) {
  characters_.feed(sjisPiece, [&](const std::string& c) { add(plan_.next(c, voice_, draws_)); });
}

double NotesLength::finish() {
  characters_.finish([&](const std::string& c) { add(plan_.next(c, voice_, draws_)); });
  if (const auto end = plan_.endSignal(voice_, false)) add(*end);
  // A word rest with nothing after it is dropped when the sound closes, as in a run.
  if (const auto& margin = plan_.shape().bandMargin) seconds_ += waitingRest_ + seconds(*margin);
  return seconds_;
}

double NotesLength::seconds(const ExactSeconds& length) {
  return static_cast<double>(length.num) / static_cast<double>(length.den);
}

void NotesLength::add(const PlannedCharacter& p) {
  seconds_ += waitingRest_;
  for (const NoteSpec& n : p.notes) seconds_ += 360.0 / (voice_.tempo * n.length);
  for (const auto& rest : {p.stretch, p.restBefore})
    if (rest) seconds_ += seconds(*rest);
  // The word rest sounds with what is queued after it: the pause, or the next character.
  waitingRest_ = p.wordRest ? seconds(*p.wordRest) : 0;
  if (p.pause) seconds_ += std::exchange(waitingRest_, 0) + seconds(*p.pause);
}

double notesSeconds(std::string_view sjisText, const RenderSettings& settings) {
  NotesLength length(settings);
  length.add(sjisText);
  return length.finish();
}

}  // namespace tambril::morse
