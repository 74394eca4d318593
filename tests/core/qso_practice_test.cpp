// QSO texts on the scripted host: each contact plays without signals and hidden, in its code,
// and is copy-checked and kept under its own source; the user's code and mode come back after.
#include <gtest/gtest.h>

#include <map>

#include "app/qso_practice.h"
#include "app/store_progress_log.h"
#include "stored_answers.h"
#include "material_fixture.h"
#include "morse/language.h"

namespace tambril::testing {
namespace {

TEST(QsoPractice, EachContactPlaysHiddenInItsCodeAndIsCheckedAndKept) {
  struct Case {
    int kind;
    morse::Language code;
  } cases[] = {{0, morse::kEuropean}, {4, morse::kJapanese}};
  for (const Case& k : cases) {
    ScopedCurrentDir dir;
    ScopedDataHome data(dir.path() / "data");
    StoreProgressLog log("progress.sqlite", nullptr);
    TrainerRig rig(Options{.seed = 3, .programDir = kShippedMaterial.string(), .progress = &log});
    rig.host.answerChoices({std::map<size_t, int>{{0, k.kind}, {1, 2}}});
    std::vector<std::string> sent;
    std::vector<std::string> heard;
    size_t seen = 0, shownBefore = 0;
    rig.host.onCopy = [&](const CopyRequest&) -> std::optional<std::string> {
      const auto all = rig.sound.schedule();
      heard.push_back(heardElements({all.begin() + static_cast<long>(seen), all.end()}, 140));
      seen = all.size();
      sent.push_back(rig.s.practiceText);
      // Hidden while it played and while its copy is typed: Text10 blanked at its start, the text
      // only with the result.
      const std::vector<std::string>& shown = rig.host.textHistory("Text10");
      EXPECT_EQ(shown.back(), " ");
      for (size_t i = shownBefore; i < shown.size(); ++i) EXPECT_NE(shown[i], rig.s.shownText);
      shownBefore = shown.size();
      EXPECT_EQ(rig.s.language, k.code) << "played in the contact's code";
      return rig.s.practiceText;
    };
    QSO_ON(rig.core);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0], sent[1]);
    for (size_t n = 0; n < 2; ++n) EXPECT_EQ(heard[n], elementsOfText(sent[n], k.code)) << "no signals around it";
    ASSERT_EQ(rig.host.copyChecks().size(), 2u);
    for (const text::CopyCheck& check : rig.host.copyChecks()) EXPECT_EQ(check.percent(), 100);
    const std::vector<progress::Answer> answers = storedAnswers(log);
    ASSERT_FALSE(answers.empty());
    for (const progress::Answer& a : answers) {
      EXPECT_EQ(a.source, progress::Source::Qso);
      EXPECT_EQ(a.code, k.code);
    }
    EXPECT_EQ(rig.s.language, morse::kEuropean);
    EXPECT_EQ(rig.s.practiceMode, Mode::Sentences);
    EXPECT_EQ(log.value("qso.choices"), std::to_string(k.kind) + " 2");
  }
}

}  // namespace
}  // namespace tambril::testing
