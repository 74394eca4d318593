// The copy check after a reception run, and the text hidden while it plays or kept after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/copy_check.h"
#include "app/run_control.h"
#include "app/sentences.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

struct KeptAnswers final : ProgressLog {
  std::vector<progress::Answer> answers;
  void record(progress::Answer a) override { answers.push_back(std::move(a)); }
  std::vector<progress::CharacterAccuracy> accuracy(morse::Language) override { return {}; }
  std::optional<int> kochLevel(morse::Language) override { return std::nullopt; }
  void setKochLevel(morse::Language, int) override {}
};

// A trainer whose settings-dialog choices the test sets, keeping the answers it records.
struct CopyRig : TrainerRig {
  CopyRig()
      : TrainerRig(Options{.seed = 1, .programDir = {}, .progress = &kept}) {
    DATALOAD(core);
  }
  KeptAnswers kept;
};

// The copy of `sent` with the character at `wrongAt` mistaken and the one at `missedAt` left out.
std::string flawedCopy(const std::string& sent, size_t wrongAt, size_t missedAt) {
  std::string copy = sent;
  copy[wrongAt] = copy[wrongAt] == 'E' ? 'T' : 'E';
  copy.erase(missedAt, 1);
  return copy;
}

TEST(CopyCheck, AfterARunTheCopyIsJudgedCharacterByCharacter) {
  CopyRig rig;
  rig.preferences.copyCheck = true;
  rig.s.practiceMode = Mode::RandomGroups;
  BUTTON1_ON(rig.core);  // the copy is cancelled: nothing is judged
  ASSERT_EQ(rig.host.copyRequests().size(), 1u);
  EXPECT_EQ(rig.host.copyRequests()[0].box.title, sj("受信後に照合"));
  EXPECT_TRUE(rig.host.copyChecks().empty());

  // The repeat plays the same text: the copy has one character wrong and one missed.
  const std::string sent = rig.s.practiceText;
  ASSERT_TRUE(sent.size() > 8 && sent[1] != ' ' && sent[8] != ' ') << "groups of five";
  rig.host.answerCopies({flawedCopy(sent, 1, 8)});
  BUTTON9_ON(rig.core);
  ASSERT_EQ(rig.host.copyChecks().size(), 1u);
  const text::CopyCheck& check = rig.host.copyChecks()[0];
  const int characters = static_cast<int>(std::count_if(sent.begin(), sent.end(), [](char b) { return b != ' '; }));
  EXPECT_EQ(check.wrong, 1);
  EXPECT_EQ(check.missed, 1);
  EXPECT_EQ(check.extra, 0);
  EXPECT_EQ(check.right, characters - 2);
  EXPECT_EQ(check.places[1].verdict, text::CopyVerdict::Wrong);
  EXPECT_EQ(check.places[8].verdict, text::CopyVerdict::Missed);
  EXPECT_EQ(check.places[8].sent, sent.substr(8, 1));

  // Each character is kept, blanks are not.
  const auto& kept = rig.kept.answers;
  ASSERT_EQ(kept.size(), static_cast<size_t>(characters));
  for (const progress::Answer& a : kept) {
    EXPECT_EQ(a.source, progress::Source::CopyCheck);
    EXPECT_EQ(a.code, 1);
    EXPECT_EQ(a.speedTempo, 140);
  }
  EXPECT_EQ(kept[1].verdict, progress::Verdict::Wrong);
  EXPECT_EQ(kept[1].sent, sent.substr(1, 1));
  EXPECT_EQ(kept[1].answered, std::string(1, flawedCopy(sent, 1, 8)[1]));
  EXPECT_EQ(kept[7].verdict, progress::Verdict::Missed);  // the eighth character: the blank is not kept
  EXPECT_EQ(kept[7].sent, sent.substr(8, 1));
  EXPECT_EQ(kept[7].answered, "");
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const auto& a) { return a.verdict == progress::Verdict::Right; }),
            characters - 2);
}

