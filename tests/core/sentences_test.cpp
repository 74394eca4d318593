// The sentence table: its built-in content, sentence files appended to it, and the choice of
// whether the built-in sentences are used.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "app/file_commands.h"
#include "app/sentences.h"
#include "app/startup.h"
#include "morse/code_table.h"
#include "text/number_text.h"
#include "trainer_fixture.h"
#include "formats/sentence_file.h"

namespace tambril::testing::sentences_test {
namespace {

std::string fixture(const std::string& name) {
  // Binary mode keeps CR, LF and Ctrl-Z as they stand in the file; the line rules under test
  // depend on those bytes.
  std::ifstream file(std::string(TAMBRIL_FIXTURES) + "/sentences/" + name, std::ios::binary);
  // ASSERT_TRUE cannot be used in a function that returns a value, so a missing fixture is
  // reported by name and the test goes on with an empty string.
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A table as start-up leaves it.
State builtIn() {
  // Host, sound and trainer live only for this call, so the state is returned by value; each
  // caller gets a table of its own to change.
  ScriptedHost host;
  morse::VoiceService sound{kTestSampleRate};
  Trainer trainer(host, sound, {.seed = 1, .programDir = {}});
  DATALOAD(trainer.core());
  return trainer.core().s;
}

TEST(BuiltInSentencesTest, TableHoldsTheLetterSetsAndTenSentencesPerLanguage) {
  const State s = builtIn();
  EXPECT_EQ(s.sentences.europeanCount, 10);
  EXPECT_EQ(s.sentences.japaneseCount, 10);
  EXPECT_EQ(s.skipBuiltInSentences, 0);
  // Slots 0 and 100 hold the letter sets and are not counted. European sentences start at slot 1
  // and Japanese ones at 101, so a count of 10 means slots 1 to 10 or 101 to 110.
  EXPECT_EQ(s.sentences.entries[0], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(s.sentences.entries[100], sj("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳｨﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼｪﾋﾓｾｽﾝ､ﾞﾟｰ｢｣"));
  EXPECT_EQ(s.sentences.entries[100].size(), 54u);

  // The lengths in bytes pin all twenty sentences without spelling them out. Entry 6, for example,
  // has the sixth length, 88, and its full text is compared below.
  const size_t europeanLengths[] = {149, 166, 152, 163, 144, 88, 155, 182, 123, 163};
  const size_t japaneseLengths[] = {99, 91, 89, 88, 85, 78, 88, 120, 91, 107};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s.sentences.entries[1 + i].size(), europeanLengths[i]) << "entry " << 1 + i;
    EXPECT_EQ(s.sentences.entries[101 + i].size(), japaneseLengths[i]) << "entry " << 101 + i;
  }
  EXPECT_EQ(s.sentences.entries[6],
            "THE SELECTIVITY OF A MODERN RECEIVER IS DETERMINED BY SPECIAL FILTERS INTO THE CIRCUITRY");
  EXPECT_EQ(s.sentences.entries[102], sj("ﾂｳｼﾝｼﾞﾕﾂﾉﾚﾝｼﾕｳﾊ､ﾏｲﾆﾁｹｲｿﾞｸｼﾃｵｺﾅｳｺﾄｶﾞﾀｲｾﾂﾃﾞｱﾙ､ﾏﾀｺｺﾛｦﾍｲｾｲﾆｼﾃ､"
                                     "ﾀﾝｼﾞｶﾝﾆｼﾕｳﾁﾕｳｼﾃｵｺﾅｳｺﾄﾓﾋﾂﾖｳﾅｺﾄﾃﾞｱﾙ"));
  for (int i = 11; i < 200; ++i) {
    // Slots 100 to 110 are the Japanese letter set and its ten sentences, the only filled ones in
    // this range.
    if (i >= 100 && i <= 110) continue;
    EXPECT_TRUE(s.sentences.entries[i].empty()) << "entry " << i;
  }
}

TEST(BuiltInSentencesTest, SentencesHaveTheirLanguagesForm) {
  const State s = builtIn();
  for (int i = 1; i <= 10; ++i) {
    const std::string& sentence = s.sentences.entries[i];
    SCOPED_TRACE(sentence);
    // Capitals and single blanks, nothing else, no blank at either end.
    EXPECT_TRUE(std::all_of(sentence.begin(), sentence.end(),
                            [](char c) { return c == ' ' || (c >= 'A' && c <= 'Z'); }));
    EXPECT_EQ(sentence.find("  "), std::string::npos);
    EXPECT_NE(sentence.front(), ' ');
    EXPECT_NE(sentence.back(), ' ');
  }
  int withDigits = 0, withBracket = 0;
  for (int i = 101; i <= 110; ++i) {
    const std::string& sentence = s.sentences.entries[i];
    SCOPED_TRACE(i);
    // The bytes are taken as unsigned because kana lie at 0xA1 and above; where char is signed
    // they would be negative and fail the range check.
    for (unsigned char c : sentence) {
      const bool digit = c >= '0' && c <= '9';
      EXPECT_TRUE(digit || (c >= 0xA1 && c <= 0xDF)) << int(c);  // half-width katakana only
      EXPECT_FALSE(c >= 0xA7 && c <= 0xAF) << "small kana " << int(c);  // older orthography
    }
    EXPECT_NE(sentence.find('\xA4'), std::string::npos);  // "､" between clauses
    // any_of adds at most one per sentence, so this counts sentences with a digit, not digits.
    withDigits += std::any_of(sentence.begin(), sentence.end(), [](char c) { return c >= '0' && c <= '9'; });
    // 0xA3 is the closing bracket "｣" in half-width katakana.
    withBracket += sentence.find('\xA3') != std::string::npos;
  }
  EXPECT_EQ(withDigits, 2);
  EXPECT_EQ(withBracket, 1);
}

TEST(SentenceFileTest, FiveEuropeanAndThreeJapaneseWithEitherLineEnd) {
  for (const char* name : {"five_three_crlf.DAT", "five_three_cr.DAT"}) {
    SCOPED_TRACE(name);
    State s = builtIn();
    // Five and three sentences go after the built-in ten: slots 11 to 15 and 111 to 113, so 16 and
    // 114 must still be empty.
    appendSentences(s.sentences, fixture(name));
    EXPECT_EQ(s.sentences.europeanCount, 15);
    EXPECT_EQ(s.sentences.japaneseCount, 13);
    EXPECT_EQ(s.sentences.entries[11], "CQ CQ DE JA1ZZZ");
    EXPECT_EQ(s.sentences.entries[15], "TU 73");
    EXPECT_EQ(s.sentences.entries[111], sj("ｺﾝﾆﾁﾊ"));
    EXPECT_EQ(s.sentences.entries[113], sj("ｼﾞﾕｼﾝ"));
    EXPECT_TRUE(s.sentences.entries[16].empty());
    EXPECT_TRUE(s.sentences.entries[114].empty());

    // A second load appends the same sentences again.
    appendSentences(s.sentences, fixture(name));
    // Duplicates are not filtered out: 15 + 5 = 20, and the file's first sentence stands again in
    // slot 16.
    EXPECT_EQ(s.sentences.europeanCount, 20);
    EXPECT_EQ(s.sentences.entries[16], "CQ CQ DE JA1ZZZ");
  }
}

TEST(SentenceFileTest, LineRules) {
  State s = builtIn();
  appendSentences(s.sentences, fixture("rules.DAT"));
  // Comments with and without the leading blank, the one-blank line skipped, "\xA0" ignored,
  // everything after "/E" unread.
  const std::vector<std::string> european = {" TWO BLANKS", "LONE", "LF", "NUL", sj("ＡＢＣ full width"), "/E"};
  // The size is asserted before the loop, so that a wrong count stops the test instead of giving a
  // run of misleading mismatches. The full-width "ＡＢＣ" line counts as European although it is
  // double-byte, since its lead byte 0x82 lies below 0xA0.
  ASSERT_EQ(s.sentences.europeanCount, 10 + static_cast<int>(european.size()));
  for (size_t i = 0; i < european.size(); ++i) EXPECT_EQ(s.sentences.entries[11 + i], european[i]);
  ASSERT_EQ(s.sentences.japaneseCount, 11);  // a double-byte character from 0xE0 on is Japanese
  EXPECT_EQ(s.sentences.entries[111], sj("燹 double byte"));
}

TEST(SentenceFileTest, EndsOfTheData) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> european;
  };
  // An empty line ends the reading, so whatever follows it is lost. The NUL-only row shows that
  // NULs are dropped before that test: "A", then a line holding just a NUL, then "B" gives only
  // "A". Its length 7 is passed because the literal would otherwise end at the NUL. A Ctrl-Z
  // inside a line stays part of the sentence, as in "TW\x1AO".
  const Case cases[] = {
      {"empty first line", fixture("empty_first_line.DAT"), {}},
      {"Ctrl-Z only at the very end", fixture("ctrl_z.DAT"), {"ONE", "TW\x1AO", "THREE"}},
      {"no line end at the end", "LAST", {"LAST"}},
      {"CR CR ends at the empty line", "A\r\rB\r", {"A"}},
      {"NUL-only line is empty", std::string("A\r\n\0\r\nB", 7), {"A"}},
      {"empty file", "", {}},
      {"Ctrl-Z alone", "\x1A", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State s = builtIn();
    appendSentences(s.sentences, c.bytes);
    ASSERT_EQ(s.sentences.europeanCount, 10 + static_cast<int>(c.european.size()));
    for (size_t i = 0; i < c.european.size(); ++i) EXPECT_EQ(s.sentences.entries[11 + i], c.european[i]);
    // None of these inputs holds a Japanese line, so that side must stay at the built-in ten.
    EXPECT_EQ(s.sentences.japaneseCount, 10);
  }
}

TEST(SentenceFileTest, LinesEndedByLfAreSentencesOfTheirOwn) {
  State s = builtIn();
  // The kana line goes to the Japanese side, so the counts become 12 and 11. Two LFs in a row make
  // an empty line, which ends the reading before "NOT READ".
  appendSentences(s.sentences, "CQ DE JA1\n" + sj("ﾈｺ ﾉｺ") + "\nPARIS\n\nNOT READ\n");
  EXPECT_EQ(s.sentences.europeanCount, 12);
  EXPECT_EQ(s.sentences.entries[11], "CQ DE JA1");
  EXPECT_EQ(s.sentences.entries[12], "PARIS");
  EXPECT_EQ(s.sentences.japaneseCount, 11);
  EXPECT_EQ(s.sentences.entries[111], sj("ﾈｺ ﾉｺ"));
}

TEST(SentenceFileTest, ReadingStopsWhenEitherLanguageHoldsNinetyNine) {
  State s = builtIn();
  std::string bytes;
  // 10 built-in sentences and 89 from the file make 99, so "E88" lands in the last European slot.
  for (int i = 0; i < 89; ++i) bytes += "E" + std::to_string(i) + "\r\n";
  bytes += sj("ｱ") + "\r\n";
  appendSentences(s.sentences, bytes);
  EXPECT_EQ(s.sentences.europeanCount, 99);
  EXPECT_EQ(s.sentences.entries[99], "E88");
  EXPECT_EQ(s.sentences.japaneseCount, 10);  // the Japanese line after the 99th is not read

  // A full Japanese side stops a European line as well.
  State j = builtIn();
  bytes.clear();
  // 95 lines are offered but only 89 fit: "ｲ0" to "ｲ88" fill slots 111 to 199, and the rest must
  // not run past the end of the table.
  for (int i = 0; i < 95; ++i) bytes += sj("ｲ") + std::to_string(i) + "\r\n";
  bytes += "MORE\r\n";
  appendSentences(j.sentences, bytes);
  EXPECT_EQ(j.sentences.japaneseCount, 99);
  EXPECT_EQ(j.sentences.entries[199], sj("ｲ") + "88");
  EXPECT_EQ(j.sentences.europeanCount, 10);
}

// Whatever the bytes, the table stays consistent: counters within 99, entries 1..n and
// 101..100+m filled, nothing beyond.
void expectConsistent(const State& s) {
  // The bounds come first because the loops below rely on the counters. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_GE(s.sentences.europeanCount, 10);
  ASSERT_LE(s.sentences.europeanCount, 99);
  ASSERT_GE(s.sentences.japaneseCount, 10);
  ASSERT_LE(s.sentences.japaneseCount, 99);
  // Comparing the two conditions checks both directions: with a count of 12, slots 11 and 12 must
  // be filled and 13 to 99 empty.
  for (int i = 1; i < 100; ++i) EXPECT_EQ(s.sentences.entries[i].empty(), i > s.sentences.europeanCount) << i;
  for (int i = 101; i < 200; ++i) EXPECT_EQ(s.sentences.entries[i].empty(), i > 100 + s.sentences.japaneseCount) << i;
}

TEST(SentenceFileTest, BinaryAndRandomBytesNeverBreakTheTable) {
  State s = builtIn();
  appendSentences(s.sentences, fixture("binary.DAT"));
  expectConsistent(s);

  // The fixed seed, and the use of % instead of a distribution whose results may differ between
  // libraries, give the same inputs on every run, so a failing round can be repeated.
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    // Few distinct bytes, so that line ends, blanks and "@" come often.
    const char alphabet[] = {'\r', '\n', ' ', '@', '/', 'E', 'A', '\0', '\x1A', '\xA0', '\xB1', '\x82'};
    // Lengths run from 0 to 399, so empty data can come up as well.
    std::string bytes(random() % 400, '\0');
    // The array is built from single characters and has no closing NUL, so sizeof gives exactly
    // its 12 entries.
    for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
    State t = builtIn();
    appendSentences(t.sentences, bytes);
    expectConsistent(t);
    // Starting at slot 11 looks only at what was read from the bytes; a first byte of 0xA0 or
    // above there would be a line filed under the wrong language.
    for (int i = 11; i <= t.sentences.europeanCount; ++i)
      EXPECT_LT(static_cast<unsigned char>(t.sentences.entries[i][0]), 0xA0);
  }
}

