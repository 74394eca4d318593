#pragma once
// The plan of a run: what each character tells the voice (its notes, the stretched gap after
// it, the pauses and rests around it) and what the run shows and keeps of it. The live run and
// the offline renderer follow the same plan, so a saved file sounds as the run does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morse/code_table.h"
#include "morse/language.h"
#include "morse/random.h"
#include "morse/sound_options.h"
#include "morse/sound_service.h"

namespace tambril::morse {

// What a run's mode and settings make of it.
struct RunShape {
  Language language = kEuropean;
  bool signals = false;       // framed with the start and end signals
  bool soundedAlone = false;  // a key or a question: no gap to stretch after it
  std::optional<ExactSeconds> pauseAfterCharacter;  // a rest after each character of the text
  SoundOptions sound;
  // The band alone before the start and after the end (a file's); without, the voice lays the
  // band from the run's first tone until its notes have sounded.
  std::optional<ExactSeconds> bandMargin{};
};

// The speed and tone the voice has now, and the tempo the gaps stretch to (0: none).
struct RunVoice {
  int tempo = 0;
  int toneNote = 0;
  int effectiveTempo = 0;
};

struct PlannedCharacter {
  std::string character;
  std::string shown;  // what the display adds for it (a double-byte character whole)
  std::optional<int> tempo;  // the voice changes to this tempo first (the speed ramp)
  std::vector<NoteSpec> notes;
  std::optional<ExactSeconds> stretch;  // the gap after the notes, stretched to the effective speed
  std::optional<ExactSeconds> pause;    // waited for on its own once the character has sounded
  std::optional<ExactSeconds> wordRest;  // extra word spacing, queued to sound before what follows
  std::optional<ExactSeconds> restBefore;  // queued before the notes, not counted with them

  // Queues the rest before, the tempo, the notes and the stretch (not the pause or the word
  // rest); returns how many of the notes and the stretch it queued.
  size_t queueOn(SoundService& sound) const;
  // Whether every tone sounded when a stop dropped the last `dropped` of the `queued` notes; a
  // character with no tones never sounds.
  bool heardWhole(size_t queued, size_t dropped) const;
};

// One character sounded at `voice`.
PlannedCharacter planCharacter(std::string_view character, Language language, const RunVoice& voice, bool stretched);

// The characters of one run in order. The caller passes the voice as it stands before each one
// (a command during a live run may change speed or tone) and takes back what the plan changed.
class RunPlan {
 public:
  explicit RunPlan(const RunShape& shape) : shape_(shape) {}

  const RunShape& shape() const { return shape_; }
  // The characters of the start signal; none without signals.
  std::vector<std::string> startSignal() const;
  // A character of a signal at the voice as it stands.
  PlannedCharacter signal(std::string_view character, const RunVoice& voice) const;
  // Once the start signal has sounded: the tone drawn for the whole run.
  void beginText(RunVoice& voice, Random& draws);
  // A character of the text; a word's first one moves the ramp on and draws a group's tone.
  PlannedCharacter next(std::string_view character, RunVoice& voice, Random& draws);
  // The words begun so far.
  int words() const { return words_; }
  // The end signal (none without signals), set apart by a word space when Esc cut the run.
  std::optional<PlannedCharacter> endSignal(const RunVoice& voice, bool stopped) const;
  // Once the run has ended: what the options changed goes back to what the text began with,
  // the speed after a ramp, the tone after a drawn one; else a speed or tone chosen during the
  // run stays.
  void restore(RunVoice& voice) const;

 private:
  RunShape shape_;
  RunVoice atText_;  // as the text began, before its tone was drawn
  int words_ = 0;
  bool afterBlank_ = true;
};

}  // namespace tambril::morse
