#pragma once
// What the user sets in the settings dialog: additions to the trainer's behaviour, kept apart
// from para.ini by the desktop. With every default the trainer behaves as without them.

#include <string>

#include "morse/band_settings.h"
#include "morse/sound_options.h"
#include "morse/tone_shape.h"

namespace tambril {

// The Koch course's own settings; the defaults are sessions of 20 groups of 5 at the user's speed.
struct KochSettings {
  int groups = 20;        // groups of a session, when it is not timed
  int minutes = 0;        // a session of about this many minutes instead; 0 counts groups
  int groupLength = 5;    // characters of a group; 0 draws each group's length from 2 to 7
  int tempo = 0;          // the course's character speed as a tempo; 0 the user's speed
  int effectiveTempo = 0; // the course's effective speed as a tempo; 0 as the settings' own
  bool prosigns = false;  // the International order ends with = + ( $ (BT AR KN SK)
  bool operator==(const KochSettings&) const = default;
};

struct Preferences {
  // Closing the main window with its close box also saves para.ini, as quitting does.
  bool saveParametersOnClose = false;
  // Effective (Farnsworth) speed as a tempo below the speed's; 0 is off.
  int effectiveTempo = 0;
  morse::ToneShape tone;
  // The sound server's sink the sound goes to; empty for the server's default.
  std::string outputDevice;
  morse::BandSettings band;
  // Speed ramp, random tone and wider word gaps of a run's text.
  morse::SoundOptions sound;
  // Language, run mode, ratios, spacing, display font and the last sentence file carry over to
  // the next start.
  bool rememberSession = false;
  // Esc ends a Start run or a course part at once, with its end signal.
  bool escapeStopsRun = false;
  // After a run of modes 1 and 2 the user types what was copied and it is checked ("受信後に照合").
  bool copyCheck = false;
  // Keys typed during a copy-checked run of modes 1 and 2 go into the copy line, not the pause box.
  bool typeAlong = false;
  // The text stays hidden while it plays and shows at the end of the run.
  bool hideTextWhilePlaying = false;
  // The played text stays on screen after the run.
  bool keepTextAfterRun = false;
  // Kana may be typed in romaji in mode 5 and in the copy check.
  bool romajiKana = false;
  // The speed test's result also gives the measured WPM and characters per minute.
  bool speedTestRates = false;
  KochSettings koch;
  // The speed box shows and takes words per minute (PARIS) in place of 字/分.
  bool speedInWpm = false;
  // The speed box takes 5 to 60 WPM (tempo 50 to 600) in place of 23 to 181 字/分.
  bool wideSpeedRange = false;

  bool operator==(const Preferences&) const = default;
};

}  // namespace tambril
