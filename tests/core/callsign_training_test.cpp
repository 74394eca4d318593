// Callsign training on the scripted host: each call is decoded from the notes it was sent as and
// typed back, right or wrong; the speed of the next call, the score, the store and the table of
// best scores follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/callsign_training.h"
#include "app/typed_practice.h"
#include "app/word_practice.h"
#include "app/store_progress_log.h"
#include "stored_answers.h"
#include "material/material_file.h"
#include "material/score_table.h"
#include "morse/code_table.h"
#include "morse/language.h"
#include "material_fixture.h"

namespace tambril::testing {
namespace {

namespace fs = std::filesystem;

// A call as a European listener writes it down.
std::string decodeCall(const std::string& elements) {
  // Inverts the code table once, on the first call: the key is the element string of a character,
  // the value the character. Only letters, digits and the slash are in it.
  static const std::map<std::string, char> byCode = [] {
    std::map<std::string, char> m;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/"))
      m[morse::elementsOf(std::string(1, c), morse::kEuropean)] = c;
    return m;
  }();
  std::string call;
  std::stringstream characters(elements);
  // Blanks separate the characters in the element string. A code outside the map makes at() throw,
  // so a badly decoded call fails the test instead of passing as a shorter one.
  for (std::string code; characters >> code;) call += byCode.at(code);
  return call;
}

// A trainer that listens to its own sound output and types back what it hears. The base is built
// before the members, so it receives the address of log before log exists; its constructor may
// keep that pointer but not use it.
struct CallsignRig : TrainerRig {
  explicit CallsignRig(const fs::path& programDir)
      : TrainerRig(Options{.seed = 5, .programDir = programDir.string(), .progress = &log}),
        log("progress.sqlite", nullptr) {}

  // Answers each call as heard, copied wrong where `wrongAt` says (1-based), Esc at `escAt`.
  void answer(const std::set<int>& wrongAt, int escAt = 0) {
    // Everything scheduled since the last answer is taken as one call, so the session has to
    // schedule a call whole before it waits for keys. The handler keeps its place in seen, and the
    // number of calls heard so far serves as the 1-based call number.
    host.onIdle = [this, wrongAt, escAt] {
      const std::vector<morse::ScheduledNote> all = sound.schedule();
      if (all.size() == seen) return;  // no new call: the session waits on a box
      const std::vector<morse::ScheduledNote> notes(all.begin() + static_cast<long>(seen), all.end());
      seen = all.size();
      // Read before any key is queued: the answer changes the speed, and the notes can be split
      // into elements only with the tempo they were sent at.
      const int tempo = s.speedTempo;
      heard.push_back(decodeCall(heardElements(notes, tempo)));
      tempos.push_back(tempo);
      const int n = static_cast<int>(heard.size());
      if (n == escAt) return host.key(27, host.elapsed());
      std::string typed = heard.back();
      // Changes only the last character, to Q or, where it is Q already, to X. The copy keeps its
      // length, so exactly one character is wrong.
      if (wrongAt.count(n)) typed.back() = typed.back() == 'Q' ? 'X' : 'Q';
      // Typed in lower case, so a right verdict also shows that the session ignores case.
      for (char& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      host.keys(typed + "\r", host.elapsed());
    };
  }
  StoreProgressLog log;
  // How many scheduled notes have been answered already; later notes belong to a new call.
  size_t seen = 0;
  std::vector<std::string> heard;
  std::vector<int> tempos;
};

const fs::path kShipped = kShippedMaterial;
// In the order of the list choice in the word dialog, so the index in a test case picks both the
// file and the dialog entry.
const char* const kListFiles[] = {"english_words.txt", "cw_abbreviations.txt", "wabun_words.txt"};

TEST(CallsignTraining, ASessionFollowsTheCopiesInSpeedScoreStoreAndTable) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  CallsignRig rig(kShipped);
  // Six calls, the speed up or down by 2 WPM; the second call copied wrong.
  rig.host.answerChoices({std::map<size_t, int>{{1, 2}, {3, 6}}});
  rig.answer({2});
  CALLSIGN_ON(rig.core);

