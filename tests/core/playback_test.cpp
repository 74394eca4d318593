// Sounding one character and playing a whole text: notes, signals, display, time and pauses.
#include <gtest/gtest.h>

#include <chrono>

#include "app/keyboard_modes.h"
#include "app/playback.h"
#include "app/sentences.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

const std::string kAccent = "accent 1 140 255 1 200";
const std::string kPreambleHeard = ".... .-.[5].... .-.[13]";

// Each note begins where the one before it ends: no gap but those of the notes.
bool isSeamless(const std::vector<morse::ScheduledNote>& schedule) {
  for (size_t i = 1; i < schedule.size(); ++i)
    if (schedule[i].startFrame != schedule[i - 1].endFrame) return false;
  return !schedule.empty();
}

struct PlaybackTest : TrainerTest {
  void play(int16_t mode, int16_t language, std::string text) {
    s.practiceMode = static_cast<Mode>(mode);
    s.language = static_cast<morse::Language>(language);
    s.practiceText = std::move(text);
    CWSOUND(core);
  }
  std::string heard() const { return heardMorse(sound.schedule(), s.speedTempo); }
  bool seamless() const { return isSeamless(sound.schedule()); }
  // Virtual time from the end of each character's wait to the next call on the sound.
  std::vector<int64_t> timeAfterEachCharacter() const {
    std::vector<int64_t> frames;
    for (size_t i = 0; i + 1 < soundCalls.calls.size(); ++i)
      if (soundCalls.calls[i] == "stop") frames.push_back(soundCalls.callFrames[i + 1] - soundCalls.callFrames[i]);
    return frames;
  }
};

TEST_F(PlaybackTest, CodeQueuesTheCharacterAndReturnsOnceItHasSounded) {
  s.currentChar = "E";
  soundCalls.openSound();
  CWCODE(core);
  const auto schedule = sound.schedule();
  ASSERT_EQ(schedule.size(), 3u);
  EXPECT_EQ(schedule[0].value, 33);
  EXPECT_EQ(schedule[1].value, 0);
  EXPECT_EQ(schedule[2].value, 0);
  // Back when only the tail of the final silence is left, so that the next character can join.
  const int64_t left = schedule.back().endFrame - host.elapsedFrames(kTestSampleRate);
  EXPECT_GE(left, 0);
  EXPECT_LE(left, kLookaheadFrames);
  EXPECT_GT(host.elapsedFrames(kTestSampleRate), schedule[1].endFrame);
  EXPECT_EQ(soundCalls.calls, (std::vector<std::string>{"open", "start", "stop"}));
}

TEST_F(PlaybackTest, CodeOfACharacterWithoutEntryTakesNoTime) {
  sound.openSound();
  for (const char* character : {"!", "a", "", "AB"}) {
    s.currentChar = character;
    CWCODE(core);
  }
  EXPECT_TRUE(sound.schedule().empty());
  EXPECT_EQ(host.elapsed(), Clock::duration::zero());
}

TEST_F(PlaybackTest, CodeRunsAQueuedCommandAtItsStepsOutsideACommand) {
  host.command("BUTTON5_ON", 100ms);
  s.currentChar = "0";
  sound.openSound();
  CWCODE(core);
  EXPECT_EQ(s.speedTempo, 141);
  // The notes already queued keep their speed.
  EXPECT_EQ(heardMorse(sound.schedule(), 140), "-----");
}

