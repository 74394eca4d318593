#include "morse/text_generator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tambril::morse {
namespace {

// Kind codes of the table: 0 none, 1 letter, 2 digit, 3 symbol.
constexpr int16_t kNone = 0, kLetter = 1, kDigit = 2, kSymbol = 3;

// Entries 1 to 30, one per weight unit of the three ratios (each 0 to 10).
constexpr int kKindTableSize = 30;
using KindTable = std::array<int16_t, kKindTableSize + 1>;

void fillKinds(KindTable& table, int from, int to, int16_t kind) {
  for (int i = std::max(from, 1); i <= std::min(to, kKindTableSize); ++i) table[i] = kind;
}

int16_t kindAt(const KindTable& table, int index) {
  return index >= 1 && index <= kKindTableSize ? table[index] : kNone;
}

// The one-byte character at a 1-based position; empty beyond the set.
std::string byteAt(const std::string& set, int position) {
  if (position < 1 || static_cast<size_t>(position) > set.size()) return {};
  return set.substr(position - 1, 1);
}

int setSize(const std::string& set) { return static_cast<int>(set.size()); }

// floor(RND * 10): 0 to 9.
int tenth(Random& random) { return static_cast<int>(std::floor(random.rnd() * 10)); }

// Every distinct character the enabled kinds can give.
std::string enabledCharacters(const BuildSettings& st, const GeneratorMemory& m) {
  std::string all;
  if (st.letterRatio > 0) all += m.letterSet;
  if (st.digitRatio > 0) all += m.digitSet;
  if (st.symbolRatio > 0) all += m.symbolSet;
  std::string distinct;
  for (char c : all)
    if (distinct.find(c) == std::string::npos) distinct += c;
  return distinct;
}

bool allUsed(const std::string& characters, const std::string& text) {
  for (char c : characters)
    if (text.find(c) == std::string::npos) return false;
  return true;
}

std::string blankAfter(float spacing, int counter, Random& random) {
  if (spacing == 0) return {};
  if (spacing == 10) return tenth(random) > 6 ? " " : "";
  const long groupLength = std::lround(spacing);
  return groupLength != 0 && counter % groupLength == 0 ? " " : "";
}

}  // namespace

int drawSentence(int count, int skipped, Random& random) {
  const bool skip = count > skipped;
  int r = random.draw(count);
  while (skip && r <= skipped) r = random.draw(count);
  return r;
}

std::string parisText() {
  std::string text = "PARIS";
  for (int i = 1; i < 20; ++i) text += " PARIS";
  return text;
}

std::string makePracticeText(BuildSettings& st, LetterSets letters, const std::string& practiceText,
                             GeneratorMemory& m, Random& random) {
  if (st.letterRatio == 0 && st.digitRatio == 0 && st.symbolRatio == 0) st.letterRatio = 10;
  if (st.shape.asGiven) return practiceText;

  if (st.shape.fromGiven) {
    m.letterSet = practiceText;
  } else {
    const bool japanese = st.language == kJapanese;
    m.letterSet = japanese ? letters.japanese : letters.european;
    m.symbolSet = japanese ? kJapaneseSymbolSet : kEuropeanSymbolSet;
    m.digitSet = kDigitSet;
  }

  const bool blanks = st.shape.blanks;
  const bool eachOnce = st.shape.eachOnce;
  // Each once refuses characters it already has, so it stops once the enabled kinds have no new one.
  const std::string enabled = eachOnce ? enabledCharacters(st, m) : std::string();
  const double lengthLimit = st.speedTempo * 10.0 / 7.0;

  KindTable kinds{};
  std::string text, previous;
  int counter = 1;
  for (;;) {
    if (eachOnce && allUsed(enabled, text)) break;

    const int letterPick = random.draw(setSize(m.letterSet));
    const int digitPick = random.draw(setSize(m.digitSet));
    const int symbolPick = random.draw(setSize(m.symbolSet));
    // A position used last time passes one time in five, whichever kind is chosen.
    const bool repeatsPick =
        letterPick == m.lastLetterPick || digitPick == m.lastDigitPick || symbolPick == m.lastSymbolPick;
    if (tenth(random) < 8 && repeatsPick) continue;

    // Redone per character with the ratios as they stand.
    const int total = st.letterRatio + st.digitRatio + st.symbolRatio;
    if (st.letterRatio != 0) fillKinds(kinds, 1, st.letterRatio, kLetter);
    if (st.digitRatio != 0) fillKinds(kinds, st.letterRatio + 1, st.letterRatio + st.digitRatio, kDigit);
    if (st.symbolRatio != 0) fillKinds(kinds, st.letterRatio + st.digitRatio + 1, total, kSymbol);

    std::string character;
    switch (kindAt(kinds, random.draw(total))) {
      case kSymbol:
        character = byteAt(m.symbolSet, symbolPick);
        m.lastSymbolPick = static_cast<int16_t>(symbolPick);
        break;
      case kDigit:
        character = byteAt(m.digitSet, digitPick);
        m.lastDigitPick = static_cast<float>(digitPick);
        break;
      case kLetter:
        character = byteAt(m.letterSet, letterPick);
        m.lastLetterPick = static_cast<float>(letterPick);
        break;
      default: break;
    }

    // The same character twice in a row also passes one time in five.
    if (tenth(random) < 8 && character == previous) continue;
    previous = character;

    const std::string blank = blanks ? blankAfter(st.spacing, counter, random) : std::string();
    if (eachOnce && text.find(character) != std::string::npos) continue;
    text += character + blank;
    if (eachOnce && text.size() == m.letterSet.size()) break;

    ++counter;
    if (st.shape.mostCharacters > 0 && counter > st.shape.mostCharacters) break;
    if (!(counter < lengthLimit)) break;
  }
  return text;
}

}  // namespace tambril::morse
