// Sounding characters and playing a whole practice text with its display and signals.
#include <chrono>

#include "app/trainer.h"
#include "morse/code_table.h"
#include "text/characters.h"
#include "text/kana.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// Only the reception modes frame their text with the signals of radio traffic.
bool signalsFramed(int16_t practiceMode) { return practiceMode == 1 || practiceMode == 2; }

}  // namespace

void Trainer::CWCODE() {
  for (const morse::NoteSpec& note : morse::notesFor(s.currentChar, s.language, s.toneNote))
    sound.setVoiceNote(1, note.value, note.length, 1);
  sound.startSound();
  // Each wait is a step: it sleeps until the count may change, and a queued command may run.
  while (sound.countVoiceNotes(1) > 0) rt.stepUntil(host.now() + sound.untilCountChanges());
  sound.stopSound();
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

  host.setText("Text10", " ");
  sound.openSound();
  sound.setVoiceAccent(1, s.speedTempo, 255, 1, 200);
  CWSTART();
  s.shownText.clear();

  // The monotonic clock: a run across midnight still shows the right time.
  const Clock::time_point start = host.now();
  auto showElapsed = [&] {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(host.now() - start).count();
    host.setText("Text2", text::numberText(static_cast<long>(seconds)));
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
    if (s.practiceMode == 5) break;

    s.shownText += character.size() == 2 ? character : text::displayForm(character[0], s.language == 2);
    if (s.practiceMode == 4) {
      host.setBigTextFontSize(120);
      s.shownText = "    " + s.shownText;
    }
    host.setText("Text10", s.shownText);
    // The count drops a little before the character's last silence ends; the pause follows it.
    if (s.practiceMode == 3) rt.timedWait(sound.untilQueueEnds() + std::chrono::milliseconds(800));

    host.setFocus("MainForm");
    if (!rt.pollKey().empty()) PAUSE();
  }

  showElapsed();
  CWEND();
  sound.closeSound();
  if ((s.runMode == 2 || s.practiceMode == 9) && s.practiceMode != 7) PAUSE();
}

}  // namespace tambril
