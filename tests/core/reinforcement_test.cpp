// Reinforcement practice on the scripted host: choosing characters, playing groups of them,
// and leaving with Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "trainer_fixture.h"

namespace tambril::testing::reinforcement_test {
namespace {

using namespace std::chrono_literals;

// Plays reinforcement practice by script and compares what it leaves behind: the history of
// Text10, the beeps, the boxes, the sound calls and the text practised. Keys and commands are
// queued on the host with their times first and the mode is entered afterwards, since it reads
// them until Esc ends it; a script therefore has to finish with Esc. The fixture readies one
// trainer, and tests that go through a table of cases build a fresh rig for each case.
constexpr unsigned char kEsc = 27;

struct ReinforcementTest : TrainerTest {
  const std::string prompt = sj("強化練習したい文字を入力してください。終了は[ESC］");
  const std::string hint = sj(" ２０文字までです!    [ﾘﾀｰﾝ(ｴﾝﾀｰ)]ｷｰで始まります  [ESC]で終了します");

  void SetUp() override {
    s.sentences.entries[0] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Entry 100 holds the kana. A test that builds a rig of its own has to copy it there, as SetUp
    // fills the fixture's trainer alone.
    s.sentences.entries[100] = sj("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳｨﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼｪﾋﾓｾｽﾝ､ﾞﾟｰ｢｣");
    KYOUKA_ON(core);
  }

  // Types the keys at once, and Esc long after any text they start has been played.
  void choose(const std::string& keys) {
    host.keys(keys);
    host.key(kEsc, 1h);
    reinforcement(core);
  }

  bool played() const { return std::count(soundCalls.calls.begin(), soundCalls.calls.end(), "open") > 0; }
};

// The distinct bytes of a text, blanks left out.
std::set<char> charactersOf(const std::string& text) {
  std::set<char> out(text.begin(), text.end());
  out.erase(' ');
  return out;
}

TEST_F(ReinforcementTest, ChosenCharactersArePlayedInGroupsAndTheChoiceStartsAgain) {
  // A key typed while the text plays opens the pause box; the controls are off meanwhile.
  bool controlsOffWhilePlaying = false;
  // The state has to be caught while the box is open, because by the time reinforcement returns
  // the controls are on again.
  host.onBox = [&](const Box&) {
    controlsOffWhilePlaying = !host.enabled("Button1") && !host.enabled("Edit1") && !host.enabled("Radio1");
    return -1;
  };
  host.keys("KMR\r");
  host.key('X', 5s);
  host.key(kEsc, 1h);
  reinforcement(core);

  const std::vector<std::string>& shown = host.textHistory("Text10");
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
            (std::vector<std::string>{prompt, "K", "KM", "KMR", " "}));

  const std::string& text = s.practiceText;
  EXPECT_EQ(charactersOf(text), (std::set<char>{'K', 'M', 'R'}));
  // Five characters and a blank make a group, so blanks stand at 5, 11, 17 and so on. Comparing
  // the two conditions with each other also catches a blank anywhere else.
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(text[i] == ' ', i % 6 == 5) << i;
  EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << "the whole text was shown";

  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].caption, sj("一時停止"));
  EXPECT_TRUE(controlsOffWhilePlaying);

  // After the text the prompt is back with an empty choice, and Esc leaves for mode 1.
  EXPECT_EQ(shown.back(), prompt);
  EXPECT_EQ(host.textOf("Text9"), hint);
  EXPECT_EQ(s.practiceMode, Mode::Sentences);
  EXPECT_EQ(host.textOf("Text1"), sj(" 1:文章 受信"));
  EXPECT_TRUE(host.enabled("Button1") && host.enabled("Edit1") && host.enabled("Radio1"));
  EXPECT_TRUE(host.beeps().empty());
}

TEST_F(ReinforcementTest, ACharacterTypedAgainIsChosenOnceAndLowerCaseCountsOfItsOwn) {
  choose("KKMkK\r");
  const std::vector<std::string>& shown = host.textHistory("Text10");
  ASSERT_GE(shown.size(), 6u);
  // The five keys K, K, M, k, K give five entries after the prompt: a repeated key shows the
  // choice again unchanged, without adding to it.
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.begin() + 6),
            (std::vector<std::string>{"K", "K", "KM", "KMk", "KMk"}));
  EXPECT_EQ(charactersOf(s.practiceText), (std::set<char>{'K', 'M', 'k'}));
}

TEST_F(ReinforcementTest, TheTwentiethCharacterStartsThePracticeWithoutEnter) {
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  // No Enter among the keys: if the twentieth did not start the text, Esc would leave the mode
  // with nothing played.
  choose(twenty);
  ASSERT_TRUE(played());
  const std::vector<std::string>& shown = host.textHistory("Text10");
  const auto start = std::find(shown.begin(), shown.end(), " ");
  ASSERT_NE(start, shown.end());
  // The twentieth key starts the text before a choice with it is shown, so the last one seen ends
  // at S, while the text practised does contain T.
  EXPECT_EQ(*(start - 1), twenty.substr(0, 19)) << "the last choice shown before the text";
  EXPECT_EQ(charactersOf(s.practiceText), std::set<char>(twenty.begin(), twenty.end()));
}

