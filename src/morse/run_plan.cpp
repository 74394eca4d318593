/*
 * Turns the characters of a run into notes, gaps and tempo changes, which queueOn() hands to the
 * voice. The order is startSignal() with signal(), beginText(), next() for each character,
 * endSignal() and restore(). beginText() records the speed and tone that the ramp starts from and
 * restore() returns to, so it must precede next().
 */
#include "morse/run_plan.h"

#include <algorithm>

#include "morse/effective_speed.h"
#include "morse/language.h"
#include "text/kana.h"

namespace tambril::morse {

size_t PlannedCharacter::queueOn(SoundService& sound) const {
  if (restBefore) sound.setVoiceRest(1, *restBefore);
  // setVoiceNote() is given no tempo, so the change goes in ahead of the notes it applies to.
  if (tempo) sound.setTempo(*tempo);
  for (const NoteSpec& note : notes) sound.setVoiceNote(1, note.value, note.length, 1);
  if (!stretch) return notes.size();
  sound.setVoiceRest(1, *stretch);
  return notes.size() + 1;
}

bool PlannedCharacter::heardWhole(size_t queued, size_t dropped) const {
  const auto tone = std::find_if(notes.rbegin(), notes.rend(), [](const NoteSpec& n) { return n.value != 0; });
  if (tone == notes.rend()) return false;
  // The notes dropped are the last ones queued: the character was heard whole if only silences were.
  const size_t lastTone = static_cast<size_t>(notes.rend() - tone) - 1;
  // For tone, silence, tone, silence and a stretch, queued is 5 and lastTone 2: dropping 2 leaves
  // 3, heard whole; dropping 3 loses the last tone. The first test keeps the unsigned subtraction
  // from wrapping.
  return dropped <= queued && lastTone < queued - dropped;
}

PlannedCharacter planCharacter(std::string_view character, Language language, const RunVoice& voice, bool stretched) {
  PlannedCharacter p;
  p.character = std::string(character);
  if (character.size() == 2) p.shown = p.character;
  else if (!character.empty()) p.shown = text::displayForm(static_cast<unsigned char>(character[0]), language == kJapanese);
  p.notes = notesFor(character, language, voice.toneNote);
  if (stretched) p.stretch = stretchAfter(character, language, voice.tempo, voice.effectiveTempo);
  return p;
}

std::vector<std::string> RunPlan::startSignal() const {
  return shape_.signals ? morse::startSignal(shape_.language) : std::vector<std::string>{};
}

PlannedCharacter RunPlan::signal(std::string_view character, const RunVoice& voice) const {
  return planCharacter(character, shape_.language, voice, !shape_.soundedAlone);
}

void RunPlan::beginText(RunVoice& voice, Random& draws) {
  atText_ = voice;
  if (shape_.sound.randomTone == SoundOptions::RandomTone::PerRun) voice.toneNote = randomToneNote(shape_.sound, draws);
}

PlannedCharacter RunPlan::next(std::string_view character, RunVoice& voice, Random& draws) {
  std::optional<int> tempo;
  const bool blank = character == " ";
  // afterBlank_ starts true, so the first character opens a word even without a blank before it,
  // and a row of blanks opens just one.
  if (!blank && afterBlank_) {
    // Without a ramp a speed chosen during the run stays.
    const int ramped = rampedTempo(shape_.sound, atText_.tempo, words_);
    if (shape_.sound.rampStepWpm > 0 && ramped != voice.tempo) tempo = voice.tempo = ramped;
    if (shape_.sound.randomTone == SoundOptions::RandomTone::PerGroup)
      voice.toneNote = randomToneNote(shape_.sound, draws);
    ++words_;
  }
  afterBlank_ = blank;
  // Planned after the ramp and the tone draw, so the notes and the stretch use the new values.
  PlannedCharacter p = planCharacter(character, shape_.language, voice, !shape_.soundedAlone);
  p.tempo = tempo;
  // A unit is 12 / tempo seconds: 5 extra units at tempo 60 give 60 / 60, one second.
  if (blank && shape_.sound.extraWordUnits > 0) p.wordRest = ExactSeconds{12 * shape_.sound.extraWordUnits, voice.tempo};
  p.pause = shape_.pauseAfterCharacter;
  return p;
}

std::optional<PlannedCharacter> RunPlan::endSignal(const RunVoice& voice, bool stopped) const {
  if (!shape_.signals) return std::nullopt;
  PlannedCharacter p = signal(morse::endSignal(shape_.language), voice);
  // The gap the cut character lost: a word space sets the end signal apart.
  if (stopped) p.restBefore = ExactSeconds{7 * 12, voice.tempo};
  return p;
}

void RunPlan::restore(RunVoice& voice) const {
  if (shape_.sound.rampStepWpm > 0) voice.tempo = atText_.tempo;
  if (shape_.sound.randomTone != SoundOptions::RandomTone::Off) voice.toneNote = atText_.toneNote;
}

}  // namespace tambril::morse
