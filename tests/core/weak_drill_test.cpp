// The adaptive drill: the weakest characters of the current code go straight into mode 6.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "app/keyboard_modes.h"
#include "app/weak_drill.h"
#include "morse/language.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

// A log with figures fixed by the test. Answers given during a drill are dropped, so playing
// cannot change which characters are weakest.
struct FixedLog final : ProgressLog {
  std::vector<progress::CharacterAccuracy> european, japanese;
  std::optional<std::vector<progress::CharacterAccuracy>> recentEuropean;  // else as all time
  // Recent figures differ from those of all time only for European code, and only once a test
  // fills recentEuropean.
  std::vector<progress::CharacterAccuracy> recentAccuracy(morse::Language code) override {
    return code == morse::kEuropean && recentEuropean ? *recentEuropean : accuracy(code);
  }
  void record(progress::Answer) override {}
  std::vector<progress::CharacterAccuracy> accuracy(morse::Language code) override {
    return code == morse::kJapanese ? japanese : european;
  }
  std::optional<int> kochLevel(morse::Language) override { return std::nullopt; }
  void setKochLevel(morse::Language, int) override {}
};

// The log is declared before the rig, whose options hold its address, so it is built first and
// outlives the trainer.
struct DrillRig {
  FixedLog log;
  TrainerRig rig{Options{.seed = 1, .programDir = {}, .progress = &log}};
  DrillRig() { rig.s.sentences.entries[100] = text::sjis("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳｨﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼｪﾋﾓｾｽﾝ､ﾞﾟｰ｢｣"); }
};

// A has 9 right of 20 and J none, so the eight weakest run from J (0) to C (7); B (8) and A (9)
// are left out.
TEST(WeakDrill, NamesTheEightWeakestCharactersOfTheCodeAndPlaysThem) {
  DrillRig d;
  // J is the weakest, A the strongest; a blank and a kana cannot be chosen in European code.
  for (char ch = 'A'; ch <= 'J'; ++ch) d.log.european.push_back({std::string(1, ch), 'J' - ch, 20});
  // At 0 of 50 the blank and the kana would rank among the weakest if they were not passed over.
  d.log.european.push_back({" ", 0, 50});
  d.log.european.push_back({"\xB1", 0, 50});
  d.log.japanese.push_back({"\xB1", 0, 50});
  d.rig.s.language = morse::kEuropean;
  WEAKDRILL_ON(d.rig.core);
  EXPECT_EQ(d.rig.s.practiceMode, Mode::Reinforcement);
  EXPECT_EQ(d.rig.host.textOf("Text1"), sj(" 6:強化練習"));
  // Before it plays, the drill says what it chose and on which answers.
  ASSERT_EQ(d.rig.host.boxes().size(), 1u);
  EXPECT_EQ(text::utf8(d.rig.host.boxes()[0].text),
            "苦手な文字 JIHGFEDC で強化練習します。\r(各文字の最近 200 回の解答か最近 30 日間の解答の、多いほうで選びました)");

  // The key has to be queued before the call, which returns only when the mode is left. An hour of
  // virtual time puts it after the playing.
  d.rig.host.key(27, 1h);
  reinforcement(d.rig.core);
  const auto& shown = d.rig.host.textHistory("Text10");
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1], "JIHGFEDC");
  // The set reduces the text to its distinct characters. Equality then shows both that each of the
  // eight was played and that no other was.
  std::set<char> played(d.rig.s.practiceText.begin(), d.rig.s.practiceText.end());
  played.erase(' ');
  EXPECT_EQ(played, (std::set<char>{'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}));
  // Still the one box from WEAKDRILL_ON: entering the mode did not repeat the message.
  EXPECT_EQ(d.rig.host.boxes().size(), 1u);
  EXPECT_EQ(d.rig.s.practiceMode, Mode::Sentences) << "Esc at the next choice leaves as mode 6 does";
}

TEST(WeakDrill, NamesWabunCharactersFullWidthWithTheirMarksJoined) {
  DrillRig d;
  // With 1, 2 and 3 right of 20 the order is fixed. The message shows ｨ as ヰ, and the mark, a
  // character of its own here, as ゛.
  d.log.japanese = {{"\xB6", 1, 20}, {"\xA8", 2, 20}, {"\xDE", 3, 20}};  // ｶ ｨ ﾞ
  d.rig.s.language = morse::kJapanese;
  WEAKDRILL_ON(d.rig.core);
  ASSERT_EQ(d.rig.host.boxes().size(), 1u);
  const std::string told = text::utf8(d.rig.host.boxes()[0].text), named = "苦手な文字 カヰ゛ で強化練習します。";
  // Only the beginning is compared; the sentence about the answers used is covered by the test
  // above.
  EXPECT_EQ(told.substr(0, named.size()), named);
}

TEST(WeakDrill, ChoosesOnRecentAnswersAndCancelledStartsNothing) {
  DrillRig d;
  // All time, A and B are weak; of late, C and D are.
  d.log.european = {{"A", 0, 50}, {"B", 0, 50}, {"C", 50, 50}, {"D", 50, 50}};
  // C (0 of 20) and D (2 of 20) now come before A and B, whereas the figures of all time would put
  // A and B first. Four characters are enough for a drill.
  d.log.recentEuropean = {{"C", 0, 20}, {"D", 2, 20}, {"A", 20, 20}, {"B", 20, 20}};
  d.rig.host.answerBoxes({kAnswerCancel});
  WEAKDRILL_ON(d.rig.core);
  ASSERT_EQ(d.rig.host.boxes().size(), 1u);
  EXPECT_NE(d.rig.host.boxes()[0].text.find(" CDAB "), std::string::npos) << text::utf8(d.rig.host.boxes()[0].text);
  EXPECT_EQ(d.rig.s.practiceMode, Mode::Sentences);
  EXPECT_TRUE(d.rig.core.drillCharacters.empty());
}

// B's 9 answers are one short of the 10 the message asks for, which leaves A alone, and one
// character does not make a drill. In the last case the Japanese list is empty.
TEST(WeakDrill, WithTooFewAnswersOneMessageAndNothingStarts) {
  const struct {
    const char* what;
    int16_t language;
    std::vector<progress::CharacterAccuracy> european;
  } cases[] = {
      {"no answers", morse::kEuropean, {}},
      {"one judged character", morse::kEuropean, {{"A", 0, 20}, {"B", 0, 9}}},
      {"answers of the other code only", morse::kJapanese, {{"A", 0, 20}, {"B", 0, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrillRig d;
    d.log.european = c.european;
    d.rig.s.language = static_cast<morse::Language>(c.language);
    WEAKDRILL_ON(d.rig.core);
    ASSERT_EQ(d.rig.host.boxes().size(), 1u);
    EXPECT_EQ(d.rig.host.boxes()[0].caption, sj("苦手な文字で強化練習"));
    EXPECT_NE(d.rig.host.boxes()[0].text.find(sj("10回以上")), std::string::npos);
    EXPECT_EQ(d.rig.s.practiceMode, Mode::Sentences);
    EXPECT_TRUE(d.rig.core.drillCharacters.empty());
    // Not even an "open" was logged, so the refusal comes before the sound is touched.
    EXPECT_TRUE(d.rig.soundCalls.calls.empty());
  }
}

}  // namespace
}  // namespace tambril::testing
