// The practice saved as audio: the texts of the current mode made without touching the
// trainer's state or draws, and their rendering.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/playback.h"
#include "app/practice_export.h"
#include "app/startup.h"
#include "app/text_setup.h"
#include "morse/synth.h"
#include "morse/text_generator.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

struct PracticeExportTest : TrainerTest {
  void SetUp() override { startUp(core); }
};

TEST_F(PracticeExportTest, TextsAreThoseOfStartRunsAndTheTrainerIsLeftAsItWas) {
  struct Case {
    Mode mode;
    morse::Language language;
    bool saveable, signals;
  };
  const Case cases[] = {{Mode::Sentences, morse::kEuropean, true, true},
                        {Mode::RandomGroups, morse::kJapanese, true, true},
                        {Mode::SpeedTest, morse::kJapanese, true, false},
                        {Mode::Letters, morse::kEuropean, true, false},
                        {Mode::KeyLearning, morse::kEuropean, false, false},
                        {Mode::Answering, morse::kEuropean, false, false},
                        {Mode::Reinforcement, morse::kEuropean, false, false},
                        {Mode::Course, morse::kEuropean, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode));
    s.practiceMode = c.mode;
    s.language = c.language;
    s.speedTempo = 60;
    s.toneNote = 40;
    const State before = s;
    const morse::Random drawsBefore = core.random;

    const PracticeExport p = makePracticeExport(core, 3, 7);
    EXPECT_EQ(p.practiceMode, c.mode);
    EXPECT_EQ(p.saveable, c.saveable);
    EXPECT_EQ(p.settings.tempo, 60);
    EXPECT_EQ(p.settings.toneNote, 40);
    EXPECT_EQ(p.settings.signals, c.signals);
    // The speed test is played in European code whatever the language.
    EXPECT_EQ(p.settings.language, c.mode == Mode::SpeedTest ? morse::kEuropean : c.language);
    ASSERT_EQ(p.texts.size(), c.saveable ? 3u : 0u);

    // What Start runs on the same state with the same draws would make, one after another.
    State runState = before;
    runState.language = static_cast<morse::Language>(p.settings.language);
    morse::Random runDraws(7);
    Core run(runState, host, sound, rt, runDraws, core.options, core.preferences);
    for (const std::string& text : p.texts) {
      SET(run);
      EXPECT_EQ(text, runState.practiceText);
      EXPECT_FALSE(text.empty());
    }
    if (c.mode == Mode::SpeedTest) {
      EXPECT_EQ(p.texts[0], morse::parisText());
    }
    if (c.mode == Mode::RandomGroups) {
      EXPECT_NE(p.texts[0], p.texts[1]);
    }

    EXPECT_EQ(s.practiceText, before.practiceText);
    EXPECT_EQ(s.letterSet, before.letterSet);
    EXPECT_EQ(s.lastLetterPick, before.lastLetterPick);
    EXPECT_EQ(s.language, before.language);
    EXPECT_EQ(s.letterRatio, before.letterRatio);
    morse::Random drawsAfter = core.random, expected = drawsBefore;
    EXPECT_EQ(drawsAfter.rnd(), expected.rnd()) << "the trainer's draws moved on";
  }
}

TEST_F(PracticeExportTest, WithRandomTonesEachTextIsDrawnWhereTheRunsBeforeItLeftTheDraws) {
  s.practiceMode = Mode::RandomGroups;
  s.speedTempo = 400;
  preferences.sound.randomTone = morse::SoundOptions::RandomTone::PerGroup;
  const PracticeExport p = makePracticeExport(core, 3, 5);
  ASSERT_EQ(p.draws.size(), 3u);
  // Start runs one after another from the same draws: each text, then its run's tones.
  core.random = morse::Random(5);
  for (const std::string& text : p.texts) {
    SET(core);
    EXPECT_EQ(s.practiceText, text);
    CWSOUND(core);
  }
}

TEST_F(PracticeExportTest, TheCountIsKeptWithinItsRange) {
  s.practiceMode = Mode::RandomGroups;
  EXPECT_TRUE(makePracticeExport(core, 0, 1).texts.empty());
  EXPECT_TRUE(makePracticeExport(core, -5, 1).texts.empty());
  EXPECT_EQ(makePracticeExport(core, 500, 1).texts.size(), size_t{kMostExportedTexts});
}

TEST_F(PracticeExportTest, RendersEachTextFramedWithTheSilenceBetween) {
  s.practiceMode = Mode::RandomGroups;
  s.speedTempo = 400;
  const PracticeExport p = makePracticeExport(core, 2, 3);
  std::vector<int16_t> pcm;
  size_t lastDone = 0, total = 0;
  ASSERT_TRUE(renderPractice(
      p, [&](const int16_t* samples, size_t n) { return pcm.insert(pcm.end(), samples, samples + n), true; },
      [&](size_t done, size_t all) { return lastDone = done, total = all, true; }));
  EXPECT_EQ(total, p.texts[0].size() + p.texts[1].size());
  EXPECT_EQ(lastDone, total);

  std::vector<int16_t> expected;
  auto render = [&](const std::string& text) {
    morse::TextRenderer renderer(p.settings, [&](const int16_t* samples, size_t n) {
      return expected.insert(expected.end(), samples, samples + n), true;
    });
    renderer.play(text);
    renderer.finish();
  };
  render(p.texts[0]);
  expected.resize(expected.size() + kTestSampleRate * kSecondsBetweenTexts);
  render(p.texts[1]);
  EXPECT_EQ(pcm, expected);

  // A stop from the progress ends the rendering at once.
  size_t samples = 0;
  EXPECT_FALSE(renderPractice(
      p, [&](const int16_t*, size_t n) { return samples += n, true; },
      [](size_t done, size_t) { return done < 10; }));
  EXPECT_LT(samples, expected.size() / 10);
}

TEST_F(PracticeExportTest, ACharacterLearningFileKeepsTheRunsPauses) {
  s.practiceMode = Mode::Letters;
  const PracticeExport p = makePracticeExport(core, 1, 3);
  ASSERT_EQ(p.texts.size(), 1u);
  std::vector<int16_t> pcm;
  ASSERT_TRUE(renderPractice(
      p, [&](const int16_t* samples, size_t n) { return pcm.insert(pcm.end(), samples, samples + n), true; },
      [](size_t, size_t) { return true; }));
  const auto sounding = [](int16_t v) { return v != 0; };
  const auto first = std::find_if(pcm.begin(), pcm.end(), sounding);
  const auto last = std::find_if(pcm.rbegin(), pcm.rend(), sounding);
  ASSERT_NE(first, pcm.end());
  const auto fileSpan = static_cast<int64_t>(std::distance(first, last.base()));

  // The run itself on the same text: from its first tone's start to its last tone's end.
  s.practiceText = p.texts[0];
  CWSOUND(core);
  int64_t runStart = -1, runEnd = 0;
  for (const morse::ScheduledNote& n : sound.schedule())
    if (n.value > 0) {
      if (runStart < 0) runStart = n.startFrame;
      runEnd = n.endFrame;
    }
  ASSERT_GE(runStart, 0);
  // The file's sound reaches half a ramp beyond each nominal edge, less the outermost samples of
  // a ramp, which round to zero; a pause missing would be 38400 frames.
  const int64_t ramps = 2 * morse::Synth(kTestSampleRate).maxHalfRamp();
  EXPECT_NEAR(static_cast<double>(fileSpan), static_cast<double>(runEnd - runStart + ramps), 4);
}

}  // namespace
}  // namespace tambril::testing
