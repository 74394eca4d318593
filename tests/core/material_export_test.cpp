// The further practices saved as audio: each draws its own material with the choices last made
// in its dialog, leaves the trainer as it was, and the file holds each item with the silence
// the session leaves after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/instant_recognition.h"
#include "app/material_export.h"
#include "app/sentences.h"
#include "app/startup.h"
#include "app/store_progress_log.h"
#include "material/material_file.h"
#include "material/qso_generator.h"
#include "material_fixture.h"
#include "morse/language.h"
#include "morse/offline_render.h"

namespace tambril::testing {
namespace {

// Make one only after ScopedCurrentDir and ScopedDataHome: the log's path is relative and the
// lists are looked up through the environment, so an earlier rig would use the caller's folders.
struct MaterialExportRig : TrainerRig {
  MaterialExportRig()
      : TrainerRig(Options{.seed = 6, .programDir = kShippedMaterial.string(), .progress = &log}),
        log("progress.sqlite", nullptr) {
    // The base class receives the address of `log` before that member is constructed, so start-up
    // waits for the body, where the log exists.
    startUp(core);
  }
  StoreProgressLog log;
};

// The texts of a shipped list in file order, as the reference a drawn item is looked up in.
std::vector<std::string> linesOf(const char* list, morse::Language code) {
  std::vector<std::string> out;
  const material::LoadedMaterial loaded = material::loadMaterial(list, {kShippedMaterial}, code);
  for (const material::MaterialLine& l : loaded.material.value().lines) out.push_back(l.text);
  return out;
}

TEST(MaterialExport, EachPracticeSavesItsOwnMaterialWithTheChoicesLastMade) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  MaterialExportRig rig;
  // As the dialogs kept them: CW abbreviations, the Wabun rag-chew, head copy of Wabun words
  // with a recall pause of 5 s.
  rig.log.setValue("words.choices", "1 0 2 0 20");
  rig.log.setValue("qso.choices", "4 1");
  // The second number is the recall pause in seconds: the 5 here comes back as `between` in the
  // HeadCopy case.
  rig.log.setValue("headcopy.choices", "3 5 0 20");
  const std::vector<std::string> abbreviations = linesOf("cw_abbreviations.txt", morse::kEuropean),
                                 wabun = linesOf("wabun_words.txt", morse::kJapanese);
  const std::string letters = recognitionCharacters(rig.core.s);
  // The predicate keeps a reference to the list, so it must be given a named vector that outlives
  // `cases`; a temporary would dangle.
  const auto among = [](const std::vector<std::string>& list) {
    return [&list](const std::string& t) { return std::ranges::find(list, t) != list.end(); };
  };
  struct Case {
    MaterialPractice practice;
    // Whether a text can have come from the practice's own material; for calls this is only a
    // shape, at least three characters with a digit among them.
    std::function<bool(const std::string&)> fits;
    int language;
    std::chrono::milliseconds between;
  } cases[] = {
      {MaterialPractice::Callsigns,
       [](const std::string& t) { return t.size() >= 3 && std::ranges::any_of(t, ::isdigit); }, morse::kEuropean,
       std::chrono::seconds(2)},
      {MaterialPractice::Words, among(abbreviations), morse::kEuropean, std::chrono::seconds(2)},
      {MaterialPractice::Qso, [](const std::string& t) { return t.find(text::sjis(" ﾎﾚ ")) != std::string::npos; }, morse::kJapanese,
       std::chrono::seconds(2)},
      {MaterialPractice::HeadCopy, among(wabun), morse::kEuropean, std::chrono::seconds(5)},
      {MaterialPractice::Instant, [&](const std::string& t) { return t.size() == 1 && letters.find(t) != std::string::npos; },
       morse::kEuropean, std::chrono::seconds(2)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.practice));
    // Copies, taken anew for each practice, because the export works on the live core and could
    // change what it is compared with.
    const State before = rig.s;
    const morse::Random drawsBefore = rig.core.random;
    const PracticeExport p = makeMaterialExport(rig.core, k.practice, 4, 9, kTestSampleRate);
    ASSERT_TRUE(p.saveable) << text::utf8(p.problem);
    ASSERT_EQ(p.texts.size(), 4u);
    for (const std::string& t : p.texts) {
      EXPECT_TRUE(k.fits(t)) << text::utf8(t);
      EXPECT_TRUE(material::sendable(t, p.settings.language)) << text::utf8(t);
    }
    EXPECT_EQ(p.settings.language, k.language);
    EXPECT_FALSE(p.settings.signals) << "each item alone, as the practice plays it";
    EXPECT_EQ(p.settings.tempo, rig.s.speedTempo);
    EXPECT_EQ(p.between, k.between);
    // The second export runs before the state is compared, so the checks below cover both calls.
    EXPECT_EQ(makeMaterialExport(rig.core, k.practice, 4, 9, kTestSampleRate).texts, p.texts) << "the seed repeats it";
    EXPECT_EQ(rig.s.practiceMode, before.practiceMode);
    EXPECT_EQ(rig.s.language, before.language);
    // Comparing the next number drawn compares the generators' positions. The rig's generator
    // moves on by one here, which does no harm since the next pass takes its own copy.
    EXPECT_EQ(rig.core.random.rnd(), morse::Random(drawsBefore).rnd()) << "the trainer's draws are untouched";
  }
}

