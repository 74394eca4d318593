#include "morse/effective_speed.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "morse/code_table.h"
#include "morse/language.h"

namespace tambril::morse {
namespace {

// An exact sum of seconds.
struct Fraction {
  int64_t num = 0, den = 1;
  void add(int64_t n, int64_t d) {
    num = num * d + n * den;
    den *= d;
    const int64_t g = std::gcd(num, den);
    num /= g;
    den /= g;
  }
};

// "PARIS " as a run plays it: its notes (one dot each, as the trainer sends them) and the rests.
Fraction parisSeconds(int tempo, int effectiveTempo) {
  Fraction total;
  for (const char c : std::string("PARIS ")) {
    const std::string character(1, c);
    for (const NoteSpec& n : notesFor(character, kEuropean, 33)) total.add(360, int64_t{n.length} * tempo);
    if (auto rest = stretchAfter(character, kEuropean, tempo, effectiveTempo)) total.add(rest->num, rest->den);
  }
  return total;
}

TEST(EffectiveSpeed, AParisWordLastsExactlyItsEffectiveTime) {
  struct Case { int tempo, effective; };
  for (const Case& c : {Case{140, 100}, Case{200, 50}, Case{255, 254}, Case{33, 32}, Case{1000, 120}}) {
    const Fraction word = parisSeconds(c.tempo, c.effective);
    EXPECT_EQ(word.num * c.effective, 600 * word.den) << c.tempo << " at " << c.effective;
  }
}

TEST(EffectiveSpeed, OnlyASlowerEffectiveTempoStretchesASoundingCharacter) {
  const Fraction plain = parisSeconds(140, 0);
  EXPECT_EQ(plain.num * 140, 600 * plain.den);  // 50 units of 12 / 140 s
  for (int effective : {0, 140, 200, -5}) EXPECT_FALSE(stretchAfter("E", kEuropean, 140, effective)) << effective;
  EXPECT_FALSE(stretchAfter("\x8a\xbf", kJapanese, 140, 100));  // a kanji sounds nothing
  EXPECT_TRUE(stretchAfter("\xb1", kJapanese, 140, 100));       // a kana does
  EXPECT_DOUBLE_EQ(wordsPerMinute(140), 14.0);
}

}  // namespace
}  // namespace tambril::morse
