/*
 * Keeps one constant row of traits per mode number, which traitsOf looks up, so callers can ask
 * what a mode does instead of comparing mode numbers. A row with a drive function belongs to a
 * keyboard-driven mode: the function runs the mode's menu procedure first, then its loop, and
 * returns when the loop does. Rows are found by position alone, so their order must match the
 * numbers in Mode.
 */
#include "app/practice_mode.h"

#include <array>

#include "app/course.h"
#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "formats/control_names.h"

namespace tambril {
namespace {

void driveKeyLearning(Core& c) {
  LBK_ON(c);
  keyLearning(c);
}

void driveAnswering(Core& c) {
  CHK_ON(c);
  answering(c);
}

void driveReinforcement(Core& c) {
  KYOUKA_ON(c);
  // Enabled before the loop is entered, because the loop does not return until the mode ends.
  c.host.setMenuEnabled(control::kPauseMenu, true);
  reinforcement(c);
}

void driveCourse(Core& c) {
  SOUGOU_ON(c);
  c.host.setMenuEnabled(control::kPauseMenu, true);
  course(c);
}

constexpr morse::TextShape kGroups{.blanks = true};
constexpr morse::TextShape kGivenSetInGroups{.fromGiven = true, .blanks = true};

// Indexed by the mode's number; 0 is no mode.
constexpr std::array<ModeTraits, 11> kTraits{{
    {},
    // Sentences
    {.signals = true, .hidesText = Hiding::ByPreference, .keepsText = true, .endedByEsc = true, .saveable = true,
     .copyChecked = true, .source = TextSource::Sentence},
    // RandomGroups
    {.signals = true, .hidesText = Hiding::ByPreference, .keepsText = true, .endedByEsc = true, .saveable = true,
     .copyChecked = true, .shape = kGroups},
    // Letters
    {.keepsText = true, .endedByEsc = true, .saveable = true, .learningPause = true, .pauseMenu = true,
     .shape = {.eachOnce = true}},
    // KeyLearning
    {.soundedAlone = true, .keyShownBig = true, .drive = &driveKeyLearning},
    // Answering
    {.soundedAlone = true, .firstCharacterOnly = true, .shape = {.mostCharacters = 50}, .drive = &driveAnswering},
    // Reinforcement
    {.shape = kGivenSetInGroups, .drive = &driveReinforcement},
    // Course
    {.endedByEsc = true, .pauseAfterRun = RunPause::Never, .shape = kGivenSetInGroups, .drive = &driveCourse},
    // KochSession: copied by ear, then checked
    {.hidesText = Hiding::Always, .keepsText = true, .endedByEsc = true},
    // SpeedTest
    {.keepsText = true, .endedByEsc = true, .saveable = true, .measuresSpeed = true,
     .pauseAfterRun = RunPause::Always, .source = TextSource::Paris, .shape = {.asGiven = true}},
    // MaterialSession: copied by ear, then checked
    {.hidesText = Hiding::Always, .keepsText = true},
}};

}  // namespace

const ModeTraits& traitsOf(Mode mode) {
  // The cast to size_t turns a negative number into a huge one, so the one comparison below covers
  // both ends: -1 and 11 both get row 0. The rows are static, so the returned reference stays
  // valid.
  const auto n = static_cast<size_t>(static_cast<int16_t>(mode));
  return n < kTraits.size() ? kTraits[n] : kTraits[0];
}

}  // namespace tambril
