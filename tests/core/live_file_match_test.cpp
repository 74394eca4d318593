// A saved file sounds as the live run does: the texts of each saveable mode, with the settings
// and sound options that change a run, played by the voice a run drives and rendered to a file,
// are the same samples from the first tone to the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/playback.h"
#include "app/practice_export.h"
#include "app/startup.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using morse::SoundOptions;

// The samples from the first that sounds to the last.
std::vector<int16_t> sounding(const std::vector<int16_t>& pcm) {
  const auto loud = [](int16_t v) { return v != 0; };
  const auto first = std::find_if(pcm.begin(), pcm.end(), loud);
  const auto last = std::find_if(pcm.rbegin(), pcm.rend(), loud).base();
  return first < last ? std::vector<int16_t>(first, last) : std::vector<int16_t>{};
}

struct Setting {
  const char* name;
  std::function<void(Preferences&)> set;
};

const Setting kSettings[] = {
    {"plain", [](Preferences&) {}},
    {"effective speed", [](Preferences& p) { p.effectiveTempo = 100; }},
    {"slow rise", [](Preferences& p) { p.tone.riseSeconds = 0.008; }},
    {"speed ramp", [](Preferences& p) { p.sound.rampStepWpm = 4, p.sound.rampEveryWords = 1; }},
    {"tone per group", [](Preferences& p) { p.sound.randomTone = SoundOptions::RandomTone::PerGroup; }},
    {"tone per run", [](Preferences& p) { p.sound.randomTone = SoundOptions::RandomTone::PerRun; }},
    {"extra word spacing", [](Preferences& p) { p.sound.extraWordUnits = 5; }},
    {"all options", [](Preferences& p) {
       p.sound = {.rampStepWpm = 2, .rampEveryWords = 2, .randomTone = SoundOptions::RandomTone::PerGroup,
                  .toneLowHz = 400, .toneHighHz = 1000, .extraWordUnits = 3};
       p.effectiveTempo = 120;
     }},
};

struct ModeRun {
  Mode mode;
  morse::Language language;
};

struct LiveAndFile : ::testing::TestWithParam<ModeRun> {};

TEST_P(LiveAndFile, EverySettingSoundsTheSameSampleForSample) {
  const ModeRun m = GetParam();
  for (const Setting& setting : kSettings) {
      SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(m.mode) << " language " << m.language << ", " << setting.name);
      TrainerRig rig;
      startUp(rig.core);
      setting.set(rig.preferences);
      rig.s.practiceMode = m.mode;
      rig.s.language = m.language;
      rig.s.speedTempo = 200;
      const PracticeExport p = makePracticeExport(rig.core, 1, 11, kTestSampleRate);
      ASSERT_EQ(p.texts.size(), 1u);
      std::vector<int16_t> file;
      ASSERT_TRUE(renderPractice(
          p, [&](const int16_t* samples, size_t n) { return file.insert(file.end(), samples, samples + n), true; },
          [](size_t, size_t) { return true; }));

      // The live run: the desktop gives the voice the tone's shape, the run its text and draws.
      rig.sound.voice().setToneShape(rig.preferences.tone);
      rig.sound.keepSamples();
      rig.s.practiceText = p.texts[0];
      rig.core.random = p.draws[0];
      CWSOUND(rig.core);
      const std::vector<int16_t> live = sounding(rig.sound.samplesToEnd());

      ASSERT_GT(live.size(), size_t{kTestSampleRate / 2});
      EXPECT_EQ(live.size(), sounding(file).size());
      EXPECT_TRUE(live == sounding(file)) << "the samples differ";
      EXPECT_EQ(rig.s.speedTempo, 200) << "the options' speed is the run's alone";
    }
}

INSTANTIATE_TEST_SUITE_P(SaveableModes, LiveAndFile,
                         ::testing::Values(ModeRun{Mode::Sentences, morse::kEuropean},
                                           ModeRun{Mode::RandomGroups, morse::kJapanese},
                                           ModeRun{Mode::RandomGroups, morse::kEuropean},
                                           ModeRun{Mode::Letters, morse::kEuropean},
                                           ModeRun{Mode::SpeedTest, morse::kEuropean}),
                         [](const ::testing::TestParamInfo<ModeRun>& info) {
                           return "Mode" + std::to_string(static_cast<int>(info.param.mode)) + "Language" +
                                  std::to_string(info.param.language);
                         });

}  // namespace
}  // namespace tambril::testing