  ASSERT_EQ(rig.heard.size(), 6u);
  // A right copy adds 20 and a wrong one takes 20 off, 10 being 1 WPM: 140 right, 160 wrong, 140,
  // 160, 180 and 200 right. The sixth right copy raises the speed once more, to 220, hence the 22
  // WPM in the result.
  EXPECT_EQ(rig.tempos, (std::vector<int>{140, 160, 140, 160, 180, 200}));
  EXPECT_EQ(rig.heard[5], rig.heard[1]) << "the call copied wrong comes back after three others";
  for (const std::string& call : rig.heard) EXPECT_GE(call.size(), 3u) << call;
  EXPECT_EQ(rig.s.speedTempo, 140) << "the user's speed is back after the session";

  int points = 0;
  size_t characters = 0;
  for (size_t n = 0; n < 6; ++n) {
    characters += rig.heard[n].size();
    // A right call earns its length times its speed in WPM, a wrong one nothing: five characters
    // at tempo 160 give 5 * 160 / 10 = 80 points.
    if (n != 1) points += static_cast<int>(rig.heard[n].size()) * rig.tempos[n] / 10;
  }
  ASSERT_EQ(rig.host.boxes().size(), 1u);
  const std::string result = text::utf8(rig.host.boxes()[0].text);
  EXPECT_NE(result.find("得点 " + std::to_string(points) + "点  6コール中5正解"), std::string::npos) << result;
  EXPECT_NE(result.find("終わりの速度 22 WPM"), std::string::npos) << result;
  EXPECT_NE(result.find("ベストスコア 1位"), std::string::npos) << result;

  const std::vector<progress::Answer> answers = storedAnswers(rig.log);
  // One answer for each character sent, those of the wrongly copied call included.
  ASSERT_EQ(answers.size(), characters);
  int wrong = 0;
  for (const progress::Answer& a : answers) {
    EXPECT_EQ(a.source, progress::Source::Callsign);
    wrong += a.verdict != progress::Verdict::Right;
  }
  EXPECT_EQ(wrong, 1);
  // The first call fills indexes 0 to its length - 1, so this index is the first character of the
  // second call.
  EXPECT_EQ(answers[rig.heard[0].size()].speedTempo, 160) << "each character at the speed it was sent at";

  const auto scores = material::parseScores(rig.log.value(material::scoresKey("callsign", morse::kEuropean)).value_or(""));
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].points, points);
  // One number for each choice in the dialog: the test set choice 1 to 2 and choice 3 to 6, and
  // the two it left alone are 0.
  EXPECT_EQ(rig.log.value("callsign.choices"), "0 2 0 6") << "the dialog opens with them next time";
}

TEST(CallsignTraining, EscEndsTheSessionShowingWhatWasCopiedOutsideTheBestScoresAndFixedSpeedStays) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  CallsignRig rig(kShipped);
  // Choice 0 set to 1 fixes the speed, so the tempos below stay at 140 after a wrong and a right
  // copy. Choice 3 asks for ten calls, which leaves the session unfinished at Esc.
  rig.host.answerChoices({std::map<size_t, int>{{0, 1}, {3, 10}}});
  rig.answer({1}, 3);
  CALLSIGN_ON(rig.core);
  EXPECT_EQ(rig.tempos, (std::vector<int>{140, 140, 140}));
  ASSERT_EQ(rig.host.boxes().size(), 1u);
  const std::string result = text::utf8(rig.host.boxes()[0].text);
  // The first call was wrong and the third was never answered, so only the second scores, at 140 /
  // 10 = 14 points a character.
  const int points = static_cast<int>(rig.heard[1].size()) * 14;
  EXPECT_NE(result.find("得点 " + std::to_string(points) + "点  2コール中1正解"), std::string::npos) << result;
  EXPECT_NE(result.find("途中で終えたので、ベストスコアには入りません。"), std::string::npos) << result;
  EXPECT_EQ(result.find("位に入りました"), std::string::npos) << result;
  EXPECT_EQ(result.find("\r\rベストスコア"), std::string::npos) << "no heading over an empty table: " << result;
  EXPECT_EQ(rig.log.value(material::scoresKey("callsign", morse::kEuropean)), std::nullopt);
  // The call that Esc cut off leaves no answers in the store.
  EXPECT_EQ(static_cast<int64_t>(storedAnswers(rig.log).size()),
            static_cast<int64_t>(rig.heard[0].size() + rig.heard[1].size()));
}

TEST(CallsignTraining, EscAtTheFirstCallEndsWithNothingToShow) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  CallsignRig rig(kShipped);
  // Ten calls are asked for, but Esc comes before the first is copied, so neither a result box nor
  // an answer may appear.
  rig.host.answerChoices({std::map<size_t, int>{{3, 10}}});
  rig.answer({}, 1);
  CALLSIGN_ON(rig.core);
  EXPECT_EQ(rig.heard.size(), 1u);
  EXPECT_TRUE(rig.host.boxes().empty());
  EXPECT_TRUE(storedAnswers(rig.log).empty());
}

