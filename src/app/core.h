#pragma once
// The core context every handler and procedure works on: the program state, the host, the
// sound, the command and key queues, the draws, and the few facts the subsystems keep between
// commands.

#include <cstdint>
#include <optional>
#include <string>

#include "app/host.h"
#include "app/options.h"
#include "app/preferences.h"
#include "app/runtime.h"
#include "app/state.h"
#include "morse/random.h"
#include "morse/sound_service.h"
#include "text/romaji.h"

namespace tambril {

// What a run gathers for the check of its copy.
struct RunCopy {
  bool judged = false;       // the run playing is copied by ear and checked: a Koch session, the drill
  bool typingAlong = false;  // keys typed during the run go into the copy line
  bool stopped = false;      // the last run was ended by Esc
  std::string heard;         // the characters of the last run whose tones all sounded, and its blanks
  std::string typed;         // what the user typed along (Shift-JIS)
  text::RomajiComposer romaji;
};

struct Core {
  Core(State& s_, Host& host_, morse::SoundService& sound_, Runtime& rt_, morse::Random& random_,
       const Options& options_, const Preferences& preferences_)
      : s(s_), host(host_), sound(sound_), rt(rt_), random(random_), options(options_), preferences(preferences_),
        progress(options_.progress ? *options_.progress : noProgress) {}

  State& s;
  Host& host;
  morse::SoundService& sound;
  Runtime& rt;
  morse::Random& random;
  const Options& options;
  // The settings dialog's live choices, read when they matter.
  const Preferences& preferences;
  NoProgressLog noProgress;
  ProgressLog& progress;

  bool windowShown = false;                // the error report shows the window if start-up did not
  std::optional<int16_t> savedSpeedTempo;  // the user's speed, set only while the course runs
  std::optional<float> savedSpacing;       // the user's spacing, likewise
  bool keepParameterFile = false;          // para.ini exists but could not be read: quitting leaves it
  std::optional<FontChoice> chosenFont;    // the display font last chosen, for the kept session
  std::string lastSentenceFile;            // UTF-8 path of the last sentence file loaded
  std::string drillCharacters;             // the adaptive drill's choice, played when mode 6 starts
  bool runTextShown = false;               // Text10 ended the last run showing the text a command played
  RunCopy run;
  std::optional<int> courseEffectiveTempo; // the Koch course's own effective tempo, while its sessions play
  bool speedBoxInWpm = false;              // Button3's caption and Edit1 are in WPM
};

// The effective tempo the gaps are stretched to now (0: none).
inline int effectiveTempoNow(const Core& c) { return c.courseEffectiveTempo.value_or(c.preferences.effectiveTempo); }

}  // namespace tambril
