// Esc during a run: with its option on it ends a Start run or a course part at once (the tone
// sounding then plays out, the notes not started are dropped), with the end signal of the
// reception modes a word space later; off, it pauses the run as any key does.
#include <gtest/gtest.h>

#include <chrono>

#include "app/playback.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

constexpr unsigned char kEsc = 27;
const std::string kText(20, 'E');  // about 7 s at the default speed, after a start signal of 5 s

struct EscapeStop : TrainerTest {
  void playWithEscAt(int16_t mode, Clock::duration at) {
    host.key(kEsc, at);
    s.practiceMode = static_cast<Mode>(mode);
    s.language = morse::kEuropean;
    s.practiceText = kText;
    CWSOUND(core);
  }
  std::string heard() const { return heardMorse(sound.schedule(), s.speedTempo); }
  std::string endOfHeard(size_t n) const { return heard().substr(heard().size() - n); }
  // Units of silence between the last tone before the final five (.-.-.) and them.
  double gapBeforeTheLastFiveTones() const {
    std::vector<morse::ScheduledNote> tones;
    for (const morse::ScheduledNote& n : sound.schedule())
      if (n.value != 0) tones.push_back(n);
    if (tones.size() < 6) return 0;
    const auto& before = tones[tones.size() - 6];
    const auto& first = tones[tones.size() - 5];
    return static_cast<double>(first.startFrame - before.endFrame) / (kTestSampleRate * 12.0 / s.speedTempo);
  }
};

TEST_F(EscapeStop, WithTheOptionEscEndsTheRunAsItWouldEndAtItsEnd) {
  preferences.escapeStopsRun = true;
  struct Case { int16_t mode; bool endSignal; bool pauseBox; };
  for (const Case c : {Case{1, true, false}, Case{2, true, false}, Case{3, false, false}, Case{9, false, true},
                       Case{7, false, false}}) {
    SCOPED_TRACE(c.mode);
    soundCalls.clear();
    const size_t boxesBefore = host.boxes().size();
    const Clock::duration start = host.elapsed();
    playWithEscAt(c.mode, start + (c.endSignal ? 8s : 3s));  // after the start signal

    const std::string shown = host.textOf("Text10");
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), kText.size());  // the rest of the text is not played
    EXPECT_LT(host.elapsed() - start, 10s);
    EXPECT_EQ(rt.queuedKeys(), 0u);  // Esc was taken
    // The end signal comes at least a word space after the cut character.
    EXPECT_EQ(endOfHeard(5) == ".-.-." && gapBeforeTheLastFiveTones() >= 7, c.endSignal) << heard();
    EXPECT_EQ(host.boxes().size() - boxesBefore, c.pauseBox ? 1u : 0u);
    EXPECT_EQ(soundCalls.calls.back(), "close");
  }
}

TEST_F(EscapeStop, EscEndsTheRunInsideALongCharacterAndInsideTheStartSignal) {
  preferences.escapeStopsRun = true;
  // At the slowest speed a "0" lasts 22 units of 0.375 s; Esc at 2 s ends it with its tone.
  s.speedTempo = 32;
  playWithEscAt(9, 2s);
  EXPECT_LT(host.elapsed(), 2s + 100ms);
  // Only the note sounding then (a dash at most, 3 units) plays out; the rest is dropped.
  EXPECT_LE(sound.schedule().back().endFrame, kTestSampleRate * (2 + 3 * 0.375));

  // Esc during the start signal: no character of the text, then the end signal.
  s.speedTempo = 140;
  const size_t tonesBefore = sound.schedule().size();
  playWithEscAt(2, host.elapsed() + 1s);
  EXPECT_EQ(host.textOf("Text10"), " ");
  EXPECT_EQ(endOfHeard(5), ".-.-.");
  EXPECT_GE(gapBeforeTheLastFiveTones(), 7);
  EXPECT_GT(sound.schedule().size(), tonesBefore);
}

TEST_F(EscapeStop, WithoutTheOptionEscPausesTheRunWhichThenPlaysToItsEnd) {
  for (int16_t mode : {1, 9}) {
    SCOPED_TRACE(mode);
    const size_t boxesBefore = host.boxes().size();
    playWithEscAt(mode, host.elapsed() + 8s);
    ASSERT_GE(host.boxes().size(), boxesBefore + 1);
    EXPECT_EQ(host.boxes()[boxesBefore].text, sj("準備はいいですか？"));
    EXPECT_EQ(host.textOf("Text10"), kText);
  }
}

TEST_F(EscapeStop, OtherKeysStillPauseWithTheOptionOn) {
  preferences.escapeStopsRun = true;
  host.key('x', 8s);
  s.practiceMode = Mode::RandomGroups;
  s.practiceText = kText;
  CWSOUND(core);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.textOf("Text10"), kText);
}

TEST_F(EscapeStop, AKeyLearnedIsNotARun) {
  preferences.escapeStopsRun = true;
  host.key(kEsc);
  s.practiceMode = Mode::KeyLearning;
  s.practiceText = "E";
  CWSOUND(core);
  ASSERT_EQ(host.boxes().size(), 1u);  // the pause box, as ever in key learning
}

}  // namespace
}  // namespace tambril::testing