TEST(MaterialExport, TheFileHoldsEachItemWithItsSilenceAfter) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  MaterialExportRig rig;
  rig.log.setValue("headcopy.choices", "2 7 0 20");
  const PracticeExport p = makeMaterialExport(rig.core, MaterialPractice::HeadCopy, 2, 4, kTestSampleRate);
  ASSERT_EQ(p.texts.size(), 2u);
  std::vector<int16_t> pcm, expected;
  // Appends each block to `v`; the comma expression makes the callback return true.
  const auto into = [](std::vector<int16_t>& v) {
    return [&v](const int16_t* samples, size_t n) { return v.insert(v.end(), samples, samples + n), true; };
  };
  ASSERT_TRUE(renderPractice(p, into(pcm), [](size_t, size_t) { return true; }));
  // Each item gets a renderer of its own, finished before the lambda returns, so all its samples
  // are in `expected` before the silence is added.
  const auto render = [&](const std::string& text) {
    morse::TextRenderer renderer(p.settings, into(expected));
    renderer.play(text);
    renderer.finish();
  };
  render(p.texts[0]);
  // resize fills with zeros: seven seconds of samples, matching the 7 in the stored choices. The
  // expected file ends with the second item, with no pause added after it.
  expected.resize(expected.size() + kTestSampleRate * 7);
  render(p.texts[1]);
  EXPECT_EQ(pcm, expected);
}

// The tone of a rendered item, from its rising zero crossings over the time it sounds.
double toneHz(const PracticeExport& p, size_t item) {
  std::vector<int16_t> pcm;
  // The item's own draws go to the renderer, so a random tone comes out as the export chose it.
  morse::TextRenderer renderer(
      p.settings, [&](const int16_t* samples, size_t n) { return pcm.insert(pcm.end(), samples, samples + n), true; },
      p.draws.at(item));
  renderer.play(p.texts[item]);
  renderer.finish();
  int crossings = 0;
  size_t sounding = 0;
  // A cycle has one rise from negative to zero or above. Exact zeros are left out of the time, so
  // gaps between elements don't lower the result: 600 rises over one second of nonzero samples
  // give 600 Hz.
  for (size_t i = 1; i < pcm.size(); ++i) {
    if (pcm[i] != 0) ++sounding;
    if (pcm[i - 1] < 0 && pcm[i] >= 0) ++crossings;
  }
  // An item with no sound gives 0, which fails the caller's lower limit instead of dividing by
  // zero.
  return sounding == 0 ? 0 : crossings * double{kTestSampleRate} / static_cast<double>(sounding);
}

TEST(MaterialExport, ARandomToneIsDrawnPerItemOrOnceForTheSessionAsThePracticesPlayIt) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  for (const auto tone : {morse::SoundOptions::RandomTone::PerGroup, morse::SoundOptions::RandomTone::PerRun}) {
    SCOPED_TRACE(static_cast<int>(tone));
    MaterialExportRig rig;
    rig.preferences.sound = {.randomTone = tone, .toneLowHz = 400, .toneHighHz = 1000};
    const PracticeExport p = makeMaterialExport(rig.core, MaterialPractice::Callsigns, 8, 3, kTestSampleRate);
    // toneHz takes one set of draws per text, so the counts must match before the loop.
    ASSERT_EQ(p.draws.size(), p.texts.size());
    std::vector<double> tones;
    for (size_t i = 0; i < p.texts.size(); ++i) {
      tones.push_back(toneHz(p, i));
      // The limits are wider than the 400 to 1000 Hz asked for, because the edges of each element
      // can add or lose a crossing.
      EXPECT_GT(tones.back(), 370);
      EXPECT_LT(tones.back(), 1080);
    }
    const auto [low, high] = std::ranges::minmax(tones);
    // Calls at 500 and 600 Hz give 1.2 and count as different tones; 700 and 715 Hz give 1.02,
    // within the measuring error of a single tone.
    if (tone == morse::SoundOptions::RandomTone::PerGroup) EXPECT_GT(high / low, 1.1) << "each call its own tone";
    else EXPECT_LT(high / low, 1.03) << "one tone for the session";
  }
}

TEST(MaterialExport, AListThatCannotBeReadLeavesNothingToSaveAndSaysWhy) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  // Written before the rig starts, into the folder ScopedDataHome created; the temporary stream
  // closes at the end of the statement, so the whole line is on disk when the list is read.
  std::ofstream(dir.path() / "data" / "tambril" / "callsign_prefixes.txt") << "many JA 0-9 2-3 JA\n";
  MaterialExportRig rig;
  // A QSO needs call signs too, so the same broken list must stop both practices.
  for (MaterialPractice practice : {MaterialPractice::Callsigns, MaterialPractice::Qso}) {
    const PracticeExport p = makeMaterialExport(rig.core, practice, 3, 1, kTestSampleRate);
    EXPECT_FALSE(p.saveable);
    EXPECT_TRUE(p.texts.empty());
    const std::string problem = text::utf8(p.problem);
    EXPECT_NE(problem.find("callsign_prefixes.txt の 1 行目"), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace tambril::testing