TEST_F(PlaybackTest, ReceptionTextIsFramedBySignalsThatTheDisplayNeverShows) {
  play(1, 1, "cq de");
  EXPECT_EQ(heard(), kPreambleHeard + "-...- / -.-. --.- / -.. . .-.-.");
  EXPECT_TRUE(seamless());
  // 136 units from the preamble to the end signal, on the nearest frame of the exact total.
  const auto schedule = sound.schedule();
  EXPECT_EQ(schedule.back().endFrame - schedule.front().startFrame, std::lround(136 * kTestSampleRate * 12.0 / 140));

  EXPECT_EQ(host.textHistory("Text10"), (std::vector<std::string>{" ", "C", "CQ", "CQ ", "CQ D", "CQ DE"}));
  EXPECT_EQ(s.shownText, "CQ DE");
  EXPECT_EQ(s.currentChar, "\xDD");
  ASSERT_GE(soundCalls.calls.size(), 3u);
  EXPECT_EQ(soundCalls.calls[0], "open");
  EXPECT_EQ(soundCalls.calls[1], kAccent);
  EXPECT_EQ(soundCalls.calls.back(), "close");
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(PlaybackTest, SignalsAndDisplayFollowModeAndLanguage) {
  struct Case {
    int16_t mode, language;
    const char* text;
    std::string heard;
    std::string shown;
  };
  const Case cases[] = {
      {2, 2, "\xB2\xDB\xCA \xA8", kPreambleHeard + "-..--- / .- .-.- -... / .-..- ...-.", sj("イロハ ヰ")},
      {2, 1, "a\xA8\xAA", kPreambleHeard + "-...- / .- .-..- .--.. .-.-.", sj("Aヰヱ")},
      {1, 2, "a(", kPreambleHeard + "-..--- / .- -.--.- ...-.", sj("Ａ（")},
      {1, 1, "e(", kPreambleHeard + "-...- / . -.--. .-.-.", "E("},
      {9, 1, "paris", ".--. .- .-. .. ...", "PARIS"},
      {4, 2, "a", ".-", sj("    Ａ")},
      {4, 1, "\xB1", "--.--", "    \xB1"},
      {5, 1, "ET", ".", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TrainerRig rig;
    rig.s.practiceMode = static_cast<Mode>(c.mode);
    rig.s.language = static_cast<morse::Language>(c.language);
    rig.s.runMode = 1;
    rig.s.practiceText = c.text;
    CWSOUND(rig.core);
    EXPECT_EQ(heardMorse(rig.sound.schedule(), 140), c.heard);
    EXPECT_EQ(rig.s.shownText, c.shown);
    EXPECT_EQ(rig.host.textOf("Text10"), c.mode == 5 ? " " : c.shown);
    EXPECT_EQ(rig.host.fontSize(), c.mode == 4 ? 120 : 14);
  }
}

TEST_F(PlaybackTest, CharacterWithoutCodeIsShownButAddsNoSoundAndNoGap) {
  play(2, 1, "E!E");
  TrainerRig plain;
  plain.s.practiceMode = Mode::RandomGroups;
  plain.s.practiceText = "EE";
  CWSOUND(plain.core);
  EXPECT_EQ(sound.schedule(), plain.sound.schedule());
  EXPECT_EQ(s.shownText, "E!E");
}

TEST_F(PlaybackTest, CharacterLearningPausesExactlyEightTenthsOfASecondAfterEveryCharacter) {
  // However late the core wakes within the lookahead, every gap between two characters is their
  // three units plus 800 ms, each edge on the nearest frame of its exact time.
  for (int tempo : {32, 140, 255}) {
    SCOPED_TRACE(tempo);
    TrainerRig rig;
    rig.s.practiceMode = Mode::Letters;
    rig.s.speedTempo = static_cast<int16_t>(tempo);
    rig.s.practiceText = "ETAE";
    CWSOUND(rig.core);
    EXPECT_EQ(rig.host.textHistory("Text10"), (std::vector<std::string>{" ", "E", "ET", "ETA", "ETAE"}));
    std::vector<morse::ScheduledNote> tones;
    for (const morse::ScheduledNote& n : rig.sound.schedule())
      if (n.value != 0) tones.push_back(n);
    ASSERT_EQ(tones.size(), 5u);  // . - .- .
    // Tone starts in units (12 / tempo s) and pauses (0.8 s) from the first: E at 0, T after
    // 1 + 3 units and a pause, A after 3 + 3 more and a pause, A's dash 2 units on, E 3 + 3 on.
    const int64_t unitsAt[] = {0, 4, 10, 12, 18};
    const int64_t pausesAt[] = {0, 1, 2, 2, 3};
    const int64_t origin = tones[0].startFrame;
    for (size_t i = 0; i < tones.size(); ++i) {
      // Exact time in 1 / tempo frames: a unit is 48000 * 12 / tempo frames, a pause 38400.
      const int64_t num = unitsAt[i] * kTestSampleRate * 12 + pausesAt[i] * 38400 * tempo;
      EXPECT_EQ(tones[i].startFrame - origin, (2 * num + tempo) / (2 * tempo)) << "tone " << i;
    }
    // The pauses are silences on the sound's own timeline, not waits of the window.
    EXPECT_TRUE(isSeamless(rig.sound.schedule()));
  }
}

TEST_F(PlaybackTest, ADoubleByteCharacterIsShownWholeAndSoundsNothing) {
  // 漢 is 0x8A 0xBF: its second byte alone would be the kana ｿ.
  play(1, 2, text::sjis("E漢E"));
  EXPECT_EQ(s.shownText, text::sjis("Ｅ漢Ｅ"));
  TrainerRig plain;
  plain.s.language = morse::kJapanese;
  plain.s.practiceText = "EE";
  CWSOUND(plain.core);
  EXPECT_EQ(heard(), heardMorse(plain.sound.schedule(), 140));
}

TEST_F(PlaybackTest, ReceptionPlaysTheNextCharacterAtOnce) {
  play(2, 1, "ETA");
  EXPECT_EQ(timeAfterEachCharacter(), std::vector<int64_t>(8, 0));  // 4 + 3 + 1 characters
}

TEST_F(PlaybackTest, SpeedTestShowsTheElapsedSecondsAndHoldsThemInThePauseBox) {
  play(9, 1, "PARIS PARIS PARIS PARIS");
  ASSERT_EQ(host.boxes().size(), 1u);
  const Box& box = host.boxes()[0];
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(box.at).count();
  ASSERT_GT(seconds, 5);
  EXPECT_EQ(host.textOf("Text2"), " " + std::to_string(seconds));
  const auto& times = host.textHistory("Text2");
  EXPECT_EQ(times.size(), s.practiceText.size() + 1);
  EXPECT_EQ(times.front(), " 0");
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end(),
                             [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }));
  EXPECT_EQ(box.text10, "PARIS PARIS PARIS PARIS");
}

