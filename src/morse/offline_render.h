#pragma once
// Renders a text offline exactly as a run plays it: the run's plan (morse/run_plan.h) through
// the same voice service, band, timeline and synthesizer, each character queued when the count
// of the one before reaches 0.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "morse/band_settings.h"
#include "morse/language.h"
#include "morse/random.h"
#include "morse/run_plan.h"
#include "morse/sound_options.h"
#include "morse/sound_service.h"
#include "morse/timing.h"
#include "morse/tone_shape.h"
#include "text/characters.h"

namespace tambril::morse {

struct RenderSettings {
  int sampleRate = 48000;
  int tempo = kDefaultTempo;
  int toneNote = kDefaultToneNote;
  Language language = kEuropean;
  bool signals = false;  // frame the text with the start and end signals of modes 1 and 2
  int effectiveTempo = 0;  // the gaps stretched to this overall tempo when below tempo; 0 off
  ToneShape tone{};
  BandSettings band{};  // with any condition on, the band also sounds kBandMargin before and after
  std::optional<ExactSeconds> pauseAfterCharacter{};  // a rest after each character of the text
  SoundOptions sound{};  // speed ramp, random tone, extra word spacing
};

// The plan's shape of a run with these settings.
RunShape runShapeOf(const RenderSettings& settings);

inline constexpr std::chrono::milliseconds kBandMargin{500};

// Takes the samples as they are made; false stops the rendering.
using SampleSink = std::function<bool(const int16_t* samples, size_t count)>;

// Plays a Shift-JIS text that arrives in pieces, character by character as a run hands them to
// the code table (text/characters.h), and hands every sample to the sink, up to the end of the
// last note. Memory does not grow with the text. `draws` give the random tones, as the run's
// draws would.
class TextRenderer {
 public:
  TextRenderer(const RenderSettings& settings, SampleSink sink, Random draws = Random(1));
  ~TextRenderer();
  // False once the sink has refused samples.
  bool play(std::string_view sjisPiece);
  // Plays what is left and the end signal, and the final silence to its end.
  bool finish();

 private:
  class Player;
  std::unique_ptr<Player> player_;
  text::CharacterSplitter characters_;
  bool ok_ = true;
};

// How long the notes of such a rendering last, in seconds (the output adds a few frames of
// lead-in), for a text that arrives in pieces.
class NotesLength {
 public:
  explicit NotesLength(const RenderSettings& settings, Random draws = Random(1));
  void add(std::string_view sjisPiece);
  double finish();

 private:
  void add(const PlannedCharacter& p);
  static double seconds(const ExactSeconds& length);

  RunPlan plan_;
  RunVoice voice_;
  Random draws_;
  text::CharacterSplitter characters_;
  double seconds_ = 0;
  double waitingRest_ = 0;  // a word rest queued, sounding only if something follows it
};

// The same for a whole text.
double notesSeconds(std::string_view sjisText, const RenderSettings& settings);

}  // namespace tambril::morse
