// Sounding characters and playing a whole practice text with its display and signals.
#include <chrono>

#include "app/playback.h"
#include "app/run_control.h"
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

// The text of a reception run may stay hidden until its end, for the user to copy by ear alone.
bool hidesText(Core& c) {
  if (c.s.practiceMode == morse::mode::kKochSession) return true;  // copied by ear, then checked
  return signalsFramed(c.s.practiceMode) && c.options.preferences().hideTextWhilePlaying;
}

// The runs a command plays from the idle window, whose text may stay on screen after them.
bool playedByACommand(int16_t practiceMode) {
  return practiceMode == morse::mode::kSentences || practiceMode == morse::mode::kRandomGroups ||
         practiceMode == morse::mode::kLetters || practiceMode == morse::mode::kSpeedTest ||
         practiceMode == morse::mode::kKochSession;
}

// Character learning's pause after every character, played as a rest on the sound's own timeline.
constexpr std::chrono::milliseconds kLearningPause{800};

// Starts the queued notes and sleeps until the count may change, until it is 0. With `steps`
// every wake is a step (a queued command may run); without, the wait starts no command.
void playQueued(Core& c, bool steps) {
  c.sound.startSound();
  for (morse::NotesLeft left = c.sound.notesLeft(1); left.count() > 0; left = c.sound.notesLeft(1)) {
    if (steps) c.rt.stepUntil(c.host.now() + left.untilChange());
    else c.rt.timedWait(left.untilChange());
  }
  c.sound.stopSound();
}

}  // namespace

void CWCODE(Core& c) {
  for (const morse::NoteSpec& note : morse::notesFor(c.s.currentChar, c.s.language, c.s.toneNote))
    c.sound.setVoiceNote(1, note.value, note.length, 1);
  playQueued(c, true);
}

void CWSTART(Core& c) {
  if (!signalsFramed(c.s.practiceMode)) return;
  for (const std::string& character : morse::startSignal(c.s.language)) {
    c.s.currentChar = character;
    CWCODE(c);
  }
}

void CWEND(Core& c) {
  if (!signalsFramed(c.s.practiceMode)) return;
  c.s.currentChar = morse::endSignal(c.s.language);
  CWCODE(c);
}

void CWSOUND(Core& c) {
  // Nothing to play: no sound, no display, no pause.
  if (c.s.practiceText.empty()) return;

  c.host.setText(control::kText10, " ");
  c.runTextShown = false;
  const bool hidden = hidesText(c);
  c.sound.openSound();
  c.sound.setVoiceAccent(1, c.s.speedTempo, 255, 1, 200);
  CWSTART(c);
  c.s.shownText.clear();

  // The monotonic clock: a run across midnight still shows the right time.
  const Clock::time_point start = c.host.now();
  auto showElapsed = [&] {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(c.host.now() - start).count();
    c.host.setText(control::kText2, text::numberText(static_cast<long>(seconds)));
  };

  // A command nested in a keyboard-driven mode may change practiceText; this run keeps its text.
  const std::string played = c.s.practiceText;
  for (size_t i = 0; i < played.size();) {
    showElapsed();
    // A double-byte character (from a sentence file) is one character: it has no code and is
    // shown whole.
    const std::string character = text::nextCharacter(played, i);
    c.s.currentChar = character;
    CWCODE(c);
    if (c.s.practiceMode == morse::mode::kAnswering) break;

    c.s.shownText +=
        character.size() == 2 ? character : text::displayForm(character[0], c.s.language == morse::kJapanese);
    if (c.s.practiceMode == morse::mode::kKeyLearning) {
      c.host.setBigTextFontSize(120);
      c.s.shownText = "    " + c.s.shownText;
    }
    if (!hidden) c.host.setText(control::kText10, c.s.shownText);
    if (c.s.practiceMode == morse::mode::kLetters) {
      c.sound.setVoiceRest(1, kLearningPause);
      playQueued(c, false);
    }

    c.host.setFocus(control::kMainForm);
    if (!c.rt.pollKey().empty()) PAUSE(c);
  }

  showElapsed();
  CWEND(c);
  c.sound.closeSound();
  if (hidden) c.host.setText(control::kText10, c.s.shownText);
  c.runTextShown = playedByACommand(c.s.practiceMode);
  if ((c.s.runMode == kStopAfterEachText || c.s.practiceMode == morse::mode::kSpeedTest) &&
      c.s.practiceMode != morse::mode::kCourse)
    PAUSE(c);
}

bool keepsRunText(Core& c) {
  return c.runTextShown && c.options.preferences().keepTextAfterRun && c.host.text(control::kText10) == c.s.shownText;
}

}  // namespace tambril