TEST_F(ReinforcementTest, EnterWithNothingChosenClearsThePromptInEuropeanAndBeepsInJapanese) {
  struct Case {
    int16_t language;
    std::vector<std::string> shown;
    size_t beeps;
  };
  // Whole histories are compared, so a second prompt would fail as well. European code overwrites
  // the prompt with an empty text; Japanese leaves it and beeps once.
  const Case cases[] = {{1, {prompt, ""}, 0}, {2, {prompt}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TrainerRig rig;
    rig.s.sentences.entries[100] = s.sentences.entries[100];
    rig.s.language = static_cast<morse::Language>(c.language);
    rig.host.key('\r');
    rig.host.key(kEsc);
    reinforcement(rig.core);
    EXPECT_EQ(rig.host.textHistory("Text10"), c.shown);
    EXPECT_EQ(rig.host.beeps().size(), c.beeps);
    EXPECT_TRUE(rig.soundCalls.calls.empty()) << "nothing is played";
  }
}

TEST_F(ReinforcementTest, AcceptedKeysDependOnTheLanguageAndOnTheSetsTheGeneratorLastLeft) {
  struct Case {
    const char* name;
    int16_t language;
    std::string digitSet, symbolSet, keys, choice;
    size_t beeps;
  };
  // A refused key costs one beep and leaves the choice as it was, and the keys after it still
  // count: ｱKｲ gives ｱｲ and one beep. The blank in the first case is skipped without a beep. Both
  // sets are empty there and 5 and ? are still taken, so the sets do not limit European code.
  const Case cases[] = {
      {"European takes Latin keys as typed, a blank unchosen", 1, "", "", "K5? k", "K5?k", 0},
      {"European refuses kana", 1, "", "", sj("Kｱ"), "K", 1},
      {"Japanese takes kana and refuses Latin letters", 2, "", "", sj("ｱKｲ"), sj("ｱｲ"), 1},
      {"Japanese refuses digits before any build", 2, "", "", sj("ｱ5"), sj("ｱ"), 1},
      {"Japanese takes the digits and symbols of the last build", 2, "0123456789", ".,?/()+=", sj("ｱ5?"),
       sj("ｱ5?"), 0},
      {"Japanese refuses a symbol the last build did not have", 2, "0123456789", sj("､｡｣()"), sj("?｡"), sj("｡"),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    rig.s.sentences.entries[100] = s.sentences.entries[100];
    rig.s.language = static_cast<morse::Language>(c.language);
    rig.s.digitSet = c.digitSet;
    rig.s.symbolSet = c.symbolSet;
    rig.host.keys(c.keys);
    rig.host.key(kEsc);
    reinforcement(rig.core);
    EXPECT_EQ(rig.host.textOf("Text10"), c.choice);
    EXPECT_EQ(rig.host.beeps().size(), c.beeps);
  }
}

TEST_F(ReinforcementTest, AMenuCommandWaitingForTheKeyRunsBeforeTheKeyIsJudged) {
  // The kana would be refused in European code; the language chosen meanwhile takes it.
  host.command("JAP_ON");
  host.keys(sj("ｱ"));
  host.key(kEsc);
  reinforcement(core);
  EXPECT_EQ(s.language, 2);
  EXPECT_EQ(host.textOf("Text10"), sj("ｱ"));
  EXPECT_TRUE(host.beeps().empty());
}

// Runs the whole program instead of calling reinforcement, to show that the menu command itself
// leads into the mode and that leaving it brings back mode 1.
TEST_F(ReinforcementTest, TheMenuItemEntersTheModeWithTheHoldMenuOnAndEscRejoinsModeOne) {
  host.command("KYOUKA_ON");
  host.keys("KMR\r", 10ms);  // typed once the mode has taken the focus
  host.key('X', 5s);  // opens the pause box while the text plays
  host.key(kEsc, 1h);
  bool holdMenuOn = false;
  host.onBox = [&](const Box&) {
    holdMenuOn = host.menuEnabled("DUMMY2");
    return -1;
  };
  EXPECT_EQ(trainer.run(), 0);  // the window closes once the script is used up
  EXPECT_TRUE(holdMenuOn);
  EXPECT_EQ(charactersOf(s.practiceText), (std::set<char>{'K', 'M', 'R'}));
  EXPECT_EQ(s.practiceMode, Mode::Sentences);
  EXPECT_EQ(host.textOf("Text1"), sj(" 1:文章 受信"));
  EXPECT_FALSE(host.menuEnabled("DUMMY2"));
  EXPECT_TRUE(host.enabled("Button1"));
}

}  // namespace
}  // namespace tambril::testing
