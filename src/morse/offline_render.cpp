#include "morse/offline_render.h"

#include <algorithm>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/voice_service.h"

namespace tambril::morse {
namespace {

class Player {
 public:
  Player(const RenderSettings& settings, const SampleSink& sink)
      : settings_(settings), sink_(sink), voice_(settings.sampleRate), block_(VoiceService::kRenderChunk) {
    voice_.openSound();
    voice_.setVoiceAccent(1, settings.tempo, 255, 1, 200);
  }

  // One character, as the core sounds it: queue, start, let it play until the count is 0, stop.
  bool play(std::string_view character) {
    for (const NoteSpec& n : notesFor(character, settings_.language, settings_.toneNote))
      voice_.setVoiceNote(1, n.value, n.length, 1);
    voice_.startSound();
    for (NotesLeft left = voice_.notesLeft(1); left.count() > 0; left = voice_.notesLeft(1)) {
      // Exactly up to the next change of the count, as a core that never oversleeps.
      const int64_t frames = left.untilChange().count() * settings_.sampleRate / 1'000'000'000;
      if (!renderFrames(std::max<int64_t>(frames, 1))) return false;
    }
    voice_.stopSound();
    return true;
  }

  // The final silence to its end.
  bool finish() {
    voice_.closeSound();
    return renderFrames(voice_.scheduledEndFrame() - voice_.playedFrames());
  }

 private:
  bool renderFrames(int64_t frames) {
    while (frames > 0) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(frames, static_cast<int64_t>(block_.size())));
      voice_.render(block_.data(), n);
      if (!sink_(block_.data(), n)) return false;
      frames -= static_cast<int64_t>(n);
    }
    return true;
  }

  const RenderSettings& settings_;
  const SampleSink& sink_;
  VoiceService voice_;
  std::vector<int16_t> block_;
};

// The characters a run hands to the code table, one byte each, a to z as capitals.
std::vector<std::string> charactersOf(std::string_view sjisText, const RenderSettings& settings) {
  std::vector<std::string> characters;
  if (settings.signals) characters = startSignal(settings.language);
  for (char byte : sjisText)
    characters.emplace_back(1, (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 32) : byte);
  if (settings.signals) characters.push_back(endSignal(settings.language));
  return characters;
}

}  // namespace

bool renderText(std::string_view sjisText, const RenderSettings& settings, const SampleSink& sink) {
  Player player(settings, sink);
  for (const std::string& c : charactersOf(sjisText, settings))
    if (!player.play(c)) return false;
  return player.finish();
}

double notesSeconds(std::string_view sjisText, const RenderSettings& settings) {
  double seconds = 0;
  for (const std::string& c : charactersOf(sjisText, settings))
    for (const NoteSpec& n : notesFor(c, settings.language, settings.toneNote))
      seconds += 360.0 / (settings.tempo * n.length);
  return seconds;
}

}  // namespace tambril::morse