// The choice of the built-in sentences.
using BunTest = TrainerTest;

TEST_F(BunTest, AnswersSetTheFlagWithTheirBoxes) {
  // before and after are values of skipBuiltInSentences, where 1 leaves the built-in sentences
  // out. Answering "no" sets it only if a file has supplied sentences; with none loaded it goes
  // from 1 back to 0, since nothing would be left to practise with.
  struct Case {
    const char* name;
    int answer;
    bool fileSentences;
    float before, after;
    const char* secondBox;  // nullptr: none
  };
  const Case cases[] = {
      {"yes", kAnswerYes, true, 1, 0, nullptr},
      {"no with file sentences", kAnswerNo, true, 0, 1, "デフォルト文は使用しません"},
      {"no without file sentences", kAnswerNo, false, 1, 0, "使用文が読み込まれていません"},
      {"cancel keeps the flag", kAnswerCancel, true, 1, 1, nullptr},
      {"cancel keeps it off", kAnswerCancel, false, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    DATALOAD(rig.core);
    // One kana line raises the Japanese count alone, which is why the counters below read " 10 11"
    // instead of " 10 10".
    if (c.fileSentences) appendSentences(rig.s.sentences, sj("ﾌｱｲﾙ") + "\r\n");
    rig.s.skipBuiltInSentences = c.before;
    rig.host.answerBoxes({c.answer});
    BUN_ON(rig.core);

    EXPECT_EQ(rig.s.skipBuiltInSentences, c.after);
    const std::string counters = c.fileSentences ? " 10 11" : " 10 10";
    const auto& boxes = rig.host.boxes();
    ASSERT_EQ(boxes.size(), c.secondBox ? 2u : 1u);
    EXPECT_EQ(boxes[0].caption, sj("使用文の変更"));
    EXPECT_EQ(boxes[0].text, sj("デフォルト（内蔵）文を使用しますか？"));
    EXPECT_EQ(boxes[0].buttons, ButtonSet::YesNoCancel);
    EXPECT_EQ(boxes[0].icon, BoxIcon::Question);
    // The box carries Text10 with the counters alone; once the handler is done, the number of the
    // answer stands in front of them.
    EXPECT_EQ(boxes[0].text10, counters);
    EXPECT_EQ(rig.host.textOf("Text10"), text::numberText(c.answer) + counters);
    if (c.secondBox) {
      EXPECT_EQ(boxes[1].caption, sj("使用文の変更"));
      EXPECT_EQ(boxes[1].text, sj(c.secondBox));
      EXPECT_EQ(boxes[1].buttons, ButtonSet::Ok);
      EXPECT_EQ(boxes[1].icon, BoxIcon::None);
    }
  }
}

struct OpenSentenceFileTest : TrainerTest {
  void SetUp() override { startUp(core); }
  void open(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before OP_ON opens it.
    std::ofstream(name, std::ios::binary) << bytes;
    host.answerOpenDialogs({name});
    OP_ON(core);
  }
};

TEST_F(OpenSentenceFileTest, ARefusedFileIsNamedWithItsReasonAndChangesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The first file is one byte over the limit of 16 MB. The second is UTF-16 without a byte-order
  // mark, eight characters in 16 bytes, and needs its length given because of the zero bytes. The
  // third has one line in each encoding.
  const Case cases[] = {
      {"large.DAT", std::string(16 * 1024 * 1024 + 1, 'A'), "ファイルが大きすぎます（16 MB まで）"},
      {"utf16.DAT", std::string("C\0Q\0\r\0\n\0D\0E\0\r\0\n\0", 16), "UTF-16 のファイルは読めません"},
      {"mixed.DAT", "アイウ\r\n" + sj("ﾃﾞﾝﾜ\r\n"), "UTF-8 の行とシフトJISの行が混じっています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one host and its list of boxes, so each row is measured from the count before
    // it.
    const size_t before = host.boxes().size();
    open(c.name, c.bytes);
    ASSERT_EQ(host.boxes().size(), before + 1);
    // Position 0 means that the message opens with the reason; the file name follows on a line of
    // its own after a CR.
    EXPECT_EQ(host.boxes().back().text.find(sj(c.reason)), 0u) << text::utf8(host.boxes().back().text);
    EXPECT_NE(host.boxes().back().text.find("\r" + std::string(c.name)), std::string::npos);
    EXPECT_EQ(s.sentences.europeanCount, 10);
    EXPECT_EQ(s.sentences.japaneseCount, 10);
  }
}

TEST_F(OpenSentenceFileTest, AFileWithAFormFeedLoadsAndTheByteSoundsNothing) {
  open("feed.DAT", "CQ\f DE\r\nPARIS\r\n");
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(s.sentences.europeanCount, 12);
  // The form feed stays in the stored sentence; it is only when notes are made that it yields
  // none.
  EXPECT_EQ(s.sentences.entries[11], "CQ\f DE");
  EXPECT_TRUE(morse::notesFor("\f", morse::kEuropean, s.toneNote).empty());
}

}  // namespace
}  // namespace tambril::testing
