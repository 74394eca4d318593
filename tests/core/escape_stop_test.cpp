// Esc during a run: with its option on it ends a Start run or a course part after the sounding
// character, with the end signal of the reception modes; off, it pauses the run as any key does.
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
    s.practiceMode = mode;
    s.language = 1;
    s.practiceText = kText;
    CWSOUND(core);
  }
  std::string heard() const { return heardMorse(sound.schedule(), s.speedTempo); }
  std::string endOfHeard(size_t n) const { return heard().substr(heard().size() - n); }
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
    EXPECT_EQ(endOfHeard(6) == " .-.-.", c.endSignal) << heard();
    EXPECT_EQ(host.boxes().size() - boxesBefore, c.pauseBox ? 1u : 0u);
    EXPECT_EQ(soundCalls.calls.back(), "close");
  }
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
  s.practiceMode = 2;
  s.practiceText = kText;
  CWSOUND(core);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.textOf("Text10"), kText);
}

TEST_F(EscapeStop, AKeyLearnedIsNotARun) {
  preferences.escapeStopsRun = true;
  host.key(kEsc);
  s.practiceMode = 4;
  s.practiceText = "E";
  CWSOUND(core);
  ASSERT_EQ(host.boxes().size(), 1u);  // the pause box, as ever in key learning
}

}  // namespace
}  // namespace tambril::testing
