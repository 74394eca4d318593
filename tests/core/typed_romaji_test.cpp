// Romaji in the practices typed into the window: with "かなをローマ字でも入力できる" on, kana
// material is typed in romaji and judged as its kana; calls stay Latin letters in either code;
// with the option off, romaji is judged as the letters it is.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/callsign_training.h"
#include "app/head_copy.h"
#include "app/instant_recognition.h"
#include "app/sentences.h"
#include "app/store_progress_log.h"
#include "app/word_practice.h"
#include "formats/sentence_table.h"
#include "material/recognition_timer.h"
#include "material_fixture.h"
#include "morse/language.h"
#include "stored_answers.h"

namespace tambril::testing {
namespace {

namespace fs = std::filesystem;

// The one word of the user's Wabun list, in romaji.
constexpr const char* kWord = "ｺﾝﾊﾞﾝﾊ";
// Eight letters give the word as "ko", "n", "ba", "n", "ha". Both lone "n"s stand before a
// consonant, so each can become ﾝ without being typed twice.
constexpr const char* kWordRomaji = "konbanha";

// The base class is built before `log`, so the rig's fresh directory is already current when the
// relative name "progress.sqlite" is opened, and no rig meets another's answers.
struct RomajiRig : TrainerRig {
  explicit RomajiRig(bool romaji)
      : TrainerRig(Options{.seed = 3, .programDir = kShippedMaterial.string(), .progress = &log}),
        log("progress.sqlite", nullptr) {
    preferences.romajiKana = romaji;
  }
  StoreProgressLog log;
};

std::vector<progress::Verdict> verdictsOf(StoreProgressLog& log) {
  std::vector<progress::Verdict> out;
  for (const progress::Answer& a : storedAnswers(log)) out.push_back(a.verdict);
  return out;
}

// Each case runs a whole practice inside its ..._ON call. The idle hook hears the newly scheduled
// notes and types the copy, so the verdicts can be read as soon as the call returns.
TEST(TypedRomaji, KanaMaterialIsTypedInRomajiAndCallsStayLatin) {
  enum Practice { Words, HeadCopy, Calls };
  struct Case {
    const char* name;
    Practice practice;
    bool romaji;
    bool right;  // the copy typed is judged right
  } cases[] = {{"words", Words, true, true},
               {"words, romaji off", Words, false, false},
               {"head copy", HeadCopy, true, true},
               {"calls in Wabun", Calls, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScopedCurrentDir dir;
    ScopedDataHome data(dir.path() / "data");
    // The temporary stream closes at the end of this statement, so the word is written before the
    // rig is built. An ofstream makes no directories: data/tambril has to exist by now.
    std::ofstream(dir.path() / "data" / "tambril" / "wabun_words.txt") << kWord << "\n";
    RomajiRig rig(k.romaji);
    rig.s.language = morse::kJapanese;
    // Notes already answered. An idle call that finds no new ones types nothing, so the same notes
    // are not answered twice.
    size_t seen = 0;
    rig.host.onIdle = [&] {
      const auto all = rig.sound.schedule();
      if (all.size() == seen) return;
      const std::string heard = heardElements({all.begin() + static_cast<long>(seen), all.end()}, rig.s.speedTempo);
      seen = all.size();
      std::string typed = kWordRomaji;
      // Words get the same romaji with the option on or off, so the judging alone makes the
      // difference. A call is not known beforehand and is read back from its sound.
      if (k.practice == Calls) {
        // The call decoded from its sound, typed in lower case.
        typed.clear();
        std::stringstream characters(heard);
        // Each blank-separated group is one character. It is looked up in the European code
        // although the trainer is set to Japanese.
        for (std::string code; characters >> code;)
          for (char ch : std::string("abcdefghijklmnopqrstuvwxyz0123456789/"))
            if (morse::elementsOf(std::string(1, static_cast<char>(std::toupper(ch))), morse::kEuropean) == code)
              typed += ch;
      }
      rig.host.keys(typed + "\r", rig.host.elapsed());
    };
    switch (k.practice) {
      case Words:
        rig.host.answerChoices({std::map<size_t, int>{{0, 2}, {4, 2}}});
        WORDS_ON(rig.core);
        break;
      case HeadCopy:
        rig.host.answerChoices({std::map<size_t, int>{{0, 3}, {1, 1}, {2, 1}, {3, 2}}});
        HEADCOPY_ON(rig.core);
        break;
      case Calls:
        rig.host.answerChoices({std::map<size_t, int>{{3, 2}}});
        CALLSIGN_ON(rig.core);
        break;
    }
    const std::vector<progress::Verdict> verdicts = verdictsOf(rig.log);
    // With no verdicts the comparison below would be 0 == 0 and pass for a practice that judged
    // nothing.
    ASSERT_FALSE(verdicts.empty());
    // `right` means that all verdicts are Right. When it is false, one other verdict is enough: 2
    // Right of 3 gives 2 == 3.
    EXPECT_EQ(std::ranges::count(verdicts, progress::Verdict::Right) == static_cast<long>(verdicts.size()), k.right);
    if (k.practice != Calls && k.romaji) {
      // The letters towards the next kana are shown after those made.
      const std::vector<std::string>& shown = rig.host.textHistory("Text10");
      // The display after seven of the eight letters: the "h" has settled the "n" before it as ﾝ
      // and itself waits for its vowel.
      EXPECT_NE(std::ranges::find(shown, sj("  ｺﾝﾊﾞﾝh")), shown.end());
    }
  }
}

TEST(TypedRomaji, InstantRecognitionTakesTheKanaAtTheKeyThatMadeIt) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  RomajiRig rig(true);
  DATALOAD(rig.core);
  rig.s.language = morse::kJapanese;
  // Set after DATALOAD, so that loading cannot replace it. With just two kana in the set, the hook
  // below can tell what was sent by one comparison.
  rig.s.sentences.entries[kJapaneseLetterSetEntry] = sj("ｶﾝ");
  rig.host.answerChoices({std::map<size_t, int>{{0, 10}}});
  // "ka" for ｶ, the second letter 300 ms after the tone; a lone "n" for ﾝ at 200 ms, left
  // pending until the limit ends.
  const std::string ka = sj("ｶ"), n = sj("ﾝ");
  size_t seen = 0;
  std::vector<std::string> sent;
  rig.host.onWait = [&](Clock::time_point) {
    const auto all = rig.sound.schedule();
    if (all.size() == seen) return;
    // The schedule also holds silences, with value 0, so the search runs backwards to the last
    // real tone.
    const auto lastTone = std::ranges::find_if(all.rbegin(), all.rend(), [](const auto& x) { return x.value != 0; });
    // Returning before `seen` moves on leaves these notes to be looked at again on the next wait.
    if (rig.host.elapsedFrames(kTestSampleRate) < lastTone->endFrame) return;
    const std::string elements = heardElements({all.begin() + static_cast<long>(seen), all.end()}, 140);
    seen = all.size();
    sent.push_back(elements == morse::elementsOf(ka, morse::kJapanese) ? ka : n);
    // Frames to nanoseconds on the host's clock: 24000 frames at 48000 a second are 500 ms. The
    // keys are timed from here, not from the moment the hook runs.
    const auto toneEnd = std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(lastTone->endFrame * 1000000000LL / kTestSampleRate));
    if (sent.back() == ka) {
      rig.host.key('k', toneEnd + std::chrono::milliseconds(100));
      rig.host.key('a', toneEnd + std::chrono::milliseconds(300));
    } else {
      rig.host.key('n', toneEnd + std::chrono::milliseconds(200));
    }
  };
  INSTANT_ON(rig.core);
  ASSERT_EQ(sent.size(), 10u);
  // Both kana must have been drawn, or one of the two ways of typing would go untested.
  ASSERT_NE(std::ranges::find(sent, ka), sent.end());
  ASSERT_NE(std::ranges::find(sent, n), sent.end());
  const std::vector<progress::Answer> answers = storedAnswers(rig.log);
  ASSERT_EQ(answers.size(), 10u);
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i].answered, sent[i]) << i;
    EXPECT_EQ(answers[i].verdict, progress::Verdict::Right) << i;
  }
  // The reaction for ｶ runs to the "a" at 300 ms, not the "k" at 100. The one for ﾝ counts from
  // its key at 200 ms, though it was settled later.
  for (const material::ReactionFigures& f :
       material::slowestByMedian(rig.log.value(material::reactionsKey(morse::kJapanese)).value_or("")))
    EXPECT_EQ(f.median.count(), f.character == ka ? 300 : 200) << text::utf8(f.character);
}

}  // namespace
}  // namespace tambril::testing
