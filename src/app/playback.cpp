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
#include "morse/language.h"
#include "app/practice_mode.h"
#include "morse/run_plan.h"
#include "text/characters.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

const ModeTraits& traits(const Core& c) { return traitsOf(c.s.practiceMode); }

// The text of a run may stay hidden until its end, for the user to copy by ear alone.
bool hidesText(const Core& c) {
  if (c.run.judged) return true;  // copied by ear, then checked
  const Hiding hiding = traits(c).hidesText;
  return hiding == Hiding::Always || (hiding == Hiding::ByPreference && c.preferences.hideTextWhilePlaying);
}

// A copy of this run is asked for once it has ended: the text stays hidden until the result.
bool copyFollows(const Core& c) { return c.run.judged || (traits(c).copyChecked && c.preferences.copyCheck); }

// Keys typed during the run go into the copy line in place of the pause box.
bool typesAlong(const Core& c) { return copyFollows(c) && (c.run.judged || c.preferences.typeAlong); }

constexpr unsigned char kEscape = 27;

// With its option on, Esc ends a Start run, a course part or a checked run at once.
bool escapeEndsRun(const Core& c) {
  return c.preferences.escapeStopsRun && (c.run.judged || traits(c).endedByEsc);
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

morse::RunVoice voiceOf(const Core& c) { return {c.s.speedTempo, c.s.toneNote, effectiveTempoNow(c)}; }

void setVoice(Core& c, const morse::RunVoice& voice) {
  c.s.speedTempo = static_cast<int16_t>(voice.tempo);
  c.s.toneNote = static_cast<int16_t>(voice.toneNote);
}

// Sounds one planned character; the end signal is not `stoppable`: the run that Esc ended ends
// with it. True when the character has tones and every one of them sounds: a tone that has
// begun plays to its end when Esc drops the notes after it, so a character cut in its closing
// gap is heard whole.
bool soundPlanned(Core& c, const morse::PlannedCharacter& p, bool stoppable) {
  const size_t queued = p.queueOn(c.sound);
  const size_t dropped = static_cast<size_t>(playQueued(c, true, stoppable));
  return p.heardWhole(queued, dropped);
}

}  // namespace

morse::RunShape runShape(const State& s, const Preferences& preferences) {
  morse::RunShape shape;
  shape.language = s.language;
  const ModeTraits& mode = traitsOf(s.practiceMode);
  shape.signals = mode.signals;
  shape.soundedAlone = mode.soundedAlone;
  if (mode.learningPause) shape.pauseAfterCharacter = kLearningPause;
  // The sound options change the speed and tone of a run; the speed test keeps its own.
  if (!mode.measuresSpeed) shape.sound = preferences.sound;
  return shape;
}

void CWCODE(Core& c) {
  soundPlanned(c, morse::planCharacter(c.s.currentChar, c.s.language, voiceOf(c), !traits(c).soundedAlone),
               true);
}

void CWSTART(Core& c) {
  const morse::RunPlan plan(runShape(c.s, c.preferences));
  for (const std::string& character : plan.startSignal()) {
    if (escapePending(c)) return;
    c.s.currentChar = character;
    soundPlanned(c, plan.signal(character, voiceOf(c)), true);
  }
}

void CWEND(Core& c) {
  if (const auto end = morse::RunPlan(runShape(c.s, c.preferences)).endSignal(voiceOf(c), false)) {
    c.s.currentChar = end->character;
    soundPlanned(c, *end, false);
  }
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
  c.sound.setTempo(c.s.speedTempo);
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
  morse::RunPlan plan(runShape(c.s, c.preferences));
  morse::RunVoice voice = voiceOf(c);
  plan.beginText(voice, c.random);
  setVoice(c, voice);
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
    c.s.currentChar = text::nextCharacter(played, i);
    // A command during the run may have changed the speed or tone.
    voice = voiceOf(c);
    const int words = plan.words();
    const morse::PlannedCharacter p = plan.next(c.s.currentChar, voice, c.random);
    if (plan.words() > words) wordStarts.push_back(c.host.now());
    setVoice(c, voice);
    const bool heard = soundPlanned(c, p, true);
    if (p.wordRest) c.sound.setVoiceRest(1, *p.wordRest);
    if (traits(c).firstCharacterOnly) break;
    // Only what sounded is judged: a character with no code, or cut before its last tone, is not.
    const std::string& character = p.character;
    if (character == " " || heard) c.run.heard += character;

    c.s.shownText += p.shown;
    if (traits(c).keyShownBig) {
      c.host.setBigTextFontSize(120);
      c.s.shownText = "    " + c.s.shownText;
    }
    if (!hidden) c.host.setText(control::kText10, c.s.shownText);
    if (p.pause) {
      c.sound.setVoiceRest(1, *p.pause);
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
  if (traits(c).measuresSpeed && c.preferences.speedTestRates)
    c.host.setText(control::kText9, speedTestRates(wordStarts));
  if (const auto end = plan.endSignal(voiceOf(c), stopped)) {
    c.s.currentChar = end->character;
    soundPlanned(c, *end, false);
  }
  c.sound.closeSound();
  voice = voiceOf(c);
  plan.restore(voice);
  setVoice(c, voice);
  // A copy asked for next is asked with the text still hidden; its result shows it.
  if (hidden && !copied) c.host.setText(control::kText10, c.s.shownText);
  c.runTextShown = traits(c).keepsText;
  if (!copied) pauseAfterRun(c);
}

void pauseAfterRun(Core& c) {
  const RunPause pause = traitsOf(c.s.practiceMode).pauseAfterRun;
  if (pause == RunPause::Always || (pause == RunPause::ByRunMode && c.s.runMode == kStopAfterEachText)) PAUSE(c);
}

bool keepsRunText(Core& c) {
  return c.runTextShown && c.preferences.keepTextAfterRun && c.host.text(control::kText10) == c.s.shownText;
}

}  // namespace tambril
