// Practice text: random groups by weight and spacing, the letter-learning text, the speed test
// and the sentence pick. Statistical cases state their tolerance; the generator is seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/practice_mode.h"
#include "app/sentences.h"
#include "app/text_setup.h"
#include "morse/text_generator.h"
#include "text/sjis.h"
#include "trainer_fixture.h"
#include "formats/builtin_sentences.h"

namespace tambril::testing {
namespace {

using morse::BuildSettings;
using morse::GeneratorMemory;

// The text a mode builds, as its traits shape it.
morse::TextShape shapeOf(Mode mode) { return traitsOf(mode).shape; }

const std::string kEuropean(kEuropeanLetterSet);
const std::string kJapanese = text::sjis(kJapaneseLetterSet);

// One generator and the memory that survives between its builds.
struct Generator {
  explicit Generator(uint64_t seed = 1) : random(seed) {}
  std::string make(BuildSettings& settings, const std::string& practiceText = {}) {
    return morse::makePracticeText(settings, {kEuropean, kJapanese}, practiceText, memory, random);
  }
  std::string make(BuildSettings&& settings, const std::string& practiceText = {}) {
    return make(settings, practiceText);
  }
  morse::Random random;
  GeneratorMemory memory;
};

std::string withoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

bool onlyFrom(const std::string& text, const std::string& allowed) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return allowed.find(c) != std::string::npos; });
}

TEST(TextGenerationTest, LengthFollowsTheSpeedAndModeFiveStopsAtFifty) {
  struct Case {
    int mode, tempo;
    size_t characters;
  };
  // counter < tempo * 10 / 7: 199 at 140, 45 at 32, 362 at 254; mode 5 at most 50.
  const Case cases[] = {{2, 140, 199}, {2, 32, 45}, {2, 254, 362}, {2, 141, 201},
                        {5, 140, 50},  {5, 60, 50}, {5, 32, 45},   {6, 140, 199}};
  Generator g;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " tempo " << c.tempo);
    const std::string text = g.make({.shape = shapeOf(static_cast<Mode>(c.mode)), .speedTempo = c.tempo}, "ABCDEFG");
    EXPECT_EQ(withoutBlanks(text).size(), c.characters);
    EXPECT_TRUE(onlyFrom(text, (c.mode == 6 ? "ABCDEFG" : kEuropean) + " "));
  }
}

TEST(TextGenerationTest, BlanksFollowEveryNthCharacterOnlyInModesTwoSixAndSeven) {
  Generator g;
  for (int mode : {1, 2, 3, 5, 6, 7}) {
    for (int spacing = 0; spacing <= 9; ++spacing) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " spacing " << spacing);
      const bool blanks = spacing != 0 && (mode == 2 || mode == 6 || mode == 7);
      const std::string text =
          g.make({.shape = shapeOf(static_cast<Mode>(mode)), .spacing = static_cast<float>(spacing)}, "QRSTUVWXYZ");
      // Walk the text: after the i-th character a blank exactly when i is a multiple of spacing.
      int index = 0;
      for (size_t pos = 0; pos < text.size(); ++pos) {
        ASSERT_NE(text[pos], ' ') << "at " << pos;
        ++index;
        const bool blankHere = pos + 1 < text.size() && text[pos + 1] == ' ';
        ASSERT_EQ(blankHere, blanks && index % spacing == 0) << "after character " << index;
        if (blankHere) ++pos;
      }
      // A group that ends with the text still has its blank.
      EXPECT_EQ(!text.empty() && text.back() == ' ', blanks && index % spacing == 0);
    }
  }
}

TEST(TextGenerationTest, RandomSpacingPutsABlankAfterThreeCharactersInTen) {
  Generator g;
  size_t characters = 0, blanks = 0;
  for (int build = 0; build < 50; ++build) {
    const std::string text = g.make({.shape = shapeOf(Mode::RandomGroups), .spacing = 10});
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_NE(text[0], ' ');
    blanks += static_cast<size_t>(std::count(text.begin(), text.end(), ' '));
    characters += withoutBlanks(text).size();
  }
  ASSERT_EQ(characters, 50u * 199);
  // 9950 draws at p = 0.3: one standard deviation is 0.0046; the tolerance is over five.
  EXPECT_NEAR(static_cast<double>(blanks) / characters, 0.3, 0.025);
}