TEST(CopyCheck, AHugePasteIsCutAtTenTimesTheTextWithAMessageAndKeptNoFurtherThanTheText) {
  CopyRig rig;
  rig.host.answerCopies({"KM" + std::string(100'000, 'X')});
  const auto check = checkCopy(rig.core, "KM", progress::Source::CopyCheck);
  ASSERT_TRUE(check.has_value());
  EXPECT_EQ(rig.host.copyRequests()[0].box.mostCharacters, 120u);  // the box takes no more either
  EXPECT_EQ(check->right, 2);
  EXPECT_EQ(check->extra, 118);
  ASSERT_EQ(rig.host.boxes().size(), 1u);
  EXPECT_EQ(rig.host.boxes()[0].caption, sj("写しが長すぎます"));
  EXPECT_NE(rig.host.boxes()[0].text.find(sj("初めの 120文字だけを照合します")), std::string::npos);
  // Extras are kept up to as many as were sent and a few.
  EXPECT_EQ(rig.kept.answers.size(), 2u + 2 + 64);
  // A copy within the length is taken whole, without a word.
  rig.host.answerCopies({"KM" + std::string(118, 'X')});
  EXPECT_EQ(checkCopy(rig.core, "KM", progress::Source::CopyCheck)->extra, 118);
  EXPECT_EQ(rig.host.boxes().size(), 1u);
}

TEST(CopyCheck, OnlyModesOneAndTwoWithTheOptionOnAsk) {
  struct Case {
    int16_t mode;
    bool on, asked;
  };
  const Case cases[] = {{1, true, true}, {2, true, true}, {3, true, false}, {9, true, false},
                        {1, false, false}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.on);
    CopyRig rig;
    rig.preferences.copyCheck = c.on;
    rig.s.practiceMode = static_cast<Mode>(c.mode);
    BUTTON1_ON(rig.core);
    EXPECT_EQ(rig.host.copyRequests().size(), c.asked ? 1u : 0u);
  }
}

TEST(CopyCheck, RomajiInAJapaneseCopyIsReadAsKana) {
  CopyRig rig;
  rig.s.language = morse::kJapanese;
  const std::string sent = sj("ｶﾞｲｺｸ ﾃﾞﾝﾜ");
  for (bool romaji : {true, false}) {
    SCOPED_TRACE(romaji);
    rig.preferences.romajiKana = romaji;
    rig.host.answerCopies({"gaikoku denwa"});
    const auto check = checkCopy(rig.core, sent, progress::Source::CopyCheck);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->percent(), romaji ? 100 : 0);
    EXPECT_EQ(rig.host.copyRequests().back().box.romaji, romaji);  // the box builds kana as typed
  }
  // In European code letters are letters.
  rig.s.language = morse::kEuropean;
  rig.host.answerCopies({"ka"});
  checkCopy(rig.core, "KA", progress::Source::CopyCheck);
  EXPECT_FALSE(rig.host.copyRequests().back().box.romaji);
  EXPECT_EQ(rig.host.copyChecks().back().right, 2);
}

TEST(CopyCheck, TheTextHiddenWhilePlayingShowsWithTheResult) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    CopyRig rig;
    rig.preferences.copyCheck = true;
    rig.preferences.hideTextWhilePlaying = hide;
    rig.s.practiceMode = Mode::Sentences;
    rig.host.onCopy = [&](const CopyRequest&) { return std::optional<std::string>(rig.s.practiceText); };
    BUTTON1_ON(rig.core);
    const auto& shown = rig.host.textHistory("Text10");
    ASSERT_FALSE(rig.s.shownText.empty());
    // Hidden: blank, then the whole text with the result; else it grows character by character.
    EXPECT_EQ(shown.size(), hide ? 2u : 1u + rig.s.shownText.size() + 1);
    EXPECT_EQ(shown.back(), rig.s.shownText);
    ASSERT_EQ(rig.host.copyRequests().size(), 1u);
    EXPECT_EQ(rig.host.copyRequests()[0].text10, hide ? " " : rig.s.shownText);
  }
}

TEST(CopyCheck, TheTextCanStayOnScreenAfterTheRun) {
  struct Case {
    const char* run;
    bool keep;
  };
  for (const Case& k : {Case{"BUTTON1_ON", false}, Case{"BUTTON1_ON", true}, Case{"KOCH_ON", false},
                        Case{"KOCH_ON", true}}) {
    SCOPED_TRACE(std::string(k.run) + (k.keep ? " kept" : ""));
    const bool keep = k.keep;
    CopyRig rig;
    rig.preferences.keepTextAfterRun = keep;
    rig.host.command("LRDM_ON");
    rig.host.command(k.run);
    rig.host.command("BUTTON7_ON");  // any command after the run: the text stays through it
    EXPECT_EQ(rig.trainer.run(), 0);
    ASSERT_FALSE(rig.s.shownText.empty());
    EXPECT_EQ(rig.host.textOf("Text10"), keep ? rig.s.shownText : " ");
  }
}

TEST(CopyCheck, AKeptTextGoesWithTheNextModeOrRun) {
  CopyRig rig;
  rig.preferences.keepTextAfterRun = true;
  rig.host.command("LRDM_ON");
  rig.host.command("BUTTON1_ON");
  rig.host.command("CHK_ON");
  rig.host.key(13, std::chrono::hours(1));  // Enter ends answering with the keys
  EXPECT_EQ(rig.trainer.run(), 0);
  EXPECT_EQ(rig.host.textOf("Text10"), " ");
}

}  // namespace
}  // namespace tambril::testing
