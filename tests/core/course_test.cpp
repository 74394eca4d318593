// The comprehensive course on the scripted host: the level dialog, parts and levels, the
// questions between them, and the speed and spacing it borrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>

#include "app/course.h"
#include "app/mode_menu.h"
#include "app/speed_tone.h"
#include "decimal_comma_locale.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

// Has 39 characters, and the parts cut it from the front: at level 1 the first part is ETA, the
// second 2IM, the third NS8.
const std::string kEuropeanOrder = "ETA2IMNS8OD1RCU9KP5BGW4LQ0H6FY7ZV3XJ?/,";

// The progress line of a part, as Text9 shows it.
std::string progress(int level, int top, int part, int parts) {
  // Each number has a leading blank, also after the slash: progress(1, 6, 2, 13) ends in " 2/ 13".
  auto n = [](int v) { return " " + std::to_string(v); };
  return sj(" レベル :") + n(level) + "/" + n(top) + sj("    パート :") + n(part) + "/" + n(parts);
}

// Enters the course mode on construction but does not start it: a test first queues its dialog
// answers and sets language or run mode, then calls course() or runs the trainer.
struct Course : TrainerRig {
  Course() { SOUGOU_ON(core); }

  std::vector<std::string> progressLines() const {
    std::vector<std::string> out;
    // Text9 also shows a refused level, so only lines with the progress prefix are taken.
    for (const std::string& t : host.textHistory("Text9"))
      if (t.starts_with(sj(" レベル :"))) out.push_back(t);
    return out;
  }
  std::vector<std::string> questions() const {
    std::vector<std::string> out;
    for (const Box& b : host.boxes()) out.push_back(b.text);
    return out;
  }
  // The whole text of each part as the big display showed it at the end; each play starts with " ".
  std::vector<std::string> playedTexts() const {
    std::vector<std::string> out;
    // A lone blank opens a new entry and each later text overwrites it, so the longest, last state
    // of a part remains. Whatever was shown before the first blank is dropped.
    for (const std::string& t : host.textHistory("Text10")) {
      if (t == " ") out.emplace_back();
      else if (!out.empty()) out.back() = t;
    }
    return out;
  }
  // The state a course must leave however it ends: mode, mode label, and the controls that are
  // usable again.
  bool backInModeOne() const {
    return s.practiceMode == Mode::Sentences && host.textOf("Text1") == sj(" 1:文章 受信") && host.enabled("Button1") &&
           host.enabled("Edit1") && host.enabled("Check3");
  }
};

const std::string kNextPart = sj("次のパートに進みますか？"), kNextLevel = sj("次のレベルに進みますか？");

// Every character of the text is one of `allowed` or a blank, and the blanks cut it into groups of `group`.
void expectGroupsOf(const std::string& text, const std::string& allowed, size_t group) {
  ASSERT_FALSE(text.empty());
  for (size_t i = 0; i < text.size(); ++i) {
    // With groups of 3 the blanks fall at indexes 3, 7, 11 and so on: every fourth place, where i
    // % 4 is 3.
    if (i % (group + 1) == group) EXPECT_EQ(text[i], ' ') << i;
    else EXPECT_NE(allowed.find(text[i]), std::string::npos) << i << " '" << text[i] << "'";
  }
}

TEST(CourseOrder, LearningOrdersHoldEachOneByteCharacterOnce) {
  struct Case {
    morse::Language language;
    size_t length;
  };
  for (const Case c : {Case{morse::kEuropean, 39}, Case{morse::kJapanese, 66}}) {
    SCOPED_TRACE(c.language);
    const std::string& order = learningOrder(c.language);
    EXPECT_EQ(order.size(), c.length);
    // A set drops repeats, so a set as large as the string proves that no character occurs twice.
    EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), c.length);
    // The byte has to be unsigned, because half-width katakana in Shift JIS lie from 0xA1 to 0xDF
    // and would be negative in a signed char. Two-byte characters would fall outside these ranges.
    for (unsigned char b : order) EXPECT_TRUE(b > ' ' && (b < 0x80 || (b >= 0xA1 && b <= 0xDF))) << int(b);
  }
  EXPECT_EQ(learningOrder(morse::kEuropean), kEuropeanOrder);
  EXPECT_EQ(learningOrder(morse::kJapanese), sj("ﾑﾆﾙﾎﾘﾜｸﾃｺ5ﾒｼﾐﾝﾋｰﾌﾕﾈ4ﾛｱ8ｵｻﾉﾞ7ｴﾓﾇﾟｹﾁ､ﾄ2ｳｲﾊｭｮｦｽ1ﾗｾｶ9ｷｿ｣ﾀｨﾂ0ﾔﾏﾅ3ｪﾖﾍ6ﾚ?"));
}