TEST(TextGenerationTest, LetterLearningGivesEachCharacterOnceWithoutBlanks) {
  struct Case {
    const char* name;
    BuildSettings settings;
    std::string expectedSet;
    size_t count;
  };
  const std::string digits(morse::kDigitSet), japaneseSymbols(morse::kJapaneseSymbolSet);
  const Case cases[] = {
      {"European letters", {.shape = shapeOf(Mode::Letters), .spacing = 1}, kEuropean, 26},
      {"kana at 38", {.shape = shapeOf(Mode::Letters), .language = morse::kJapanese, .speedTempo = 38}, kJapanese, 54},
      {"kana at 37: the length rule comes first", {.shape = shapeOf(Mode::Letters), .language = morse::kJapanese, .speedTempo = 37}, kJapanese, 52},
      // Fewer distinct characters than the letter set: it ends with those it has.
      {"digits alone", {.shape = shapeOf(Mode::Letters), .letterRatio = 0, .digitRatio = 10}, digits, 10},
      {"Japanese symbols alone", {.shape = shapeOf(Mode::Letters), .language = morse::kJapanese, .letterRatio = 0, .symbolRatio = 4},
       japaneseSymbols, 5},
      // More than enough: it stops at the letter set's length.
      {"letters and digits", {.shape = shapeOf(Mode::Letters), .digitRatio = 10}, kEuropean + digits, 26},
  };
  Generator g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildSettings settings = c.settings;
    const std::string text = g.make(settings);
    EXPECT_EQ(text.size(), c.count);
    EXPECT_TRUE(onlyFrom(text, c.expectedSet));
    EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), text.size()) << "a character came twice";
  }
}

TEST(TextGenerationTest, LetterLearningOrderIsRandom) {
  Generator g;
  const std::string first = g.make({.shape = shapeOf(Mode::Letters)}), second = g.make({.shape = shapeOf(Mode::Letters)});
  EXPECT_NE(first, kEuropean);
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), kEuropean.begin()));
}

TEST(TextGenerationTest, AllRatiosZeroMeansLettersOnlyAndSetsTheLetterRatio) {
  for (int mode : {2, 9}) {
    SCOPED_TRACE(mode);
    Generator g;
    BuildSettings settings{.shape = shapeOf(static_cast<Mode>(mode)), .letterRatio = 0, .digitRatio = 0, .symbolRatio = 0};
    const std::string text = g.make(settings, "KEPT");
    EXPECT_EQ(settings.letterRatio, 10);
    if (mode == 9) EXPECT_EQ(text, "KEPT");  // the speed test keeps its text
    else EXPECT_TRUE(onlyFrom(text, kEuropean + " "));
  }
}

// Share of each kind among the characters of many builds.
struct Shares {
  double letters, digits, symbols;
};

Shares sharesOf(BuildSettings settings, int builds) {
  Generator g;
  size_t counts[3] = {}, total = 0;
  const std::string digits(morse::kDigitSet), symbols(morse::kEuropeanSymbolSet);
  for (int i = 0; i < builds; ++i) {
    for (char c : withoutBlanks(g.make(settings))) {
      ++total;
      if (kEuropean.find(c) != std::string::npos) ++counts[0];
      else if (digits.find(c) != std::string::npos) ++counts[1];
      else if (symbols.find(c) != std::string::npos) ++counts[2];
      else ADD_FAILURE() << "unexpected character " << c;
    }
  }
  return {double(counts[0]) / total, double(counts[1]) / total, double(counts[2]) / total};
}

TEST(TextGenerationTest, KindsComeInTheProportionOfTheirRatios) {
  struct Case {
    int letters, digits, symbols;
  };
  // 50 builds, about 10000 characters: one standard deviation is below 0.005; tolerance 0.025.
  for (const Case& c : {Case{10, 10, 10}, Case{3, 7, 0}, Case{1, 0, 9}, Case{0, 0, 5}}) {
    SCOPED_TRACE(::testing::Message() << c.letters << "/" << c.digits << "/" << c.symbols);
    const double total = c.letters + c.digits + c.symbols;
    const Shares shares =
        sharesOf({.shape = shapeOf(Mode::RandomGroups), .letterRatio = c.letters, .digitRatio = c.digits, .symbolRatio = c.symbols}, 50);
    EXPECT_NEAR(shares.letters, c.letters / total, 0.025);
    EXPECT_NEAR(shares.digits, c.digits / total, 0.025);
    EXPECT_NEAR(shares.symbols, c.symbols / total, 0.025);
  }
}

