// Sounding characters and playing a whole practice text with its display and signals.
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/playback.h"
#include "app/run_control.h"
#include "app/run_sound.h"
#include "app/speed_test_rates.h"
#include "app/type_along.h"
#include "formats/control_names.h"
#include "morse/code_table.h"
#include "morse/effective_speed.h"
#include "morse/language.h"
#include "morse/practice_mode.h"
#include "morse/sound_options.h"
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
  if (c.s.practiceMode == morse::mode::kKochSession || c.s.practiceMode == morse::mode::kMaterialSession || c.run.judged)
    return true;  // copied by ear, then checked
  return signalsFramed(c.s.practiceMode) && c.preferences.hideTextWhilePlaying;
}

// A copy of this run is asked for once it has ended: the text stays hidden until the result.
bool copyFollows(const Core& c) {
  return c.run.judged || (signalsFramed(c.s.practiceMode) && c.preferences.copyCheck);
}

// Keys typed during the run go into the copy line in place of the pause box.
bool typesAlong(const Core& c) {
  return c.run.judged || (signalsFramed(c.s.practiceMode) && c.preferences.copyCheck && c.preferences.typeAlong);
}

// The runs a command plays from the idle window, whose text may stay on screen after them.
bool playedByACommand(int16_t practiceMode) {
  return practiceMode == morse::mode::kSentences || practiceMode == morse::mode::kRandomGroups ||
         practiceMode == morse::mode::kLetters || practiceMode == morse::mode::kSpeedTest ||
         practiceMode == morse::mode::kKochSession || practiceMode == morse::mode::kMaterialSession;
}

constexpr unsigned char kEscape = 27;

// With its option on, Esc ends a Start run, a course part or a checked run at once.
bool escapeEndsRun(const Core& c) {
  if (!c.preferences.escapeStopsRun) return false;
  if (c.run.judged) return true;
  switch (c.s.practiceMode) {
    case morse::mode::kSentences:
    case morse::mode::kRandomGroups:
    case morse::mode::kLetters:
    case morse::mode::kSpeedTest:
    case morse::mode::kCourse:
    case morse::mode::kKochSession:
      return true;
    default:
      return false;
  }
}

// Esc is typed and ends this run: waits end at once, and nothing more is queued.
bool escapePending(const Core& c) { return c.rt.nextKeyIs(kEscape) && escapeEndsRun(c); }

// How long Esc waits for the sound to tell what its stop dropped; a sound that does not tell by
// then is taken to have dropped every note left.
constexpr std::chrono::milliseconds kStopTold{250};

// Starts the queued notes and sleeps until the count may change, until it is 0. With `steps`
// every wake is a step (a queued command may run); without, the wait starts no command. An Esc
// that ends the run ends a `stoppable` wait, and the notes not started are dropped. Keys typed
// along go into the copy line as they come. Returns how many notes the stop dropped: 0 when
// all have played.
int playQueued(Core& c, bool steps, bool stoppable = true) {
  c.sound.startSound();
  morse::NotesLeft left = c.sound.notesLeft(1);
  for (; left.count() > 0; left = c.sound.notesLeft(1)) {
    if (c.run.typingAlong) takeTypedKeys(c, escapeEndsRun(c));
    if (stoppable && escapePending(c)) break;
    if (steps) c.rt.stepUntil(c.host.now() + left.untilChange());
    else c.rt.timedWait(left.untilChange());
  }
  c.sound.stopSound();
  if (left.count() == 0) return 0;
  // What the stop kept is only known once the sound has taken it: a tone begun by then plays on.
  const Clock::time_point giveUp = c.host.now() + kStopTold;
  for (;;) {
    const int dropped = c.sound.notesLeft(1).droppedByStop();
    if (dropped >= 0) return dropped;
    if (c.host.now() >= giveUp) return left.count();
    c.rt.timedWait(std::chrono::milliseconds(2));
  }
}

// At the start of word `word` of a run: its speed on the ramp and its own tone.
void applyWordSound(Core& c, const morse::SoundOptions& sound, int16_t runTempo, int word) {
  const int tempo = morse::rampedTempo(sound, runTempo, word);
  if (tempo != c.s.speedTempo) {
    c.s.speedTempo = static_cast<int16_t>(tempo);
    c.sound.setVoiceAccent(1, tempo, 255, 1, 200);
  }
  if (sound.randomTone == morse::SoundOptions::RandomTone::PerGroup)
    c.s.toneNote = static_cast<int16_t>(morse::randomToneNote(sound, c.random));
}

// A character sounded alone (a typed key, a question) has no gap to the next one to stretch.
bool soundedAlone(int16_t practiceMode) {
  return practiceMode == morse::mode::kKeyLearning || practiceMode == morse::mode::kAnswering;
}