TEST(WordPractice, EachListIsPlayedInItsCodeAndKeptUnderItsOwnSource) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  struct Case {
    int list;
    morse::Language code;
    const char* aWord;  // UTF-8, one the list holds
  } cases[] = {{0, morse::kEuropean, "THE"}, {1, morse::kEuropean, "QTH"}, {2, morse::kJapanese, "ｺﾝﾊﾞﾝﾊ"}};
  for (const Case& k : cases) {
    CallsignRig rig(kShipped);
    // Choice 0 picks the list and choice 4 asks for three words, the 3 that the result text below
    // repeats.
    rig.host.answerChoices({std::map<size_t, int>{{0, k.list}, {4, 3}}});
    // Each word heard is looked up in the list by its sound, and typed.
    const std::vector<material::MaterialLine> list =
        material::loadMaterial(kListFiles[k.list], {kShipped}, k.code).material.value().lines;
    // Makes sure the file loaded is the list the case means, before its words are matched by
    // sound.
    EXPECT_TRUE(std::ranges::any_of(list, [&](const auto& line) { return line.text == sj(k.aWord); }));
    rig.host.onIdle = [&rig, &list, code = k.code] {
      const std::vector<morse::ScheduledNote> all = rig.sound.schedule();
      if (all.size() == rig.seen) return;
      const std::string heard =
          heardElements({all.begin() + static_cast<long>(rig.seen), all.end()}, rig.s.speedTempo);
      rig.seen = all.size();
      auto word = std::ranges::find_if(list, [&](const auto& line) { return elementsOfText(line.text, code) == heard; });
      // ASSERT returns from this lambda only, which is enough to keep the end iterator from being
      // dereferenced below.
      ASSERT_NE(word, list.end()) << heard;
      rig.host.keys(word->text + "\r", rig.host.elapsed());
    };
    WORDS_ON(rig.core);
    ASSERT_EQ(rig.host.boxes().size(), 1u) << k.list;
    EXPECT_NE(text::utf8(rig.host.boxes()[0].text).find("3語中3正解"), std::string::npos)
        << text::utf8(rig.host.boxes()[0].text);
    const std::vector<progress::Answer> answers = storedAnswers(rig.log);
    ASSERT_FALSE(answers.empty());
    for (const progress::Answer& a : answers) {
      EXPECT_EQ(a.source, progress::Source::Words);
      EXPECT_EQ(a.code, k.code);
      EXPECT_EQ(a.verdict, progress::Verdict::Right);
    }
    // The key is made from the practice and the code, so both European lists look up the same
    // table of scores.
    EXPECT_TRUE(rig.log.value(material::scoresKey("words", k.code)));
  }
}

TEST(CallsignTraining, ABrokenOrMissingTableStopsOnlyThisPracticeWithOneMessage) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  // The first table is broken in its second line, and the message must name that line. The shipped
  // table is present in that case, so the session must not fall back on it silently.
  struct Case {
    const char* userCopy;  // nullptr: none; the shipped one then is missing too
    const char* says;
  } cases[] = {{"52 JA-JS 0-9 2-3 JA\n4 K,W,N 0-9 1-3 XY\n", " の 2 行目"},
               {nullptr, "callsign_prefixes.txt が見つかりません"}};
  for (const Case& c : cases) {
    const fs::path user = dir.path() / "data" / "tambril" / "callsign_prefixes.txt";
    // Clears the broken copy of the first case before the second runs; when there is no file yet,
    // remove simply returns false.
    fs::remove(user);
    if (c.userCopy) std::ofstream(user) << c.userCopy;
    CallsignRig rig(c.userCopy ? kShipped : dir.path() / "nowhere");
    CALLSIGN_ON(rig.core);
    ASSERT_EQ(rig.host.boxes().size(), 1u);
    const std::string message = text::utf8(rig.host.boxes()[0].text);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    // The table is read before the dialog opens, so a failure leaves no dialog and no sound
    // behind.
    EXPECT_TRUE(rig.host.choiceRequests().empty());
    EXPECT_TRUE(rig.sound.schedule().empty());
  }
}

}  // namespace
}  // namespace tambril::testing
