// Key learning (mode 4) and answering with the keys (mode 5), driven by scripted keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/keyboard_modes.h"
#include "app/sentences.h"
#include "app/text_setup.h"
#include "text/romaji.h"
#include "trainer_fixture.h"

namespace tambril::testing::key_modes_test {
namespace {

using namespace std::chrono_literals;

// Enter leaves both modes at any read. Esc leaves the answering mode once the score is shown, but
// during a question it counts as an answer and gets a verdict.
constexpr unsigned char kEnter = 13, kEsc = 27;

// Serves both as part of the fixture and as a fresh rig built inside a case loop, so that
// histories, beeps and recorded sound calls of one case cannot satisfy the checks of the next.
struct KeyModesRig : TrainerRig {
  explicit KeyModesRig(Options options = {.seed = 1, .programDir = {}}) : TrainerRig(std::move(options)) {
    DATALOAD(core);
    s.endHint = sj("  (この学習を終えるには[ﾘﾀｰﾝ(ｴﾝﾀｰ)]キーを押してください)");
    // Both start checked so that finding them unchecked after key learning shows that the mode
    // cleared them.
    host.setChecked(control::kRadio1, true);
    host.setChecked(control::kRadio2, true);
  }
  // The questions mode 5 will ask: the same draws from a second trainer with the same seed.
  static std::vector<std::string> series(int16_t language, int count) {
    // The default rig has to draw with the same seed as KeyModesRig, and DATALOAD runs here too so
    // that both trainers start from the same state. A test that passes another seed cannot use
    // this.
    TrainerRig oracle;
    DATALOAD(oracle.core);
    // Mode and language go in before CWMAKE, which makes its text for them.
    oracle.s.practiceMode = Mode::Answering;
    oracle.s.language = static_cast<morse::Language>(language);
    std::vector<std::string> texts;
    // The draws follow one another from one random state, so element 1 is the series asked after
    // the first has been scored. The text is copied at once because the next call replaces it.
    for (int i = 0; i < count; ++i) {
      CWMAKE(oracle.core);
      texts.push_back(oracle.s.practiceText);
    }
    return texts;
  }
  // Searches the whole history, since a verdict is soon replaced by the next question. The match
  // is on the full text, spaces included.
  bool shown(const std::string& text) const {
    const auto& history = host.textHistory("Text10");
    return std::find(history.begin(), history.end(), text) != history.end();
  }
  long count(const std::string& call) const {
    return std::count(soundCalls.calls.begin(), soundCalls.calls.end(), call);
  }
  // The state a keyboard mode must leave behind: mode one with its title, and the controls it may
  // have switched off usable again.
  void expectLeftToModeOne() const {
    EXPECT_EQ(s.practiceMode, Mode::Sentences);
    EXPECT_EQ(host.textOf("Text1"), sj(" 1:文章 受信"));
    for (const char* control : {"Button1", "Button2", "Button5", "Radio1", "Check3", "Edit1", "Edit2"})
      EXPECT_TRUE(host.enabled(control)) << control;
  }
};

struct KeyModesTest : ::testing::Test, KeyModesRig {};

// --- key learning

TEST_F(KeyModesTest, KeyLearningPlaysAndShowsEachKeyLargeUntilEnter) {
  struct Case {
    int16_t language;
    unsigned char key;
    const char* heard;
    std::string shown;
  };
  // Language 1 shows the key as a single byte, language 2 as a full-width character. 0xB1 is the
  // half-width ｱ and sounds as kana in both. 0xA8, the small ｨ, is shown and sounded as ヰ. A key
  // without a code, such as '!', is still shown but adds nothing to the schedule.
  const Case cases[] = {
      {1, 'a', ".-", "    A"},        {2, 'a', ".-", sj("    Ａ")},        {1, 0xB1, "--.--", "    \xB1"},
      {2, 0xB1, "--.--", sj("    ア")}, {2, 0xA8, ".-..-", sj("    ヰ")},    {1, '!', "", "    !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    KeyModesRig rig;
    rig.s.language = static_cast<morse::Language>(c.language);
    rig.s.practiceMode = Mode::KeyLearning;
    rig.host.key(c.key);
    rig.host.key(kEnter, 5s);  // typed with the first, it would be taken by the pause check
    keyLearning(rig.core);
    EXPECT_EQ(heardMorse(rig.sound.schedule(), 140), c.heard);
    EXPECT_EQ(rig.host.textOf("Text10"), c.shown);
    EXPECT_EQ(rig.host.fontSize(), 120);
    EXPECT_FALSE(rig.host.checked("Radio1"));
    EXPECT_FALSE(rig.host.checked("Radio2"));
    EXPECT_EQ(rig.host.textOf("Text9"), rig.s.endHint);
    EXPECT_TRUE(rig.host.boxes().empty());
    rig.expectLeftToModeOne();
  }
}

TEST_F(KeyModesTest, KeyLearningInStopModePausesAfterEveryKeyWithTheControlsOff) {
  s.practiceMode = Mode::KeyLearning;
  s.runMode = 2;
  host.key('a');
  host.key('b', 5s);
  host.key(kEnter, 10s);
  std::vector<bool> startEnabled;
  // The controls have to be looked at while the box is up, because by the time keyLearning returns
  // they are enabled again.
  host.onBox = [&](const Box&) {
    startEnabled.push_back(host.enabled("Button1"));
    return -1;
  };
  keyLearning(core);
  // Three keys but two boxes: Enter ends the mode without a pause of its own.
  ASSERT_EQ(host.boxes().size(), 2u);
  EXPECT_EQ(host.boxes()[0].text10, "    A");
  EXPECT_EQ(host.boxes()[1].text10, "    B");
  EXPECT_EQ(host.boxes()[1].text, sj("準備はいいですか？"));
  EXPECT_EQ(startEnabled, (std::vector<bool>{false, false}));
  // The bracket holds the gap between the two keys. Its length follows from the scripted times, so
  // just the characters around it are compared.
  const std::string heard = heardMorse(sound.schedule(), 140);
  EXPECT_TRUE(heard.starts_with(".-[") && heard.ends_with("]-...")) << heard;
  expectLeftToModeOne();
}

TEST_F(KeyModesTest, KeyTypedWhileAKeySoundsPausesInsteadOfBeingLearned) {
  s.practiceMode = Mode::KeyLearning;
  host.key('a');
  // At speed 140 a unit lasts 12/140 s, about 86 ms, and ".-" takes five of them, about 430 ms. A
  // key at 10 ms therefore arrives well inside the sound of A; the pause takes it from the queue,
  // so B is neither heard nor left waiting.
  host.key('b', 10ms);
  host.key(kEnter, 5s);
  keyLearning(core);
  EXPECT_EQ(heardMorse(sound.schedule(), 140), ".-");
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text10, "    A");
  EXPECT_EQ(rt.queuedKeys(), 0u);
  expectLeftToModeOne();
}

TEST_F(KeyModesTest, EveryKeyIsFollowedByAStepSoACommandChosenMeanwhileGovernsTheNextKey) {
  s.practiceMode = Mode::KeyLearning;
  host.command("BUTTON7_ON", 1s);  // stands for any command: the tone shows when it ran
  host.key('!', 2s);               // has no code and sounds nothing
  host.key('e', 3s);
  host.key(kEnter, 10s);
  keyLearning(core);
  ASSERT_EQ(sound.schedule().size(), 3u);  // E: dot, gap, end of character
  // BUTTON7_ON moves the tone from note 33 to 34. Were the step skipped after a silent key like
  // '!', the command would still be waiting and E would sound at 33.
  EXPECT_EQ(sound.schedule()[0].value, 34);
  expectLeftToModeOne();
}

// --- answering

TEST_F(KeyModesTest, SeriesOfFiftyWithTwoWrongAnswersTypedAheadScoresFortyEight) {
  s.practiceMode = Mode::Answering;
  const std::string questions = series(1, 1)[0];
  ASSERT_EQ(questions.size(), 50u);
  std::string answers = questions;
  // A wrong answer must differ from the question whatever was drawn: Q, or X where the question is
  // Q itself.
  answers[3] = questions[3] == 'Q' ? 'X' : 'Q';
  answers[10] = questions[10] == 'Q' ? 'x' : 'q';  // lower case is judged as upper case
  // Adding 32 makes the lower-case form, which holds as long as question 20 is a letter. It must
  // still count as right, leaving 50 - 2 = 48.
  answers[20] = static_cast<char>(questions[20] + ('a' - 'A'));
  host.keys(answers);
  host.key(kEsc);
  answering(core);

  EXPECT_EQ(host.textOf("Text10"), " 50" + sj("文字中 ") + " 48" + sj("文字正解"));
  // Two beeps for each of the two wrong answers; right ones are silent.
  EXPECT_EQ(host.beeps().size(), 4u);
  EXPECT_TRUE(shown(sj("→") + std::string(1, questions[0]) + sj("        正解です！") + questions[0]));
  EXPECT_TRUE(shown(sj("→") + answers[3] + sj("      違います！ 正解は") + questions[3]));
  EXPECT_TRUE(shown(sj("→") + std::string(1, questions[20]) + sj("        正解です！") + questions[20]));
  EXPECT_EQ(host.textOf("Text9"), sj(" [*]再送") + s.endHint);
  EXPECT_EQ(host.fontSize(), 34);
  // Each question on its own: the sound is opened and closed around every character.
  EXPECT_EQ(count("open"), 50);
  EXPECT_EQ(count("close"), 50);
  EXPECT_EQ(soundCalls.calls[0], "open");
  EXPECT_EQ(soundCalls.calls[1], "accent 1 140 255 1 200");
  EXPECT_EQ(rt.queuedKeys(), 0u);
  expectLeftToModeOne();
}

TEST_F(KeyModesTest, EachAnswerGetsItsVerdict) {
  struct Case {
    int16_t language;
    std::string key;  // empty: the right one
    std::string shownKey;
    std::string verdict;
    size_t beeps;
    bool sameQuestionAgain;
  };
  // A key from the wrong script is not judged: one beep, a request to switch the kana key, and the
  // same question again without giving its answer away. A wrong key of the right script gets two
  // beeps and moves on. Esc counts as a Latin key, so it is wrong in language 1 but refused in
  // language 2.
  const Case cases[] = {
      {1, "", "", sj("        正解です！"), 0, false},
      {1, "\x1b", "\x1b", sj("      違います！ 正解は"), 2, false},
      {1, "\xB1", "\xB1", sj("   かなキーを解除してください"), 1, true},
      {2, "", "", sj("        正解です！"), 0, false},
      {2, "a", "A", sj("   かなキーを押してください！"), 1, true},
      {2, "\x1b", "\x1b", sj("   かなキーを押してください！"), 1, true},
  };
  for (const Case& c : cases) {
    // A number instead of the raw key, which may be no printable text: language 1 with 0xB1 gives
    // 1177. The unsigned cast keeps such bytes from turning negative.
    SCOPED_TRACE(c.language * 1000 + (c.key.empty() ? 0 : static_cast<unsigned char>(c.key[0])));
    KeyModesRig rig;
    rig.s.practiceMode = Mode::Answering;
    rig.s.language = static_cast<morse::Language>(c.language);
    const std::string questions = series(c.language, 1)[0];
    const std::string first = questions.substr(0, 1);
    const std::string typed = c.key.empty() ? first : c.key;
    rig.host.keys(typed);
    rig.host.key(kEnter);
    answering(rig.core);

    const std::string shownKey = c.key.empty() ? first : c.shownKey;
    EXPECT_TRUE(rig.shown(sj("→") + shownKey + c.verdict + (c.sameQuestionAgain ? "" : first)))
        << text::utf8(rig.host.textHistory("Text10").back());
    EXPECT_EQ(rig.host.beeps().size(), c.beeps);
    // After a verdict the next question has already been put when Enter is read, so the current
    // character is the second one.
    EXPECT_EQ(rig.s.currentChar, c.sameQuestionAgain ? first : questions.substr(1, 1));
    EXPECT_EQ(rig.host.fontSize(), rig.s.bigTextFontSize);
    EXPECT_FALSE(std::any_of(rig.host.textHistory("Text10").begin(), rig.host.textHistory("Text10").end(),
                             [](const std::string& t) { return t.find(sj("文字中 ")) != std::string::npos; }));
    rig.expectLeftToModeOne();
  }
}

TEST_F(KeyModesTest, StarReplaysTheQuestionWithoutVerdict) {
  s.practiceMode = Mode::Answering;
  const std::string first = series(1, 1)[0].substr(0, 1);
  host.keys("***");
  host.key(kEnter);
  answering(core);
  // The question itself and three replays.
  EXPECT_EQ(count("open"), 4);
  // Four times the same character.
  const auto schedule = sound.schedule();
  ASSERT_EQ(schedule.size() % 4, 0u);
  const auto perQuestion = static_cast<ptrdiff_t>(schedule.size() / 4);
  const std::string heard = heardMorse({schedule.begin(), schedule.begin() + perQuestion}, 140);
  // Without this, four silent quarters would also compare equal.
  ASSERT_FALSE(heard.empty());
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(heardMorse({schedule.begin() + i * perQuestion, schedule.begin() + (i + 1) * perQuestion}, 140), heard);
  EXPECT_EQ(host.textHistory("Text10"), std::vector<std::string>(4, "  "));
  EXPECT_TRUE(host.beeps().empty());
  EXPECT_EQ(s.currentChar, first);
}

TEST_F(KeyModesTest, AnyOtherKeyAfterTheScoreStartsANewSeries) {
  s.practiceMode = Mode::Answering;
  const auto texts = series(1, 2);
  ASSERT_NE(texts[0], texts[1]);
  host.keys(texts[0]);
  // This key just dismisses the score. It is not judged, so the key after it answers the first
  // question of the new series and leaves the second one current.
  host.key('x');
  host.key(texts[1][0]);
  host.key(kEnter);
  answering(core);
  EXPECT_TRUE(shown(" 50" + sj("文字中 ") + " 50" + sj("文字正解")));
  EXPECT_EQ(s.practiceText, texts[1]);
  EXPECT_EQ(s.currentChar, texts[1].substr(1, 1));
  expectLeftToModeOne();
}

TEST_F(KeyModesTest, CommandGivenWhileAnAnswerIsAwaitedRunsAtTheNextStepAfterTheKey) {
  s.practiceMode = Mode::Answering;
  const std::string questions = series(1, 1)[0];
  host.command("BUTTON7_ON", 5s);  // stands for any command: the tone shows when it ran
  host.key(questions[0], 10s);
  host.key(questions[1], 15s);
  host.key(kEnter, 20s);
  answering(core);
  // Not during the read, but at the step right after it, before the next question is queued.
  auto toneOfQuestionFrom = [this](std::chrono::seconds from) {
    for (const auto& note : sound.schedule())
      if (note.value > 0 && note.startFrame >= from.count() * kTestSampleRate) return note.value;
    return 0;
  };
  EXPECT_EQ(toneOfQuestionFrom(0s), 33);
  EXPECT_EQ(toneOfQuestionFrom(10s), 34);
  expectLeftToModeOne();
}

// A rig that takes kana in romaji.
struct RomajiRig : KeyModesRig {
  RomajiRig() { preferences.romajiKana = true; }
};

// Romaji for a kana question, or the kana key itself for a sign romaji does not spell.
std::string romajiFor(const std::string& kana) {
  // Tries a bare vowel, then one consonant with a vowel, and takes the first spelling that
  // converts to exactly this kana. "n" among the vowels lets "n" and "nn" be tried too. A sign
  // such as ﾞ matches nothing and is typed as its own key.
  for (const char* consonant : {"", "k", "s", "t", "n", "h", "m", "y", "r", "w"})
    for (const char* vowel : {"a", "i", "u", "e", "o", "n"}) {
      const std::string romaji = std::string(consonant) + vowel;
      if (text::romajiToKana(romaji) == kana) return romaji;
    }
  return kana;
}

TEST(AnsweringInRomaji, LatinLettersBuildTheKanaThatIsJudged) {
  RomajiRig rig;
  rig.s.practiceMode = Mode::Answering;
  rig.s.language = morse::kJapanese;
  const std::string questions = KeyModesRig::series(2, 1)[0];
  std::string typed;
  for (int i = 0; i < 6; ++i) typed += romajiFor(questions.substr(i, 1));
  // With vowels alone no kana would be built from two letters, and the lookup of a consonant
  // further down would find no position to cut from.
  ASSERT_NE(typed.find_first_of("kstnhmyrw"), std::string::npos) << "the series starts with a consonant kana";
  rig.host.keys(typed);
  rig.host.key(kEnter);
  answering(rig.core);
  for (int i = 0; i < 6; ++i) {
    const std::string kana = questions.substr(i, 1);
    EXPECT_TRUE(rig.shown(sj("→") + kana + sj("        正解です！") + kana)) << i;
  }
  EXPECT_TRUE(rig.host.beeps().empty());
  // What is typed towards a kana shows as typed.
  const size_t consonant = typed.find_first_of("kstnhmyrw");
  EXPECT_TRUE(rig.shown("  " + typed.substr(consonant, 1)));
  EXPECT_FALSE(rig.shown(sj("   かなキーを押してください！")));
}

TEST(AnsweringInRomaji, AVoicedKanaAnswersTwoQuestionsAndStrayLettersAskForKana) {
  RomajiRig rig;
  rig.s.practiceMode = Mode::Answering;
  rig.s.language = morse::kJapanese;
  const std::string questions = KeyModesRig::series(2, 1)[0];
  // "@" and "[" are ﾞ and ﾟ on their own, at the JIS kana keyboard's places.
  rig.host.keys("ga@[q");
  rig.host.key(kEnter);
  answering(rig.core);
  // ｶ answers the first question and ﾞ the second; q starts no kana and is a Latin key.
  auto verdictFor = [&](const std::string& key, size_t i) {
    const std::string wanted = questions.substr(i, 1);
    return sj("→") + key + (key == wanted ? sj("        正解です！") : sj("      違います！ 正解は")) + wanted;
  };
  EXPECT_TRUE(rig.shown(verdictFor(sj("ｶ"), 0)));
  EXPECT_TRUE(rig.shown(verdictFor(sj("ﾞ"), 1)));
  EXPECT_TRUE(rig.shown(verdictFor(sj("ﾞ"), 2)));
  EXPECT_TRUE(rig.shown(verdictFor(sj("ﾟ"), 3)));
  // The kana key message says that romaji works too.
  EXPECT_TRUE(rig.shown(sj("→Q   かなキーを押してください！（ローマ字でも入力できます）")));
  // Four kana were judged, ｶ, ﾞ, ﾞ and ﾟ, which brings up question index 4. The refused q leaves
  // it there.
  EXPECT_EQ(rig.s.currentChar, questions.substr(4, 1));
}

TEST(AnsweringInRomaji, EuropeanCodeTakesTheLettersAsTheyAre) {
  RomajiRig rig;
  rig.s.practiceMode = Mode::Answering;
  const std::string first = KeyModesRig::series(1, 1)[0].substr(0, 1);
  // With romaji on, a letter such as k could be held back as the start of a kana; in European code
  // it has to be judged at once, as K.
  rig.host.keys(std::string(1, static_cast<char>(std::tolower(first[0]))));
  rig.host.key(kEnter);
  answering(rig.core);
  EXPECT_TRUE(rig.shown(sj("→") + first + sj("        正解です！") + first));
}

// --- all keyboard modes

TEST(KeyboardModes, AModeChosenDuringTheKeyReadThatEndsTheModeIsLost) {
  struct Case {
    const char* entry;
    unsigned char endKey;
  };
  const Case cases[] = {{"LBK_ON", kEnter}, {"CHK_ON", kEnter}, {"KYOUKA_ON", kEsc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    KeyModesRig rig;
    rig.host.command(c.entry);
    rig.host.command("LRDM_ON", 5s);  // random groups, chosen while the mode waits for a key
    rig.host.key(c.endKey, 6s);
    EXPECT_EQ(rig.trainer.run(), 0);  // the window closes once the script is used up
    const auto& titles = rig.host.textHistory("Text1");
    // The title proves that the command did run. Leaving the mode afterwards sets mode one over
    // the choice, which is what the last check sees.
    EXPECT_NE(std::find(titles.begin(), titles.end(), sj(" 2:ﾗﾝﾀﾞﾑ語 受信")), titles.end()) << "the choice ran";
    rig.expectLeftToModeOne();
  }
}

}  // namespace
}  // namespace tambril::testing
