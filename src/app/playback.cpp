// Sounding characters and playing a whole practice text with its display and signals.
#include <chrono>

#include "app/trainer.h"
#include "formats/control_names.h"
#include "morse/code_table.h"
#include "morse/language.h"
#include "morse/practice_mode.h"
#include "text/characters.h"
#include "text/kana.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// Only the reception modes frame their text with the signals of radio traffic.
bool signalsFramed(int16_t practiceMode) {
  return practiceMode == morse::mode::kSentences || practiceMode == morse::mode::kRandomGroups;
}

// Character learning's pause after every character, played as a rest on the sound's own timeline.
constexpr std::chrono::milliseconds kLearningPause{800};

// Starts the queued notes and sleeps until the count may change, until it is 0. With `steps`
// every wake is a step (a queued command may run); without, the wait starts no command.
void playQueued(morse::SoundService& sound, Runtime& rt, Host& host, bool steps) {
  sound.startSound();
  for (morse::NotesLeft left = sound.notesLeft(1); left.count() > 0; left = sound.notesLeft(1)) {
    if (steps) rt.stepUntil(host.now() + left.untilChange());
    else rt.timedWait(left.untilChange());
  }
  sound.stopSound();
}

}  // namespace

void Trainer::CWCODE() {
  for (const morse::NoteSpec& note : morse::notesFor(s.currentChar, s.language, s.toneNote))
    sound.setVoiceNote(1, note.value, note.length, 1);
  playQueued(sound, rt, host, true);
}

void Trainer::CWSTART() {
  if (!signalsFramed(s.practiceMode)) return;
  for (const std::string& character : morse::startSignal(s.language)) {
    s.currentChar = character;
    CWCODE();
  }
}

void Trainer::CWEND() {
  if (!signalsFramed(s.practiceMode)) return;
  s.currentChar = morse::endSignal(s.language);
  CWCODE();
}

void Trainer::CWSOUND() {
  // Nothing to play: no sound, no display, no pause.
  if (s.practiceText.empty()) return;

  host.setText(control::kText10, " ");
  sound.openSound();
  sound.setVoiceAccent(1, s.speedTempo, 255, 1, 200);
  CWSTART();
  s.shownText.clear();

  // The monotonic clock: a run across midnight still shows the right time.
  const Clock::time_point start = host.now();
  auto showElapsed = [&] {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(host.now() - start).count();
    host.setText(control::kText2, text::numberText(static_cast<long>(seconds)));
  };

  // A command nested in a keyboard-driven mode may change practiceText; this run keeps its text.
  const std::string played = s.practiceText;
  for (size_t i = 0; i < played.size();) {
    showElapsed();
    // A double-byte character (from a sentence file) is one character: it has no code and is
    // shown whole.
    const std::string character = text::nextCharacter(played, i);
    s.currentChar = character;
    CWCODE();
    if (s.practiceMode == morse::mode::kAnswering) break;

    s.shownText += character.size() == 2 ? character : text::displayForm(character[0], s.language == morse::kJapanese);
    if (s.practiceMode == morse::mode::kKeyLearning) {
      host.setBigTextFontSize(120);
      s.shownText = "    " + s.shownText;
    }
    host.setText(control::kText10, s.shownText);
    if (s.practiceMode == morse::mode::kLetters) {
      sound.setVoiceRest(1, kLearningPause);
      playQueued(sound, rt, host, false);
    }

    host.setFocus(control::kMainForm);
    if (!rt.pollKey().empty()) PAUSE();
  }

  showElapsed();
  CWEND();
  sound.closeSound();
  if ((s.runMode == kStopAfterEachText || s.practiceMode == morse::mode::kSpeedTest) &&
      s.practiceMode != morse::mode::kCourse)
    PAUSE();
}

}  // namespace tambril
