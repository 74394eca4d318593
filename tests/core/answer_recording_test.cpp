// Mode 5 keeps every judged answer through the progress port, between the characters.
#include <gtest/gtest.h>

#include "app/keyboard_modes.h"
#include "app/sentences.h"
#include "app/text_setup.h"
#include "morse/language.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

constexpr unsigned char kEnter = 13;

// Notes each answer with how many sound calls had been made when it came.
struct RecordingLog final : ProgressLog {
  const SoundCallLog* sound = nullptr;
  std::vector<progress::Answer> answers;
  std::vector<size_t> soundCallsBefore;
  void record(progress::Answer a) override {
    answers.push_back(std::move(a));
    soundCallsBefore.push_back(sound->calls.size());
  }
  std::vector<progress::CharacterAccuracy> accuracy(morse::Language) override { return {}; }
  std::optional<int> kochLevel(morse::Language) override { return std::nullopt; }
  void setKochLevel(morse::Language, int) override {}
};

struct RecordingRig {
  RecordingLog log;
  TrainerRig rig{Options{.seed = 1, .programDir = {}, .progress = &log}};
  RecordingRig(int16_t language) {
    log.sound = &rig.soundCalls;
    DATALOAD(rig.core);
    rig.s.practiceMode = Mode::Answering;
    rig.s.language = static_cast<morse::Language>(language);
  }
  // The first question of the series, drawn as answering() will draw it.
  std::string questions() {
    RecordingRig oracle(rig.s.language);
    CWMAKE(oracle.rig.core);
    return oracle.rig.s.practiceText;
  }
};

TEST(AnswerRecording, EachJudgedAnswerIsKeptAndNothingElse) {
  using V = progress::Verdict;
  struct Expected {
    std::string sent, answered;
    V verdict;
  };
  for (int16_t language : {morse::kEuropean, morse::kJapanese}) {
    SCOPED_TRACE(language);
    RecordingRig r(language);
    const std::string q = r.questions();
    const bool kana = language == morse::kJapanese;
    const std::string wrong = kana ? (q[1] == '\xB1' ? "\xB2" : "\xB1") : (q[1] == 'Q' ? "x" : "q");
    const std::string otherKeyboard = kana ? "a" : "\xB1";
    // Right, resend, wrong, the other keyboard's key (asked again), right, then Enter.
    r.rig.host.keys(q.substr(0, 1) + "*" + wrong + otherKeyboard + q.substr(2, 1));
    r.rig.host.key(kEnter);
    answering(r.rig.core);

    const std::string judgedWrong = kana ? wrong : std::string(1, static_cast<char>(wrong[0] - 32));
    const Expected expected[] = {{q.substr(0, 1), q.substr(0, 1), V::Right},
                                 {q.substr(1, 1), judgedWrong, V::Wrong},
                                 {q.substr(2, 1), q.substr(2, 1), V::Right}};
    ASSERT_EQ(r.log.answers.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
      const progress::Answer& a = r.log.answers[i];
      EXPECT_EQ(a.sent, expected[i].sent) << i;
      EXPECT_EQ(a.answered, expected[i].answered) << i;
      EXPECT_EQ(a.verdict, expected[i].verdict) << i;
      EXPECT_EQ(a.code, language);
      EXPECT_EQ(a.speedTempo, r.rig.s.speedTempo);
      EXPECT_EQ(a.source, progress::Source::Answering);
    }
  }
}

// Recording comes after the character's sound is closed and before the next one opens.
TEST(AnswerRecording, AnswersAreKeptOnlyBetweenCharacters) {
  RecordingRig r(morse::kEuropean);
  const std::string q = r.questions();
  r.rig.host.keys(q.substr(0, 4));
  r.rig.host.key(kEnter);
  answering(r.rig.core);
  const auto& calls = r.rig.soundCalls.calls;
  ASSERT_EQ(r.log.answers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const size_t before = r.log.soundCallsBefore[i];
    ASSERT_GT(before, 0u);
    EXPECT_EQ(calls[before - 1], "close") << i;
    ASSERT_LT(before, calls.size());
    EXPECT_EQ(calls[before], "open") << i;
  }
}

}  // namespace
}  // namespace tambril::testing
