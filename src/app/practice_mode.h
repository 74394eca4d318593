#pragma once
// The practice modes by the numbers the menu shows them with ("1:文章 受信" .. "7:総合練習"; the
// speed test is 9), and what each of them does: the one place where a behaviour follows a mode.

#include <cstdint>

#include "morse/text_generator.h"

namespace tambril {

struct Core;

enum class Mode : int16_t {
  Sentences = 1,
  RandomGroups = 2,
  Letters = 3,  // letter learning: each character once
  KeyLearning = 4,
  Answering = 5,  // answered by key
  Reinforcement = 6,
  Course = 7,
  // An addition: set only while a session of the Koch course plays (no signals, no menu item).
  KochSession = 8,
  SpeedTest = 9,
  // An addition: set only while a text of the practice material plays (QSO texts).
  MaterialSession = 10,
};

// Where the text of a Start run comes from.
enum class TextSource : uint8_t { Sentence, Generator, Paris };

// Whether the text of a run shows while it plays.
enum class Hiding : uint8_t { Never, ByPreference, Always };

// Whether a run of the Start-driven modes is followed by the pause box.
enum class RunPause : uint8_t { ByRunMode, Always, Never };

struct ModeTraits {
  bool signals = false;        // framed by the start and end signals of radio traffic
  Hiding hidesText = Hiding::Never;
  bool keepsText = false;      // a command plays it from the idle window: its text may stay on screen
  bool endedByEsc = false;     // with its option on, Esc ends the run at once
  bool soundedAlone = false;   // a character (a typed key, a question) has no gap to the next to stretch
  bool saveable = false;       // has texts of its own to save as audio
  bool copyChecked = false;    // the copy check and typing along apply, when chosen in the settings
  bool measuresSpeed = false;  // European code, no sound options, the rates of its words
  bool firstCharacterOnly = false;  // a run sounds its first character only (the question)
  bool keyShownBig = false;    // the run's character shows large and set in
  bool learningPause = false;  // each character is followed by the learning pause
  bool pauseMenu = false;      // "一時停止" on the bar is enabled while it waits for Start
  RunPause pauseAfterRun = RunPause::ByRunMode;
  TextSource source = TextSource::Generator;
  morse::TextShape shape{};
  // Runs a keyboard-driven mode until it ends (selecting it, the pause menu if it has one);
  // null for the Start-driven modes.
  void (*drive)(Core&) = nullptr;

  bool keyboardDriven() const { return drive != nullptr; }
};

// The traits of a mode; a number no mode has gets those of none.
const ModeTraits& traitsOf(Mode mode);

}  // namespace tambril