// With the two-letter set "AB" (mode 6, letters only) a draw repeats the last position half the
// time. Such a draw passes the position test one time in five, and, being the same character
// again, the repetition test one time in five.
TEST(TextGenerationTest, LastPositionsPassOneTimeInFiveAndSurviveBetweenBuilds) {
  Generator g;
  int firstSameAsLast = 0, pairs = 0, repeats = 0;
  const int builds = 4000;
  char last = 0;
  for (int i = 0; i < builds; ++i) {
    const std::string text = g.make({.shape = shapeOf(Mode::Reinforcement), .speedTempo = 32, .spacing = 0}, "AB");
    ASSERT_EQ(text.size(), 45u);
    // The first character meets only the position test: the last build's position survives,
    // the previous character does not. P(same) = 0.5 * 0.2 / (0.5 * 0.2 + 0.5) = 1/6.
    if (i > 0 && text[0] == last) ++firstSameAsLast;
    last = text.back();
    // Inside a build both tests apply: P(same) = 0.5 * 0.04 / (0.5 * 0.04 + 0.5) = 1/26.
    for (size_t k = 1; k < text.size(); ++k, ++pairs) repeats += text[k] == text[k - 1];
  }
  // 3999 first characters: one standard deviation 0.006, tolerance 0.03.
  EXPECT_NEAR(double(firstSameAsLast) / (builds - 1), 1.0 / 6, 0.03);
  // 176000 pairs: one standard deviation 0.0005, tolerance 0.004.
  EXPECT_NEAR(double(repeats) / pairs, 1.0 / 26, 0.004);
}

TEST(TextGenerationTest, PracticeModesKeepTheDigitsAndSymbolsOfTheLastOtherBuild) {
  Generator g;
  // Before any other build the practice modes have no digits: that kind gives nothing.
  std::string text = g.make({.shape = shapeOf(Mode::Reinforcement), .letterRatio = 0, .digitRatio = 10}, "XYZ");
  EXPECT_TRUE(withoutBlanks(text).empty());
  EXPECT_EQ(g.memory.letterSet, "XYZ");

  g.make({.shape = shapeOf(Mode::RandomGroups), .language = morse::kJapanese});
  EXPECT_EQ(g.memory.symbolSet, std::string(morse::kJapaneseSymbolSet));
  text = g.make({.shape = shapeOf(Mode::Course), .letterRatio = 0, .symbolRatio = 10}, "XYZ");
  EXPECT_EQ(withoutBlanks(text).size(), 199u);
  EXPECT_TRUE(onlyFrom(text, std::string(morse::kJapaneseSymbolSet) + " "));
}

TEST(TextGenerationTest, SpeedTestTextIsParisTwentyTimes) {
  std::string expected = "PARIS";
  for (int i = 0; i < 19; ++i) expected += " PARIS";
  EXPECT_EQ(morse::parisText(), expected);
  EXPECT_EQ(morse::parisText().size(), 119u);
}

// SET on the trainer: the sentence pick and the texts of each mode.
using SetTest = TrainerTest;

TEST_F(SetTest, EachModeGetsItsText) {
  DATALOAD(core);
  s.letterRatio = 0;  // zero ratios: the speed test still fixes them
  s.practiceMode = Mode::SpeedTest;
  SET(core);
  EXPECT_EQ(s.practiceText, morse::parisText());
  EXPECT_EQ(s.letterRatio, 10);

  s.practiceMode = Mode::Sentences;
  for (int16_t language : {1, 2}) {
    s.language = static_cast<morse::Language>(language);
    SET(core);
    const auto begin = s.sentences.entries.begin() + (language == 1 ? 1 : 101);
    EXPECT_NE(std::find(begin, begin + 10, s.practiceText), begin + 10);
  }

  s.practiceMode = Mode::RandomGroups;
  s.language = morse::kEuropean;
  SET(core);
  EXPECT_EQ(withoutBlanks(s.practiceText).size(), 199u);
  EXPECT_EQ(s.letterSet, kEuropean);
}

TEST_F(SetTest, SkippingBuiltInSentencesUsesFileSentencesOrFallsBackToTheBuiltInOnes) {
  DATALOAD(core);
  s.sentences.entries[11] = "FILE ONE";
  s.sentences.entries[12] = "FILE TWO";
  s.sentences.europeanCount = 12;
  s.skipBuiltInSentences = 1;
  s.practiceMode = Mode::Sentences;
  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) {
    SET(core);
    picked.insert(s.practiceText);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"FILE ONE", "FILE TWO"}));

  // The Japanese side has only its built-in sentences: they are used, and the pick ends.
  s.language = morse::kJapanese;
  picked.clear();
  for (int i = 0; i < 200; ++i) {
    SET(core);
    picked.insert(s.practiceText);
  }
  EXPECT_EQ(picked.size(), 10u);
  EXPECT_EQ(picked.count(s.sentences.entries[101]), 1u);
}

TEST(SetSeedTest, TheSameSeedGivesTheSameTexts) {
  auto textsOf = [](uint64_t seed) {
    TrainerRig rig({.seed = seed, .programDir = {}});
    DATALOAD(rig.core);
    rig.s.practiceMode = Mode::RandomGroups;
    SET(rig.core);
    const std::string first = rig.s.practiceText;
    SET(rig.core);
    return first + "|" + rig.s.practiceText;
  };
  EXPECT_EQ(textsOf(7), textsOf(7));
  EXPECT_NE(textsOf(7), textsOf(8));
}

}  // namespace
}  // namespace tambril::testing
