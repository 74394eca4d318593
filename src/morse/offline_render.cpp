#include "morse/offline_render.h"

#include <algorithm>
#include <string>
#include <vector>

#include "morse/band_conditions.h"
#include "morse/code_table.h"
#include "morse/effective_speed.h"
#include "morse/voice_service.h"

namespace tambril::morse {

class TextRenderer::Player {
 public:
  Player(const RenderSettings& settings, SampleSink sink)
      : settings_(settings),
        sink_(std::move(sink)),
        voice_(settings.sampleRate),
        band_(settings.sampleRate),
        block_(VoiceService::kRenderChunk) {
    voice_.openSound();
    voice_.setTempo(settings.tempo);
    voice_.setToneShape(settings.tone);
    band_.configure(settings.band, noteFrequencyHz(settings.toneNote), settings.tempo, settings.tone);
    band_.open(0);
  }

  // The band alone, before and after the text.
  bool margin() {
    if (!settings_.band.any()) return true;
    voice_.setVoiceRest(1, kBandMargin);
    return sound();
  }

  // One character, as the core sounds it: queue, start, let it play until the count is 0, stop;
  // a character of the text, then its pause when there is one.
  bool play(std::string_view character, bool ofText = false) {
    for (const NoteSpec& n : notesFor(character, settings_.language, settings_.toneNote))
      voice_.setVoiceNote(1, n.value, n.length, 1);
    if (const auto stretch = stretchAfter(character, settings_.language, settings_.tempo, settings_.effectiveTempo))
      voice_.setVoiceRest(1, *stretch);
    if (!sound()) return false;
    if (!ofText || !settings_.pauseAfterCharacter) return true;
    voice_.setVoiceRest(1, *settings_.pauseAfterCharacter);
    return sound();
  }

  const RenderSettings& settings() const { return settings_; }

  // The final silence to its end, and the band's fade-out.
  bool finish() {
    voice_.closeSound();
    voice_.render(nullptr, 0);  // applies the close, so the end is known
    if (!renderFrames(voice_.scheduledEndFrame() - voice_.playedFrames())) return false;
    if (!settings_.band.any()) return true;
    band_.close(voice_.playedFrames());
    return renderFrames(band_.silentFrom() - voice_.playedFrames());
  }

 private:
  bool sound() {
    voice_.startSound();
    for (NotesLeft left = voice_.notesLeft(1); left.count() > 0; left = voice_.notesLeft(1)) {
      // Exactly up to the next change of the count, as a core that never oversleeps.
      const int64_t frames = left.untilChange().count() * settings_.sampleRate / 1'000'000'000;
      if (!renderFrames(std::max<int64_t>(frames, 1))) return false;
    }
    voice_.stopSound();
    return true;
  }

  bool renderFrames(int64_t frames) {
    while (frames > 0) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(frames, static_cast<int64_t>(block_.size())));
      const int64_t at = voice_.playedFrames();
      voice_.render(block_.data(), n);
      band_.process(block_.data(), n, at);
      if (!sink_(block_.data(), n)) return false;
      frames -= static_cast<int64_t>(n);
    }
    return true;
  }

  const RenderSettings settings_;
  const SampleSink sink_;
  VoiceService voice_;
  BandConditions band_;
  std::vector<int16_t> block_;
};

TextRenderer::TextRenderer(const RenderSettings& settings, SampleSink sink)
    : player_(std::make_unique<Player>(settings, std::move(sink))) {
  ok_ = player_->margin();
  if (settings.signals)
    for (const std::string& c : startSignal(settings.language)) ok_ = ok_ && player_->play(c);
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::play(std::string_view sjisPiece) {
  characters_.feed(sjisPiece, [&](const std::string& c) { ok_ = ok_ && player_->play(c, true); });
  return ok_;
}

bool TextRenderer::finish() {
  characters_.finish([&](const std::string& c) { ok_ = ok_ && player_->play(c, true); });
  const RenderSettings& settings = player_->settings();
  if (settings.signals) ok_ = ok_ && player_->play(endSignal(settings.language));
  ok_ = ok_ && player_->margin();
  return ok_ && player_->finish();
}

NotesLength::NotesLength(const RenderSettings& settings) : settings_(settings) {
  if (settings.band.any()) seconds_ += 2 * std::chrono::duration<double>(kBandMargin).count();
  if (settings.signals)
    for (const std::string& c : startSignal(settings.language)) character(c);
}

void NotesLength::add(std::string_view sjisPiece) {
  characters_.feed(sjisPiece, [&](const std::string& c) { textCharacter(c); });
}

double NotesLength::finish() {
  characters_.finish([&](const std::string& c) { textCharacter(c); });
  if (settings_.signals) character(endSignal(settings_.language));
  return seconds_;
}

void NotesLength::character(std::string_view c) {
  for (const NoteSpec& n : notesFor(c, settings_.language, settings_.toneNote))
    seconds_ += 360.0 / (settings_.tempo * n.length);
  if (const auto stretch = stretchAfter(c, settings_.language, settings_.tempo, settings_.effectiveTempo))
    seconds_ += static_cast<double>(stretch->num) / static_cast<double>(stretch->den);
}

void NotesLength::textCharacter(std::string_view c) {
  character(c);
  if (const auto& pause = settings_.pauseAfterCharacter)
    seconds_ += static_cast<double>(pause->num) / static_cast<double>(pause->den);
}

bool renderText(std::string_view sjisText, const RenderSettings& settings, const SampleSink& sink) {
  TextRenderer renderer(settings, sink);
  renderer.play(sjisText);
  return renderer.finish();
}

double notesSeconds(std::string_view sjisText, const RenderSettings& settings) {
  NotesLength length(settings);
  length.add(sjisText);
  return length.finish();
}

}  // namespace tambril::morse
