/*
 * Pins down the Morse table at two levels: the dots and dashes found for a character, and the
 * tones and rests they turn into. Lookups take Shift-JIS strings, so UTF-8 literals pass through
 * the text conversion first. The shared alphabet serves two tests: one looks up its rows, the
 * other subtracts them from the byte range to find what must stay silent. Parentheses, the blank
 * and the "@" preamble are kept out of it and have tests of their own.
 */
#include "morse/code_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/sjis.h"

namespace tambril::morse {
namespace {

struct Case {
  const char* character;  // UTF-8, converted to its one Shift-JIS byte
  // An int keeps kana bytes positive: 0xB2 is 178 here, where a signed char would hold -78 and
  // miss the 0 to 255 sweep further down.
  int byte;               // that byte, to check the conversion too
  const char* code;
};

// Every entry of the alphabet, in both languages alike.
const std::vector<Case> kAlphabet = {
    {"A", 'A', ".-"}, {"B", 'B', "-..."}, {"C", 'C', "-.-."}, {"D", 'D', "-.."}, {"E", 'E', "."},
    {"F", 'F', "..-."}, {"G", 'G', "--."}, {"H", 'H', "...."}, {"I", 'I', ".."}, {"J", 'J', ".---"},
    {"K", 'K', "-.-"}, {"L", 'L', ".-.."}, {"M", 'M', "--"}, {"N", 'N', "-."}, {"O", 'O', "---"},
    {"P", 'P', ".--."}, {"Q", 'Q', "--.-"}, {"R", 'R', ".-."}, {"S", 'S', "..."}, {"T", 'T', "-"},
    {"U", 'U', "..-"}, {"V", 'V', "...-"}, {"W", 'W', ".--"}, {"X", 'X', "-..-"}, {"Y", 'Y', "-.--"},
    {"Z", 'Z', "--.."},
    {"1", '1', ".----"}, {"2", '2', "..---"}, {"3", '3', "...--"}, {"4", '4', "....-"},
    {"5", '5', "....."}, {"6", '6', "-...."}, {"7", '7', "--..."}, {"8", '8', "---.."},
    {"9", '9', "----."}, {"0", '0', "-----"},
    {"?", '?', "..--.."}, {"+", '+', ".-.-."}, {"-", '-', "-....-"}, {".", '.', ".-.-.-"},
    {",", ',', "--..--"}, {"/", '/', "-..-."}, {"=", '=', "-...-"}, {"#", '#', "-..---"},
    {"$", '$', "...-."},
    {"ｲ", 0xB2, ".-"}, {"ﾛ", 0xDB, ".-.-"}, {"ﾊ", 0xCA, "-..."}, {"ﾆ", 0xC6, "-.-."},
    {"ﾎ", 0xCE, "-.."}, {"ﾍ", 0xCD, "."}, {"ﾄ", 0xC4, "..-.."}, {"ﾁ", 0xC1, "..-."},
    {"ﾘ", 0xD8, "--."}, {"ﾇ", 0xC7, "...."}, {"ﾙ", 0xD9, "-.--."}, {"ｦ", 0xA6, ".---"},
    {"ﾜ", 0xDC, "-.-"}, {"ｶ", 0xB6, ".-.."}, {"ﾖ", 0xD6, "--"}, {"ﾀ", 0xC0, "-."},
    {"ﾚ", 0xDA, "---"}, {"ｿ", 0xBF, "---."}, {"ﾂ", 0xC2, ".--."}, {"ﾈ", 0xC8, "--.-"},
    {"ﾅ", 0xC5, ".-."}, {"ﾗ", 0xD7, "..."}, {"ﾑ", 0xD1, "-"}, {"ｳ", 0xB3, "..-"},
    {"ｨ", 0xA8, ".-..-"}, {"ﾉ", 0xC9, "..--"}, {"ｵ", 0xB5, ".-..."}, {"ｸ", 0xB8, "...-"},
    {"ﾔ", 0xD4, ".--"}, {"ﾏ", 0xCF, "-..-"}, {"ｹ", 0xB9, "-.--"}, {"ﾌ", 0xCC, "--.."},
    {"ｺ", 0xBA, "----"}, {"ｴ", 0xB4, "-.---"}, {"ﾃ", 0xC3, ".-.--"}, {"ｱ", 0xB1, "--.--"},
    {"ｻ", 0xBB, "-.-.-"}, {"ｷ", 0xB7, "-.-.."}, {"ﾕ", 0xD5, "-..--"}, {"ﾒ", 0xD2, "-...-"},
    {"ﾐ", 0xD0, "..-.-"}, {"ｼ", 0xBC, "--.-."}, {"ｪ", 0xAA, ".--.."}, {"ﾋ", 0xCB, "--..-"},
    {"ﾓ", 0xD3, "-..-."}, {"ｾ", 0xBE, ".---."}, {"ｽ", 0xBD, "---.-"}, {"ﾝ", 0xDD, ".-.-."},
    {"ﾞ", 0xDE, ".."}, {"ﾟ", 0xDF, "..--."}, {"ｰ", 0xB0, ".--.-"}, {"､", 0xA4, ".-.-.-"},
    {"｣", 0xA3, ".-.-.."},
};

TEST(CodeTable, EveryEntryInBothLanguages) {
  std::set<std::string> seen;
  for (const Case& c : kAlphabet) {
    const std::string ch = text::sjis(c.character);
    // Stops the test on a bad conversion, since the lookups below would then use the wrong key.
    ASSERT_EQ(ch, std::string(1, static_cast<char>(c.byte))) << c.character;
    // Uniqueness holds for characters, not codes: A and ｲ share ".-".
    EXPECT_TRUE(seen.insert(ch).second) << "listed twice: " << c.character;
    for (Language language : {kEuropean, kJapanese}) EXPECT_EQ(elementsOf(ch, language), c.code) << c.character << " in " << language;
  }
}

// The same elements can mean different characters: "-.--.-" is ")" in European and "(" in
// Japanese. A language value that is neither of the two gives an empty code.
TEST(CodeTable, ParenthesesFollowTheLanguage) {
  struct P { const char* ch; Language language; const char* code; };
  for (const P& p : std::vector<P>{{"(", kEuropean, "-.--."}, {"(", kJapanese, "-.--.-"}, {")", kEuropean, "-.--.-"},
                                   {")", kJapanese, ".-..-."}, {"(", Language{3}, ""}, {")", Language{0}, ""}})
    EXPECT_EQ(elementsOf(p.ch, p.language), p.code) << p.ch << " in " << p.language;
}

TEST(CodeTable, CharactersWithoutEntrySoundNothing) {
  std::vector<std::string> none = {"a", "z", "!", ":", "\"", "", "AB", "\x1b", "\r"};
  // The small ｨ and ｪ are absent here because the alphabet gives them codes. The last two are
  // full-width, so each converts to two bytes.
  for (const char* kana : {"｡", "｢", "･", "ｧ", "ｩ", "ｫ", "ｬ", "ｭ", "ｮ", "ｯ", "ア", "Ａ"})
    none.push_back(text::sjis(kana));
  for (const std::string& ch : none) {
    for (Language language : {kEuropean, kJapanese}) {
      EXPECT_EQ(elementsOf(ch, language), "") << ch;
      EXPECT_TRUE(notesFor(ch, language, 33).empty()) << ch;
    }
  }
  // A byte no table row lists, across the whole byte range.
  std::set<int> listed{'(', ')', '@', ' '};
  for (const Case& c : kAlphabet) listed.insert(c.byte);
  // The counter is an int because a char could not reach 256 to end the loop. Byte 0 makes a
  // string of length one, a different case from the empty string above.
  for (int b = 0; b < 256; ++b) {
    if (listed.count(b)) continue;
    EXPECT_TRUE(notesFor(std::string(1, static_cast<char>(b)), kEuropean, 33).empty()) << b;
  }
}

TEST(CodeTable, NotesOfDotsDashesAndTheCharacterEnd) {
  // A length divides time, so 30 is one unit, 15 two and 10 three; value 0 is a rest. The dot's
  // own rest of one unit plus the closing two make the three-unit gap after a character.
  EXPECT_EQ(notesFor("E", kEuropean, 33), (std::vector<NoteSpec>{{33, 30}, {0, 30}, {0, 15}}));
  EXPECT_EQ(notesFor("\xB1", kJapanese, 40),  // ｱ --.--
            (std::vector<NoteSpec>{{40, 10}, {0, 30}, {40, 10}, {0, 30}, {40, 30}, {0, 30},
                                   {40, 10}, {0, 30}, {40, 10}, {0, 30}, {0, 15}}));
  // Five dashes with a rest after each make ten notes, and the closing rest is the eleventh.
  EXPECT_EQ(notesFor("0", kEuropean, 33).size(), 11u);
  // A blank adds four units to the three that ended the character before it, giving the seven of a
  // word space.
  EXPECT_EQ(notesFor(" ", kEuropean, 33), (std::vector<NoteSpec>{{0, 15}, {0, 15}}));
}

TEST(CodeTable, PreambleIsHrHrWithItsSilences) {
  const std::vector<NoteSpec> h = notesFor("H", kEuropean, 33), r = notesFor("R", kEuropean, 33);
  std::vector<NoteSpec> expected;
  for (int group = 0; group < 2; ++group) {
    expected.insert(expected.end(), h.begin(), h.end());
    expected.insert(expected.end(), r.begin(), r.end());
    expected.push_back({0, 15});
  }
  // The last silence is nine units: three that end R, two that end the group and these four.
  expected.insert(expected.end(), 2, NoteSpec{0, 15});
  for (Language language : {kEuropean, kJapanese}) {
    const std::vector<NoteSpec> preamble = notesFor("@", language, 33);
    // H has 9 notes and R 7, so a group with its rest has 17, and two groups plus two rests make
    // 36. The fixed count matters because the expected notes come from the same function.
    EXPECT_EQ(preamble.size(), 36u);
    EXPECT_EQ(preamble, expected);
  }
}

TEST(CodeTable, SignalsOfBothLanguages) {
  EXPECT_EQ(startSignal(kEuropean), (std::vector<std::string>{"@", " ", "=", " "}));
  EXPECT_EQ(startSignal(kJapanese), (std::vector<std::string>{"@", " ", "#", " "}));
  // This byte is ﾝ, which shares ".-.-." with "+" and has its code in European too.
  EXPECT_EQ(endSignal(kEuropean), "\xDD");
  EXPECT_EQ(elementsOf(endSignal(kEuropean), kEuropean), ".-.-.");
  EXPECT_EQ(endSignal(kJapanese), "$");
}

}  // namespace
}  // namespace tambril::morse