TEST_F(PlaybackTest, PauseBoxEndsTheTextInStopModeAndTheSpeedTestButNeverInTheCourse) {
  struct Case {
    int16_t mode, runMode;
    size_t boxes;
  };
  const Case cases[] = {{1, 1, 0}, {1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {9, 1, 1}, {9, 2, 1}, {7, 2, 0}, {6, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.runMode);
    TrainerRig rig;
    rig.s.practiceMode = static_cast<Mode>(c.mode);
    rig.s.runMode = c.runMode;
    rig.s.practiceText = "TEST";
    CWSOUND(rig.core);
    ASSERT_EQ(rig.host.boxes().size(), c.boxes);
    if (c.boxes == 0) continue;
    const Box& box = rig.host.boxes()[0];
    EXPECT_EQ(box.caption, sj("一時停止"));
    EXPECT_EQ(box.text, sj("準備はいいですか？"));
    EXPECT_EQ(box.buttons, ButtonSet::Ok);
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    EXPECT_EQ(box.text10, "TEST");
    // After the last note and the closing of the device.
    EXPECT_GE(rig.host.elapsedFrames(kTestSampleRate),
              rig.sound.schedule().back().endFrame - kLookaheadFrames);
    EXPECT_EQ(rig.soundCalls.calls.back(), "close");
  }
}

TEST_F(PlaybackTest, KeyTypedDuringPlaybackPausesAfterTheCharacterAndIsConsumed) {
  host.key('x', 1s);  // during the start signal: taken after the first character
  host.answerBoxes({kAnswerOk});
  play(2, 1, "EEEE");
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, sj("準備はいいですか？"));
  EXPECT_EQ(host.boxes()[0].text10, "E");
  EXPECT_EQ(rt.queuedKeys(), 0u);
  EXPECT_EQ(s.dialogAnswer, 0);
  EXPECT_EQ(heard(), kPreambleHeard + "-...- / . . . . .-.-.");
  EXPECT_EQ(host.focus(), "MainForm");
}

