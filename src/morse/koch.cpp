#include "morse/koch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "morse/language.h"

namespace tambril::morse {

std::string_view kochOrder(Language language, bool prosigns) {
  // International: the order of G4FON's Koch trainer, the one most Koch courses follow; two
  // characters that sound very unlike each other first, then one new character at a time.
  static constexpr std::string_view kEuropeanOrder = "KMRSUAPTLOWI.NJEF0Y,VG5/Q9ZH38B?427C1D6X=+($";
  static constexpr size_t kProsigns = 4;
  // Wabun: the course's order, which the trainer's learners know already, without the small ｭ
  // and ｮ: the code has no sign for them (small kana are sent full size), so they would be
  // groups of silence.
  static const std::string kJapaneseOrder = [] {
    std::string order(kWabunLearningOrder);
    std::erase_if(order, [](char c) { return c == '\xAD' || c == '\xAE'; });
    return order;
  }();
  if (language == kJapanese) return kJapaneseOrder;
  return prosigns ? kEuropeanOrder : kEuropeanOrder.substr(0, kEuropeanOrder.size() - kProsigns);
}

std::string kochGroups(const KochDraw& draw, int groups, int groupLength, Random& random) {
  std::string text;
  if (draw.learned.empty() || groups <= 0) return text;
  std::vector<int> lengths;
  for (int g = 0; g < groups; ++g)
    lengths.push_back(groupLength == kKochRandomGroupLength
                          ? kKochShortestGroup + random.draw(kKochLongestGroup - kKochShortestGroup + 1) - 1
                          : groupLength);
  int total = 0;
  for (int length : lengths) total += length;

  // The new characters' quarter first, then draws by weight, then all in random order.
  std::string drawn;
  const bool favoured = !draw.newCharacters.empty() && draw.newCharacters.size() < draw.learned.size();
  if (favoured)
    for (int i = 0; i < (total + 3) / 4; ++i) drawn += draw.newCharacters[static_cast<size_t>(i) % draw.newCharacters.size()];
  std::string weighted;
  for (char ch : draw.learned) {
    weighted += ch;
    if (draw.weak.find(ch) != std::string_view::npos) weighted += ch;
  }
  while (static_cast<int>(drawn.size()) < total)
    drawn += weighted[static_cast<size_t>(random.draw(static_cast<int>(weighted.size())) - 1)];
  for (size_t i = drawn.size(); i > 1; --i)
    std::swap(drawn[i - 1], drawn[static_cast<size_t>(random.draw(static_cast<int>(i)) - 1)]);

  size_t at = 0;
  for (int length : lengths) {
    if (!text.empty()) text += ' ';
    text += drawn.substr(at, static_cast<size_t>(length));
    at += static_cast<size_t>(length);
  }
  return text;
}

int kochGroupsForMinutes(double minutes, double wordsPerMinute, int groupLength) {
  const double meanLength = groupLength == kKochRandomGroupLength ? (kKochShortestGroup + kKochLongestGroup) / 2.0
                                                                  : groupLength;
  const double characters = minutes * wordsPerMinute * 6;  // a PARIS word: five characters and a blank
  return std::max(1, static_cast<int>(std::lround(characters / (meanLength + 1))));
}

}  // namespace tambril::morse