TEST(CourseLevel, AnInvalidLevelBeepsAndAsksAgainAndCancelChangesNothing) {
  struct Case {
    std::string typed, shown;
  };
  // The display shows the text as typed, then the number read from it with a blank in the place of
  // a plus sign: abc reads as 0, and -3 gives -3-3. A fraction such as 2.5 is refused, not
  // rounded.
  const Case cases[] = {{"0", "0 0"}, {"8", "8 8"}, {"2.5", "2.5 2.5"}, {"abc", "abc 0"}, {"-3", "-3-3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Course rig;
    // Esc cancels the second dialog. Without it the course would go on asking, as a refused level
    // opens the dialog again.
    rig.host.answerInputs({c.typed, "\x1b"});
    course(rig.core);
    ASSERT_EQ(rig.host.inputRequests().size(), 2u);
    for (const InputRequest& r : rig.host.inputRequests()) {
      EXPECT_EQ(r.title, sj("練習レベル"));
      EXPECT_EQ(r.prompt, sj("始める練習レベル(1～7)を入力してください"));
      EXPECT_EQ(r.defaultText, "1");
    }
    EXPECT_EQ(rig.host.textHistory("Text9"), std::vector<std::string>{c.shown});
    EXPECT_EQ(rig.host.beeps().size(), 1u);
    EXPECT_TRUE(rig.soundCalls.calls.empty());
    EXPECT_TRUE(rig.host.textHistory("Edit1").empty()) << "the speed is untouched";
    EXPECT_TRUE(rig.backInModeOne());
  }
}

TEST(CourseLevel, AFractionKeepsItsPointUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  // The locale may not be installed on the machine, in which case there is nothing to test.
  if (!comma.active()) GTEST_SKIP() << comma.problem();
  Course rig;
  // A parser that follows the locale would stop at the point and read 1, a valid level, and the
  // course would start. The single beep below shows that the fraction was seen.
  rig.host.answerInputs({"1.5", "\x1b"});
  course(rig.core);
  EXPECT_EQ(rig.host.textHistory("Text9"), std::vector<std::string>{"1.5 1.5"});
  EXPECT_EQ(rig.host.beeps().size(), 1u);  // refused, not read as level 1
  EXPECT_TRUE(rig.soundCalls.calls.empty());
}

TEST(CourseLevel, StartingAtTheTopLevelPlaysItsPartsWithoutALevelQuestion) {
  struct Case {
    int16_t language;
    std::string typed;
    int top, parts;
  };
  // Level 7 exists only in Japanese code; in European code it starts at 6.
  for (const Case& c : {Case{1, "7", 6, 3}, Case{1, " 6", 6, 3}, Case{2, "7", 7, 4}}) {
    SCOPED_TRACE(c.typed + " in language " + std::to_string(c.language));
    Course rig;
    // The constructor has already entered the mode, but the language is read when course() runs,
    // so it can still be changed here.
    rig.s.language = static_cast<morse::Language>(c.language);
    rig.host.answerInputs({c.typed});
    course(rig.core);
    std::vector<std::string> expected;
    for (int part = 1; part <= c.parts; ++part) expected.push_back(progress(c.top, c.top, part, c.parts));
    EXPECT_EQ(rig.progressLines(), expected);
    EXPECT_EQ(rig.playedTexts().size(), static_cast<size_t>(c.parts));
    // There is no level above the top one to ask about, and in this run mode the parts follow each
    // other without a question.
    EXPECT_TRUE(rig.host.boxes().empty());
    EXPECT_TRUE(rig.backInModeOne());
  }
}

TEST(CourseParts, LevelOneWalksTheOrderInThirteenPartsOfThreeThenAsksForTheNextLevel) {
  Course rig;
  rig.host.answerInputs({"1"});
  // No at the question for level 2 ends the course, so only the parts of level 1 are played.
  rig.host.answerBoxes({kAnswerNo});
  course(rig.core);

  std::vector<std::string> expected;
  for (int part = 1; part <= 13; ++part) expected.push_back(progress(1, 6, part, 13));
  EXPECT_EQ(rig.progressLines(), expected);
  const std::vector<std::string> texts = rig.playedTexts();
  ASSERT_EQ(texts.size(), 13u);
  for (size_t part = 0; part < texts.size(); ++part) {
    SCOPED_TRACE(part + 1);
    // part counts from 0 here, so the last one, 12, takes the characters from index 36 on: the
    // final three of the 39.
    expectGroupsOf(texts[part], kEuropeanOrder.substr(3 * part, 3), 3);
  }

  ASSERT_EQ(rig.host.boxes().size(), 1u);
  const Box& box = rig.host.boxes()[0];
  EXPECT_EQ(box.caption, sj("総合練習"));
  EXPECT_EQ(box.text, kNextLevel);
  EXPECT_EQ(box.buttons, ButtonSet::YesNo);
  EXPECT_EQ(box.icon, BoxIcon::Question);
  EXPECT_TRUE(rig.backInModeOne());
}

TEST(CourseParts, LevelSixEndsWithTheLastThreeCharactersAlone) {
  Course rig;
  rig.host.answerInputs({"6"});
  course(rig.core);
  const std::vector<std::string> texts = rig.playedTexts();
  ASSERT_EQ(texts.size(), 3u);
  // Level 6 takes 18 characters a part, and 39 is 18 + 18 + 3. The last part therefore has only
  // three to draw from, yet its groups are still 18 long.
  expectGroupsOf(texts[0], kEuropeanOrder.substr(0, 18), 18);
  expectGroupsOf(texts[2], "?/,", 18);
  EXPECT_EQ(rig.progressLines().back(), progress(6, 6, 3, 3));
}

TEST(CourseParts, StopModeAsksAfterEveryPartAndNoSkipsTheRestOfTheLevel) {
  Course rig;
  // In run mode 2 the course stops for an answer after each part, the last one of the top level
  // included.
  rig.s.runMode = 2;
  rig.host.answerInputs({"5"});
  // Level 5: part 1 yes, part 2 no, then on to level 6 and through its three parts.
  rig.host.answerBoxes({kAnswerYes, kAnswerNo, kAnswerYes, kAnswerYes, kAnswerYes, kAnswerYes});
  course(rig.core);

  EXPECT_EQ(rig.progressLines(), (std::vector<std::string>{progress(5, 6, 1, 3), progress(5, 6, 2, 3),
                                                           progress(6, 6, 1, 3), progress(6, 6, 2, 3),
                                                           progress(6, 6, 3, 3)}));
  // No pause box after a text: the part question takes its place.
  EXPECT_EQ(rig.questions(), (std::vector<std::string>{kNextPart, kNextPart, kNextLevel, kNextPart, kNextPart, kNextPart}));
  EXPECT_TRUE(rig.backInModeOne());
}

TEST(CourseParts, ARunModeChosenFromTheMenuDuringThePlayAppliesFromThen) {
  Course rig;
  rig.host.answerInputs({"6"});
  // One second in, the first part is still playing. Its end already brings a question, so three
  // parts give three questions.
  rig.host.command("MAN_ON", 1s);
  course(rig.core);
  EXPECT_EQ(rig.s.runMode, 2);
  EXPECT_EQ(rig.questions(), (std::vector<std::string>{kNextPart, kNextPart, kNextPart}));
}

TEST(CourseSpeed, TheCoursePlaysAt140AndGivesBackTheUsersSpeedAndSpacing) {
  Course rig;
  // The tempo is 1.4 times the characters a minute: 84 / 1.4 = 60, and the 140 of the course is
  // 100.
  rig.s.speedTempo = 84;  // 60 characters a minute
  SPEED(rig.core);
  rig.s.spacing = 10;
  EXPECT_EQ(speedToSave(rig.core), 84);

  // Values copied while the course is still running; once course() returns, the user's own are
  // back and the borrowed ones can no longer be seen.
  struct During {
    std::string edit1;
    int16_t tempo, toSave;
    float spacing;
  } during{};
  // The box is the question for level 6, which comes after level 5 has been played. Answering No
  // ends the course there.
  rig.host.onBox = [&](const Box&) {
    during = {rig.host.textOf("Edit1"), rig.s.speedTempo, speedToSave(rig.core), rig.s.spacing};
    return kAnswerNo;
  };
  rig.host.answerInputs({"5"});
  course(rig.core);

  EXPECT_EQ(during.edit1, "  100");
  EXPECT_EQ(during.tempo, 140);
  EXPECT_EQ(during.toSave, 84) << "a quit during the course keeps the user's speed";
  EXPECT_EQ(during.spacing, 15);
  EXPECT_NE(std::find(rig.soundCalls.calls.begin(), rig.soundCalls.calls.end(), "accent 1 140 255 1 200"),
            rig.soundCalls.calls.end());

  EXPECT_EQ(rig.host.textOf("Edit1"), "  60");
  EXPECT_EQ(rig.s.speedTempo, 84);
  EXPECT_EQ(speedToSave(rig.core), 84);
  EXPECT_EQ(rig.s.spacing, 10);
  EXPECT_TRUE(rig.backInModeOne());
}

TEST(CourseSpeed, QuittingDuringTheCourseKeepsTheUsersSpeedInTheParameterFile) {
  Course rig;
  {
    // Written before run() so that the trainer starts from this file; its first line is the speed.
    std::ofstream("para.ini", std::ios::binary) << " 84 \r\n 33 \r\n";
  }
  rig.host.command("SOUGOU_ON");
  rig.host.answerInputs({"6"});
  // Quits while the course still holds the speed at 140, so a plain save of the current tempo
  // would write 140 instead of 84.
  rig.host.command("BUTTON2_ON", 1s);  // runs at a step of the first part
  EXPECT_EQ(rig.trainer.run(), 0);
  EXPECT_EQ(rig.progressLines(), std::vector<std::string>{progress(6, 6, 1, 3)});
  std::ifstream file("para.ini", std::ios::binary);
  std::string firstLine;
  std::getline(file, firstLine);
  // The file is opened as binary and getline removes only the line feed, so the carriage return
  // stays.
  EXPECT_EQ(firstLine, " 84 \r");
}

}  // namespace
}  // namespace tambril::testing
