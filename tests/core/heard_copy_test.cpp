// The copy of a checked run: the text off the screen while the copy is asked for, only what
// sounded judged and kept, keys typed along into the copy line, and Esc ending a Koch session.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>

#include "app/copy_check.h"
#include "app/keyboard_modes.h"
#include "app/koch_course.h"
#include "app/run_control.h"
#include "app/sentences.h"
#include "app/weak_drill.h"
#include "trainer_fixture.h"

namespace tambril::testing::heard_copy_test {
namespace {

using namespace std::chrono_literals;

constexpr unsigned char kEsc = 27, kBackspace = 8;

struct MemoryLog final : ProgressLog {
  std::vector<progress::Answer> answers;
  std::vector<progress::CharacterAccuracy> weakness;
  std::optional<int> level;
  void record(progress::Answer a) override { answers.push_back(std::move(a)); }
  std::vector<progress::CharacterAccuracy> accuracy(morse::Language) override { return weakness; }
  std::optional<int> kochLevel(morse::Language) override { return level; }
  void setKochLevel(morse::Language, int l) override { level = l; }
  std::vector<progress::KochSession> sessions;
  std::vector<progress::KochSession> kochSessions(morse::Language) override { return sessions; }
  void recordKochSession(progress::KochSession s) override { sessions.push_back(s); }
};

struct HeardRig : TrainerRig {
  HeardRig() : TrainerRig(Options{.seed = 1, .programDir = {}, .progress = &log}) { DATALOAD(core); }
  MemoryLog log;
  // What each copy box saw of the window, and the copy given: the text sent, by default.
  std::vector<CopyRequest> asked;
  std::function<std::string()> copy = [this] { return s.practiceText; };
  void answerCopies() {
    host.onCopy = [this](const CopyRequest& r) -> std::optional<std::string> {
      asked.push_back(r);
      return copy();
    };
  }
};

// The words of a text, as the learner would recognise them on screen.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;)
    if (w.size() >= 4) words.push_back(w);
  return words;
}

TEST(HeardCopy, TheTextSentIsNowhereOnScreenWhileItsCopyIsAskedForAndShowsWithTheResult) {
  struct Case {
    const char* what;
    std::function<void(HeardRig&)> run;
  };
  const Case cases[] = {
      {"a Koch session", [](HeardRig& r) {
         r.host.answerBoxes({kAnswerNo});
         KOCH_ON(r.core);
       }},
      {"mode 1, hidden", [](HeardRig& r) {
         r.preferences.copyCheck = r.preferences.hideTextWhilePlaying = true;
         r.s.practiceMode = Mode::Sentences;
         BUTTON1_ON(r.core);
       }},
      {"mode 2, hidden, stop mode", [](HeardRig& r) {
         r.preferences.copyCheck = r.preferences.hideTextWhilePlaying = true;
         r.s.practiceMode = Mode::RandomGroups;
         r.s.runMode = 2;
         BUTTON1_ON(r.core);
         // The pause of stop mode holds the result on screen, after the copy.
         ASSERT_FALSE(r.host.boxes().empty());
         EXPECT_EQ(r.host.boxes().back().caption, sj("一時停止"));
         EXPECT_EQ(r.host.boxes().back().text10, r.s.shownText);
       }},
      {"the drill", [](HeardRig& r) {
         for (char ch = 'A'; ch <= 'J'; ++ch) r.log.weakness.push_back({std::string(1, ch), 'J' - ch, 20});
         WEAKDRILL_ON(r.core);
         r.host.key(kEsc, r.host.elapsed() + 1h);  // ends mode 6 at its next choice
         reinforcement(r.core);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HeardRig rig;
    rig.answerCopies();
    k.run(rig);
    ASSERT_EQ(rig.asked.size(), 1u);
    ASSERT_EQ(rig.host.copyChecks().size(), 1u);
    const std::vector<std::string> words = wordsOf(rig.s.shownText);
    ASSERT_GE(words.size(), 5u);
    for (const auto& [where, text] : rig.asked[0].shown)
      for (const std::string& w : words) EXPECT_EQ(text.find(w), std::string::npos) << where << ": " << w;
    EXPECT_EQ(rig.host.copyChecks()[0].percent(), 100);
    // With the result the text is on screen.
    const auto& history = rig.host.textHistory("Text10");
    EXPECT_NE(std::find(history.begin(), history.end(), rig.s.shownText), history.end());
  }
}

TEST(HeardCopy, CharactersThatMakeNoSoundAreNeitherJudgedNorKept) {
  struct Case {
    const char* what;
    morse::Language language;
    const char* sent;  // UTF-8
    const char* copy;
    size_t kept;
  };
  const Case cases[] = {
      {"punctuation the code lacks", morse::kEuropean, "HELLO! \"OK\": IT'S", "HELLO OK ITS", 10},
      {"a kanji and full-width Latin", morse::kEuropean, "AB漢CＤE", "ABCE", 4},
      {"small kana, a kanji", morse::kJapanese, "ｱｲｮｳ 漢ｴ", "ｱｲｳ ｴ", 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HeardRig rig;
    rig.answerCopies();
    rig.copy = [&] { return sj(k.copy); };
    rig.preferences.copyCheck = true;
    rig.s.practiceMode = Mode::Sentences;
    rig.s.lastRunLanguage = rig.s.language = k.language;
    rig.s.practiceText = sj(k.sent);
    BUTTON9_ON(rig.core);  // the repeat plays the text as it is
    ASSERT_EQ(rig.host.copyChecks().size(), 1u);
    EXPECT_EQ(rig.host.copyChecks()[0].percent(), 100);
    EXPECT_EQ(rig.host.copyChecks()[0].judged(), static_cast<int>(k.kept));
    EXPECT_EQ(rig.log.answers.size(), k.kept);
    for (const progress::Answer& a : rig.log.answers) EXPECT_NE(sj(k.copy).find(a.sent), std::string::npos) << a.sent;
  }
}

// The characters of a run heard from its schedule: "A" for each .- that sounded whole.
size_t wholeAsHeard(const std::string& morse) {
  size_t n = 0;
  for (size_t at = morse.find(".-"); at != std::string::npos; at = morse.find(".-", at + 2)) ++n;
  return n;
}

TEST(HeardCopy, AnEscStoppedRunIsJudgedAndKeptOnlyOnTheCharactersThatSoundedWhole) {
  // Esc at ten points through one character: in its first tone, between its tones, in its
  // second tone, in the gap after it.
  for (int step = 0; step < 10; ++step) {
    SCOPED_TRACE(step);
    HeardRig rig;
    rig.answerCopies();
    rig.preferences.copyCheck = rig.preferences.escapeStopsRun = true;
    rig.s.practiceMode = Mode::RandomGroups;
    rig.s.lastRunLanguage = 1;
    rig.s.practiceText = "AAAAA AAAAA AAAAA AAAAA";
    const Clock::duration unit = 12'000'000us / rig.s.speedTempo;
    // The start signal takes about 5 s; the fourth character starts 3 x 8 units later.
    rig.host.key(kEsc, 5s + 24 * unit + step * unit * 8 / 10);
    std::string textSounded;
    rig.copy = [&] {
      const std::string heard = heardMorse(rig.sound.schedule(), rig.s.speedTempo);
      // The start signal's HR HR -...- and the end signal .-.-. hold five .- between them.
      textSounded = std::string(wholeAsHeard(heard) - 5, 'A');
      return textSounded;
    };
    BUTTON9_ON(rig.core);
    ASSERT_EQ(rig.host.copyChecks().size(), 1u);
    const text::CopyCheck& check = rig.host.copyChecks()[0];
    EXPECT_GE(textSounded.size(), 2u);
    EXPECT_LE(textSounded.size(), 5u);
    EXPECT_EQ(check.percent(), 100);
    EXPECT_EQ(check.judged(), static_cast<int>(textSounded.size()));
    EXPECT_EQ(rig.log.answers.size(), textSounded.size());
  }
}

// Decodes K (-.-) and M (--) from a schedule heard; a character cut short is no character.
std::string decodeKM(const std::string& morse) {
  static const std::map<std::string, std::string> letters = {{"-.-", "K"}, {"--", "M"}};
  std::string out;
  std::istringstream in(morse);
  for (std::string token; in >> token;) {
    if (token == "/") {
      out += ' ';
      continue;
    }
    if (auto it = letters.find(token); it != letters.end()) out += it->second;
  }
  return out;
}

TEST(HeardCopy, EscEndsAKochSessionAtOnceAndItsCopyIsJudgedOnWhatSounded) {
  HeardRig rig;
  rig.answerCopies();
  rig.preferences.escapeStopsRun = true;
  rig.log.sessions.push_back({.code = morse::kEuropean, .level = 2, .percent = 50});  // past the introduction
  rig.host.key(kEsc, 9s);
  rig.copy = [&] { return decodeKM(heardMorse(rig.sound.schedule(), rig.s.speedTempo)); };
  rig.host.answerBoxes({kAnswerNo});
  KOCH_ON(rig.core);
  EXPECT_LT(rig.host.elapsed(), 11s);  // a whole session takes about a minute
  ASSERT_EQ(rig.host.copyChecks().size(), 1u);
  const text::CopyCheck& check = rig.host.copyChecks()[0];
  EXPECT_EQ(check.percent(), 100);
  EXPECT_GT(check.judged(), 5);
  EXPECT_LT(check.judged(), 30);
  EXPECT_EQ(rig.log.answers.size(), static_cast<size_t>(check.judged()));
  // A session cut short moves no level, and says so.
  EXPECT_EQ(rig.log.level, std::nullopt);
  ASSERT_EQ(rig.host.boxes().size(), 1u);
  EXPECT_NE(rig.host.boxes()[0].text.find(sj("途中で止めた")), std::string::npos);
}

TEST(HeardCopy, EscInTheKochIntroductionEndsTheSessionAtOnceWithNothingToCopy) {
  HeardRig rig;
  rig.answerCopies();
  rig.preferences.escapeStopsRun = true;
  rig.host.key(kEsc, 2s);
  KOCH_ON(rig.core);
  EXPECT_LT(rig.host.elapsed(), 4s);
  EXPECT_TRUE(rig.asked.empty());
  EXPECT_TRUE(rig.host.copyChecks().empty());
  EXPECT_TRUE(rig.log.answers.empty());
  EXPECT_EQ(rig.log.level, std::nullopt);
}

TEST(HeardCopy, EscInTheStartSignalEndsTheRunWithNothingToCopy) {
  HeardRig rig;
  rig.answerCopies();
  rig.preferences.copyCheck = rig.preferences.escapeStopsRun = true;
  rig.s.practiceMode = Mode::RandomGroups;
  rig.host.key(kEsc, 1s);
  BUTTON1_ON(rig.core);
  EXPECT_TRUE(rig.asked.empty());
  EXPECT_TRUE(rig.log.answers.empty());
}

TEST(HeardCopy, KeysTypedAlongGoIntoTheCopyLineAndTheBoxOpensHoldingThem) {
  struct Case {
    const char* what;
    morse::Language language;
    bool romaji;
    std::string keys;  // typed one a second from 2 s on
    const char* line;  // the copy line at the end of the run, UTF-8
  };
  const Case cases[] = {
      {"letters, a blank, a letter taken back", morse::kEuropean, false, std::string("km k") + char(kBackspace) + "m\r",
       "km m "},
      {"romaji in Wabun", morse::kJapanese, true, "kana", "ｶﾅ"},
      {"a pending letter taken back", morse::kJapanese, true, std::string("kak") + char(kBackspace) + "i", "ｶｲ"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HeardRig rig;
    rig.answerCopies();
    rig.s.language = k.language;
    rig.preferences.romajiKana = k.romaji;
    for (size_t i = 0; i < k.keys.size(); ++i)
      rig.host.key(static_cast<unsigned char>(k.keys[i]), 2s + std::chrono::seconds(i));
    rig.host.answerBoxes({kAnswerNo});
    KOCH_ON(rig.core);
    ASSERT_EQ(rig.asked.size(), 1u);
    const std::string line = sj(k.line);
    EXPECT_EQ(text::utf8(rig.asked[0].box.typed), k.line);
    // The line grew as the keys came, and is gone when the box opens.
    const auto& lines = rig.host.copyLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), std::string());
    EXPECT_EQ(lines.back(), std::nullopt);
    EXPECT_EQ(rig.asked[0].shown.count("copyLine"), 0u);
    // No key opened the pause box: the only box is the session's verdict.
    EXPECT_EQ(rig.host.boxes().size(), 1u);
  }
}

TEST(HeardCopy, TypingAlongInModesOneAndTwoIsTheUsersChoice) {
  for (bool along : {false, true}) {
    SCOPED_TRACE(along);
    HeardRig rig;
    rig.answerCopies();
    rig.preferences.copyCheck = true;
    rig.preferences.typeAlong = along;
    rig.s.practiceMode = Mode::RandomGroups;
    rig.host.keys("EE", 8s);
    BUTTON1_ON(rig.core);
    ASSERT_EQ(rig.asked.size(), 1u);
    EXPECT_EQ(rig.asked[0].box.typed, along ? "EE" : "");
    // Off, a key pauses the run as it always has.
    EXPECT_EQ(rig.host.boxes().size(), along ? 0u : 2u);
  }
}

}  // namespace
}  // namespace tambril::testing