TEST_F(PlaybackTest, KeyDuringTheLastCharacterPausesBeforeTheEndSignal) {
  host.key('x');
  play(1, 1, "E");
  ASSERT_EQ(host.boxes().size(), 1u);
  const auto schedule = sound.schedule();
  ASSERT_GE(schedule.size(), 10u);
  const auto endSignalStart = schedule[schedule.size() - 10].startFrame;  // .-.-. is ten notes
  EXPECT_LT(host.boxes()[0].at, std::chrono::nanoseconds(endSignalStart * 1'000'000'000 / kTestSampleRate));
  EXPECT_EQ(heard(), kPreambleHeard + "-...- / . .-.-.");
}

// A sound whose notes never finish and which names no wait at all.
struct StuckSound final : morse::SoundService {
  void setRunSound(const morse::RunSound&) override {}
  void openSound() override {}
  void closeSound() override {}
  void setVoiceAccent(int, int, int, int, int) override {}
  void setVoiceNote(int, int, int, int) override {}
  void setVoiceRest(int, morse::ExactSeconds) override {}
  void startSound() override {}
  morse::NotesLeft notesLeft(int) override { return {1, 0ns}; }
  void stopSound() override {}
  bool beep() override { return true; }
};

TEST(PlaybackWait, AWaitOnASoundThatNeverEndsStillMovesOnAndEndsWithTheWindow) {
  ScopedCurrentDir dir;
  ScriptedHost host;
  StuckSound stuck;
  Trainer trainer(host, stuck, {.seed = 1, .programDir = {}});
  host.close(10ms);
  trainer.core().s.currentChar = "E";
  EXPECT_THROW(CWCODE(trainer.core()), ProgramEnd);
  EXPECT_EQ(host.elapsed(), 10ms);
}

TEST_F(PlaybackTest, AWrongAnswerIsFollowedByTwoBeepsThatNoCharacterOverlaps) {
  DATALOAD(core);
  s.practiceMode = Mode::Answering;
  host.key('1');  // the series holds letters only
  host.key('\r');
  answering(core);
  ASSERT_EQ(host.beeps().size(), 2u);
  const std::vector<morse::FrameSpan> beeps = sound.beepSchedule();
  ASSERT_EQ(beeps.size(), 2u);
  const auto schedule = sound.schedule();
  const auto next = std::find_if(schedule.begin(), schedule.end(),
                                 [&](const morse::ScheduledNote& n) { return n.startFrame > beeps[0].start; });
  ASSERT_NE(next, schedule.begin());
  ASSERT_NE(next, schedule.end()) << "the next question";
  // The question's own end (its final silence) passes before the first beep rises; the next
  // question waits for the gap after the second.
  const int64_t gap = kTestSampleRate * morse::VoiceService::kBeepGap.count() / 1000;
  EXPECT_GE(beeps[0].start, std::prev(next)->endFrame);
  EXPECT_EQ(beeps[1].start, beeps[0].end + gap);
  EXPECT_EQ(next->startFrame, beeps[1].end + gap);
}

TEST_F(PlaybackTest, ABeepDuringARunWaitsUntilTheTextHasEnded) {
  // The 257th key overflows the key queue during the run; every key pauses the run once.
  for (int i = 0; i < 257; ++i) host.key('x', 1s);
  play(2, 1, "EEEE");
  ASSERT_EQ(host.beeps().size(), 1u);
  EXPECT_EQ(heard(), kPreambleHeard + "-...- / . . . . .-.-.");
  EXPECT_TRUE(seamless()) << "no character moved for the beep";
  const std::vector<morse::FrameSpan> beeps = sound.beepSchedule();
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_GE(beeps[0].start, sound.schedule().back().endFrame);
}

TEST_F(PlaybackTest, EmptyTextPlaysAndShowsNothing) {
  s.runMode = 2;
  play(1, 1, "");
  EXPECT_TRUE(sound.schedule().empty());
  EXPECT_TRUE(soundCalls.calls.empty());
  EXPECT_TRUE(host.textHistory("Text10").empty());
  EXPECT_TRUE(host.boxes().empty());
}

}  // namespace
}  // namespace tambril::testing
