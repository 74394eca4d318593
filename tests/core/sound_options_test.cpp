// The sound options of a run: wider word gaps alone, a speed ramp, a random tone; off, and in
// the speed test, the run sounds as it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "app/playback.h"
#include "app/practice_mode.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using Tone = morse::SoundOptions::RandomTone;

struct SoundRig : TrainerRig {
  // Plays `text` as a run of random groups (or of `mode`) with the options.
  void play(const morse::SoundOptions& options, Mode mode = Mode::RandomGroups,
            const std::string& text = "AB CD EF GH IJ KL") {
    preferences.sound = options;
    s.practiceMode = mode;
    s.practiceText = text;
    CWSOUND(core);
  }
  std::vector<std::string> accents() const {
    std::vector<std::string> out;
    for (const std::string& call : soundCalls.calls)
      if (call.rfind("accent", 0) == 0) out.push_back(call);
    return out;
  }
  std::set<int> toneNotes(size_t from = 0) const {
    std::set<int> notes;
    const auto all = sound.schedule();
    for (size_t n = from; n < all.size(); ++n)
      if (all[n].value) notes.insert(all[n].value);
    return notes;
  }
};

TEST(SoundOptions, OffTheRunSoundsAsAlwaysAndTheSpeedTestIgnoresThem) {
  SoundRig plain, optionsInTest;
  plain.play({});
  optionsInTest.play({.rampStepWpm = 3, .rampEveryWords = 1, .randomTone = Tone::PerGroup, .extraWordUnits = 9},
                     Mode::SpeedTest, "AB CD EF GH IJ KL");
  SoundRig speedTest;
  speedTest.play({}, Mode::SpeedTest, "AB CD EF GH IJ KL");
  EXPECT_EQ(optionsInTest.sound.schedule(), speedTest.sound.schedule());
  EXPECT_EQ(plain.accents(), (std::vector<std::string>{"accent 1 140 255 1 200"}));
  EXPECT_EQ(plain.toneNotes(), (std::set<int>{33}));
}

TEST(SoundOptions, ExtraWordSpacingWidensOnlyTheWordGaps) {
  SoundRig rig;
  rig.play({.extraWordUnits = 4});
  const std::string heard = heardMorse(rig.sound.schedule(), 140);
  // After the start signal: letters as ever, every word gap 7 + 4 units, the end signal right
  // after the last character as always.
  const std::string text = heard.substr(heard.find(".- -..."));
  EXPECT_EQ(text, ".- -...[11]-.-. -..[11]. ..-.[11]--. ....[11].. .---[11]-.- .-.. .-.-.") << heard;
  EXPECT_EQ(rig.s.speedTempo, 140);
}

TEST(SoundOptions, TheSpeedRampsUpEveryNWordsAndComesBackAfterTheRun) {
  SoundRig rig;
  rig.play({.rampStepWpm = 2, .rampEveryWords = 2});
  EXPECT_EQ(rig.accents(), (std::vector<std::string>{"accent 1 140 255 1 200", "accent 1 160 255 1 200",
                                                     "accent 1 180 255 1 200"}));
  EXPECT_EQ(rig.s.speedTempo, 140) << "the window's speed is the user's again";
}

TEST(SoundOptions, WithoutARampASpeedChosenDuringTheRunStaysForTheWordsAfterIt) {
  SoundRig rig;
  rig.host.command("BUTTON5_ON", std::chrono::seconds(8));  // in the second word
  rig.play({}, Mode::RandomGroups, "EEEEE EEEEE EEEEE EEEEE EEEEE");
  EXPECT_EQ(rig.accents(), (std::vector<std::string>{"accent 1 140 255 1 200", "accent 1 141 255 1 200"}));
  EXPECT_EQ(rig.s.speedTempo, 141);
}

TEST(SoundOptions, ARandomToneStaysInItsBandPerGroupOrPerRun) {
  // 500 to 900 Hz: notes 28 (523 Hz) to 37 (880 Hz).
  SoundRig perGroup;
  perGroup.play({.randomTone = Tone::PerGroup, .toneLowHz = 500, .toneHighHz = 900},
                Mode::RandomGroups, "EEEEE TTTTT EEEEE TTTTT EEEEE TTTTT EEEEE TTTTT");
  std::set<int> text;
  for (int note : perGroup.toneNotes()) {
    if (note == 33) continue;  // the start and end signals keep the window's tone
    EXPECT_GE(note, 28);
    EXPECT_LE(note, 37);
    text.insert(note);
  }
  EXPECT_GT(text.size(), 2u) << "groups get tones of their own";
  EXPECT_EQ(perGroup.s.toneNote, 33);

  SoundRig perRun;
  perRun.play({.randomTone = Tone::PerRun, .toneLowHz = 500, .toneHighHz = 900});
  std::set<int> run = perRun.toneNotes();
  run.erase(33);
  EXPECT_EQ(run.size(), 1u);
}

}  // namespace
}  // namespace tambril::testing