// CWCODE; the end signal is not `stoppable`: the run that Esc ended ends with it. True when the
// character has tones and every one of them sounds: a tone that has begun plays to its end
// when Esc drops the notes after it, so a character cut in its closing gap is heard whole.
bool soundCharacter(Core& c, bool stoppable) {
  const std::vector<morse::NoteSpec> notes = morse::notesFor(c.s.currentChar, c.s.language, c.s.toneNote);
  for (const morse::NoteSpec& note : notes) c.sound.setVoiceNote(1, note.value, note.length, 1);
  size_t queued = notes.size();
  if (!soundedAlone(c.s.practiceMode))
    if (const auto stretch = morse::stretchAfter(c.s.currentChar, c.s.language, c.s.speedTempo,
                                                 effectiveTempoNow(c))) {
      c.sound.setVoiceRest(1, *stretch);
      ++queued;
    }
  const size_t dropped = static_cast<size_t>(playQueued(c, true, stoppable));
  const auto tone = std::find_if(notes.rbegin(), notes.rend(), [](const morse::NoteSpec& n) { return n.value != 0; });
  if (tone == notes.rend()) return false;
  // The notes dropped are the last ones queued: the character was heard whole if only silences were.
  const size_t lastTone = static_cast<size_t>(notes.rend() - tone) - 1;
  return lastTone < queued - dropped;
}

}  // namespace

void CWCODE(Core& c) { soundCharacter(c, true); }

void CWSTART(Core& c) {
  if (!signalsFramed(c.s.practiceMode)) return;
  for (const std::string& character : morse::startSignal(c.s.language)) {
    if (escapePending(c)) return;
    c.s.currentChar = character;
    CWCODE(c);
  }
}

void CWEND(Core& c) {
  if (!signalsFramed(c.s.practiceMode)) return;
  c.s.currentChar = morse::endSignal(c.s.language);
  soundCharacter(c, false);
}

void CWSOUND(Core& c) {
  c.run.heard.clear();
  // Nothing to play: no sound, no display, no pause.
  if (c.s.practiceText.empty()) return;

  c.host.setText(control::kText10, " ");
  c.runTextShown = false;
  const bool hidden = hidesText(c), copied = copyFollows(c);
  c.run.stopped = false;
  if (typesAlong(c)) startTypingAlong(c);
  openRunSound(c);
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
  // When each word began: the speed test measures from word to word, where the sound's
  // lookahead cancels out.
  std::vector<Clock::time_point> wordStarts;
  // The sound options change the speed and tone for this run only; the speed test keeps its own.
  const morse::SoundOptions sound =
      c.s.practiceMode == morse::mode::kSpeedTest ? morse::SoundOptions{} : c.preferences.sound;
  const int16_t runTempo = c.s.speedTempo, runTone = c.s.toneNote;
  if (sound.randomTone == morse::SoundOptions::RandomTone::PerRun)
    c.s.toneNote = static_cast<int16_t>(morse::randomToneNote(sound, c.random));
  bool stopped = false;  // by Esc
  for (size_t i = 0; i < played.size();) {
    if (escapePending(c)) {
      c.rt.pollKey();
      stopped = true;
      break;
    }
    showElapsed();
    // A double-byte character (from a sentence file) is one character: it has no code and is
    // shown whole.
    const size_t at = i;
    const std::string character = text::nextCharacter(played, i);
    if (character != " " && (at == 0 || played[at - 1] == ' ')) {
      wordStarts.push_back(c.host.now());
      applyWordSound(c, sound, runTempo, static_cast<int>(wordStarts.size()) - 1);
    }
    c.s.currentChar = character;
    const bool heard = soundCharacter(c, true);
    if (character == " " && sound.extraWordUnits > 0)
      c.sound.setVoiceRest(1, morse::ExactSeconds{12 * sound.extraWordUnits, c.s.speedTempo});
    if (c.s.practiceMode == morse::mode::kAnswering) break;
    // Only what sounded is judged: a character with no code, or cut before its last tone, is not.
    if (character == " " || heard) c.run.heard += character;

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
    if (c.run.typingAlong) {
      takeTypedKeys(c, escapeEndsRun(c));
      if (!escapePending(c)) continue;
    }
    const std::string key = c.rt.pollKey();
    if (key.empty()) continue;
    if (key == std::string(1, static_cast<char>(kEscape)) && escapeEndsRun(c)) {
      stopped = true;
      break;
    }
    PAUSE(c);
  }

  stopTypingAlong(c);
  c.run.stopped = stopped;
  showElapsed();
  // The gap the cut character lost: a word space sets the end signal apart.
  if (stopped && signalsFramed(c.s.practiceMode)) c.sound.setVoiceRest(1, morse::ExactSeconds{7 * 12, c.s.speedTempo});
  if (c.s.practiceMode == morse::mode::kSpeedTest && c.preferences.speedTestRates)
    c.host.setText(control::kText9, speedTestRates(wordStarts));
  CWEND(c);
  c.sound.closeSound();
  // Only what the options changed goes back: a speed or tone chosen during the run stays.
  if (sound.rampStepWpm > 0) c.s.speedTempo = runTempo;
  if (sound.randomTone != morse::SoundOptions::RandomTone::Off) c.s.toneNote = runTone;
  // A copy asked for next is asked with the text still hidden; its result shows it.
  if (hidden && !copied) c.host.setText(control::kText10, c.s.shownText);
  c.runTextShown = playedByACommand(c.s.practiceMode);
  if (!copied) pauseAfterRun(c);
}

void pauseAfterRun(Core& c) {
  if ((c.s.runMode == kStopAfterEachText || c.s.practiceMode == morse::mode::kSpeedTest) &&
      c.s.practiceMode != morse::mode::kCourse)
    PAUSE(c);
}

bool keepsRunText(Core& c) {
  return c.runTextShown && c.preferences.keepTextAfterRun && c.host.text(control::kText10) == c.s.shownText;
}

}  // namespace tambril
