#include "morse/koch.h"

#include "morse/language.h"

namespace tambril::morse {

std::string_view kochOrder(int language) {
  // International: the order of G4FON's Koch trainer, the one most Koch courses follow; two
  // characters that sound very unlike each other first, then one new character at a time.
  static constexpr std::string_view kEuropeanOrder = "KMRSUAPTLOWI.NJEF0Y,VG5/Q9ZH38B?427C1D6X";
  // Wabun: the learning order of the comprehensive course (menu 7), which the trainer's
  // learners know already, without the small ｭ and ｮ: the code has no sign for them (small
  // kana are sent full size), so they would be groups of silence.
  static constexpr std::string_view kJapaneseOrder =
      "\xD1\xC6\xD9\xCE\xD8\xDC\xB8\xC3\xBA" "5" "\xD2\xBC\xD0\xDD\xCB\xB0\xCC\xD5\xC8" "4"
      "\xDB\xB1" "8" "\xB5\xBB\xC9\xDE" "7" "\xB4\xD3\xC7\xDF\xB9\xC1\xA4\xC4" "2"
      "\xB3\xB2\xCA\xA6\xBD" "1" "\xD7\xBE\xB6" "9" "\xB7\xBF\xA3\xC0\xA8\xC2" "0"
      "\xD4\xCF\xC5" "3" "\xAA\xD6\xCD" "6" "\xDA?";
  return language == kJapanese ? kJapaneseOrder : kEuropeanOrder;
}

std::string kochGroups(std::string_view learned, int groups, int groupLength, Random& random) {
  std::string text;
  if (learned.empty()) return text;
  for (int g = 0; g < groups; ++g) {
    if (g > 0) text += ' ';
    for (int i = 0; i < groupLength; ++i)
      text += learned[static_cast<size_t>(random.draw(static_cast<int>(learned.size())) - 1)];
  }
  return text;
}

}  // namespace tambril::morse
