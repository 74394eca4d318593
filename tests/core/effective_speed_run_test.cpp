// The effective speed in a run: the characters keep the speed's tempo and the gaps after them
// stretch, so that a PARIS word lasts 600 / effective tempo seconds; off, the notes are as ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/playback.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using Schedule = std::vector<morse::ScheduledNote>;

// The notes of a speed-test run of `text` at the default speed with the effective tempo `effective`.
Schedule playedWith(int effective, const std::string& text, std::vector<std::string>* calls = nullptr) {
  TrainerRig rig;
  rig.preferences.effectiveTempo = effective;
  rig.s.practiceMode = Mode::SpeedTest;
  rig.s.language = morse::kEuropean;
  rig.s.practiceText = text;
  CWSOUND(rig.core);
  if (calls) *calls = rig.soundCalls.calls;
  return rig.sound.schedule();
}

Schedule tonesOf(const Schedule& schedule) {
  Schedule tones;
  std::copy_if(schedule.begin(), schedule.end(), std::back_inserter(tones),
               [](const morse::ScheduledNote& n) { return n.value != 0; });
  return tones;
}

int64_t lengthOf(const morse::ScheduledNote& n) { return n.endFrame - n.startFrame; }

TEST(EffectiveSpeedRun, OffOrNotBelowTheSpeedTheNotesAreExactlyAsWithout) {
  const std::string text = "PARIS PARIS";
  const Schedule plain = playedWith(0, text);
  ASSERT_FALSE(plain.empty());
  for (int effective : {140, 141, 200}) {  // the speed is 140
    SCOPED_TRACE(effective);
    std::vector<std::string> calls;
    EXPECT_EQ(playedWith(effective, text, &calls), plain);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("rest"); }),
              0);
  }
}

TEST(EffectiveSpeedRun, EachWordLastsWhatTheEffectiveTempoGivesAndTheTonesKeepTheirLength) {
  const std::string text = "PARIS PARIS PARIS";
  for (int effective : {70, 100, 139}) {
    SCOPED_TRACE(effective);
    std::vector<std::string> calls;
    const Schedule stretched = tonesOf(playedWith(effective, text, &calls));
    const Schedule plain = tonesOf(playedWith(0, text));
    ASSERT_EQ(stretched.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(lengthOf(stretched[i]), lengthOf(plain[i]), 1) << i;

    // A PARIS word is 14 tones; from the first tone of one word to that of the next is one word.
    const double word = kTestSampleRate * 600.0 / effective;
    for (size_t first : {size_t{0}, size_t{14}})
      EXPECT_NEAR(static_cast<double>(stretched[first + 14].startFrame - stretched[first].startFrame), word, 1.0);

    // One rest after each of the 17 characters, the word spaces' four units longer.
    const int64_t den = int64_t{19} * effective * 140;
    const std::string after = "rest " + std::to_string(3 * 600 * (140 - effective)) + "/" + std::to_string(den);
    const std::string afterSpace = "rest " + std::to_string(4 * 600 * (140 - effective)) + "/" + std::to_string(den);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), after), 15);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), afterSpace), 2);
  }
}

struct EffectiveSpeedCode : TrainerTest {};

TEST_F(EffectiveSpeedCode, AKeyOrAQuestionSoundedAloneIsNotStretched) {
  preferences.effectiveTempo = 70;
  struct Case { int16_t mode; bool stretched; };
  for (const Case c : {Case{4, false}, Case{5, false}, Case{1, true}, Case{7, true}}) {
    SCOPED_TRACE(c.mode);
    soundCalls.clear();
    s.practiceMode = static_cast<Mode>(c.mode);
    s.currentChar = "E";
    soundCalls.openSound();
    CWCODE(core);
    soundCalls.closeSound();
    const bool rested =
        std::any_of(soundCalls.calls.begin(), soundCalls.calls.end(), [](const std::string& x) { return x.starts_with("rest"); });
    EXPECT_EQ(rested, c.stretched);
  }
}

}  // namespace
}  // namespace tambril::testing
