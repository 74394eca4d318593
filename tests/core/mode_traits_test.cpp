// What each mode does with a run, seen through the scripted host: the signals, the display, the
// pauses, Esc, the copy check and the saved audio, mode by mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/copy_check.h"
#include "app/playback.h"
#include "app/practice_export.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

// What a run of "EE" does in one mode.
struct Seen {
  bool framed;             // sounds more than its text: the start and end signals
  bool firstOnly;          // sounds only its first character
  bool showsAsItPlays;     // the first character shows before the run ends
  bool showsWithHiding;    // ... with "hide the text while playing" chosen
  bool shownBig;           // the display grows to 120 points
  bool keepsText;          // the text may stay on screen after the run
  bool learningPause;      // the 0.8 s pause after each character
  bool stretched;          // the gaps follow the effective speed
  bool pausesContinuous;   // the pause box follows the run in continuous runs
  bool pausesStopping;     // ... in runs that stop after each text
  bool endedByEsc;         // with its option on, Esc ends the run
  bool rates;              // the speed of each word is shown
  bool copyAsked;          // with the copy check chosen, the copy is asked for after it
  bool saveable;           // "音声で保存" has texts for it
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  for (bool b : {s.framed, s.firstOnly, s.showsAsItPlays, s.showsWithHiding, s.shownBig, s.keepsText,
                 s.learningPause, s.stretched, s.pausesContinuous, s.pausesStopping, s.endedByEsc, s.rates,
                 s.copyAsked, s.saveable})
    out << (b ? '1' : '0');
  return out;
}

const std::string kPauseCaption = text::sjis("一時停止");
constexpr unsigned char kEscape = 27;

// A run of `text` in `mode` on a fresh trainer, with what `prepare` chose first.
std::unique_ptr<TrainerRig> run(Mode mode, const std::function<void(TrainerRig&)>& prepare = {},
                                const std::string& text = "EE") {
  auto rig = std::make_unique<TrainerRig>();
  rig->host.onBox = [](const Box&) { return -1; };
  rig->s.practiceMode = mode;
  rig->s.practiceText = text;
  if (prepare) prepare(*rig);
  CWSOUND(rig->core);
  return rig;
}

size_t tones(const TrainerRig& rig) {
  const auto schedule = rig.sound.schedule();
  return static_cast<size_t>(std::count_if(schedule.begin(), schedule.end(),
                                           [](const morse::ScheduledNote& n) { return n.value != 0; }));
}

bool calls(const TrainerRig& rig, const std::string& call) {
  return std::ranges::find(rig.soundCalls.calls, call) != rig.soundCalls.calls.end();
}

bool firstCharacterShown(const TrainerRig& rig) {
  const auto& history = rig.host.textHistory("Text10");
  return std::ranges::any_of(history, [](const std::string& t) { return t.find_first_not_of(' ') != std::string::npos &&
                                                                          t.substr(t.find_first_not_of(' ')) == "E"; });
}

size_t pauses(const TrainerRig& rig) {
  return static_cast<size_t>(std::ranges::count_if(rig.host.boxes(), [](const Box& b) { return b.caption == kPauseCaption; }));
}

Seen seenIn(Mode mode) {
  Seen seen{};
  {
    const auto rig = run(mode);
    seen.framed = tones(*rig) > 2;
    seen.firstOnly = tones(*rig) == 1;
    seen.showsAsItPlays = firstCharacterShown(*rig);
    seen.shownBig = rig->host.bigTextFontSize() == 120;
    seen.keepsText = rig->core.runTextShown;
    seen.learningPause = calls(*rig, "rest 800/1000");
    seen.pausesContinuous = pauses(*rig) > 0;
  }
  seen.showsWithHiding = firstCharacterShown(*run(mode, [](TrainerRig& r) { r.preferences.hideTextWhilePlaying = true; }));
  {
    // At a quarter of the speed a character's gap is stretched by a rest of its own.
    const auto rig = run(mode, [](TrainerRig& r) { r.preferences.effectiveTempo = 35; });
    const auto& all = rig->soundCalls.calls;
    seen.stretched = std::ranges::any_of(all, [](const std::string& c) { return c.starts_with("rest ") && c != "rest 800/1000"; });
  }
  seen.pausesStopping = pauses(*run(mode, [](TrainerRig& r) { r.s.runMode = kStopAfterEachText; })) > 0;
  seen.endedByEsc = run(
                        mode,
                        [](TrainerRig& r) {
                          r.preferences.escapeStopsRun = true;
                          r.host.key(kEscape);
                        },
                        "EEEEEEEEEE")
                        ->core.run.stopped;
  seen.rates = !run(mode, [](TrainerRig& r) { r.preferences.speedTestRates = true; }, "E E E")
                    ->host.textOf("Text9")
                    .empty();
  {
    const auto rig = run(mode, [](TrainerRig& r) { r.preferences.copyCheck = true; });
    checkCopyAfterRun(rig->core);
    seen.copyAsked = !rig->host.copyRequests().empty();
  }
  {
    TrainerRig rig;
    rig.s.practiceMode = mode;
    seen.saveable = makePracticeExport(rig.core, 1, 7).saveable;
  }
  return seen;
}

TEST(ModeTraits, EachModeRunsAsItsTraitsSay) {
  struct Case {
    Mode mode;
    Seen seen;
  };
  // framed, firstOnly, showsAsItPlays, showsWithHiding, shownBig, keepsText, learningPause, stretched,
  // pausesContinuous, pausesStopping, endedByEsc, rates, copyAsked, saveable
  const Case cases[] = {
      {Mode::Sentences, {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1}},
      {Mode::RandomGroups, {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1}},
      {Mode::Letters, {0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0, 0, 1}},
      {Mode::KeyLearning, {0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {Mode::Answering, {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {Mode::Reinforcement, {0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}},
      {Mode::Course, {0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
      {Mode::KochSession, {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0}},
      {Mode::SpeedTest, {0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1}},
      {Mode::MaterialSession, {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode));
    EXPECT_EQ(seenIn(c.mode), c.seen);
  }
}

}  // namespace
}  // namespace tambril::testing
