#pragma once
// The Koch method: the characters of a code in the order they are learned, and the random
// groups of a session, drawn from the characters learned so far.

#include <string>
#include <string_view>

#include "morse/language.h"
#include "morse/random.h"

namespace tambril::morse {

// The learning order of Wabun, as the comprehensive course plays it (Shift-JIS):
// ﾑﾆﾙﾎﾘﾜｸﾃｺ5ﾒｼﾐﾝﾋｰﾌﾕﾈ4ﾛｱ8ｵｻﾉﾞ7ｴﾓﾇﾟｹﾁ､ﾄ2ｳｲﾊｭｮｦｽ1ﾗｾｶ9ｷｿ｣ﾀｨﾂ0ﾔﾏﾅ3ｪﾖﾍ6ﾚ?
inline constexpr std::string_view kWabunLearningOrder =
    "\xD1\xC6\xD9\xCE\xD8\xDC\xB8\xC3\xBA" "5" "\xD2\xBC\xD0\xDD\xCB\xB0\xCC\xD5\xC8" "4"
    "\xDB\xB1" "8" "\xB5\xBB\xC9\xDE" "7" "\xB4\xD3\xC7\xDF\xB9\xC1\xA4\xC4" "2"
    "\xB3\xB2\xCA\xAD\xAE\xA6\xBD" "1" "\xD7\xBE\xB6" "9" "\xB7\xBF\xA3\xC0\xA8\xC2" "0"
    "\xD4\xCF\xC5" "3" "\xAA\xD6\xCD" "6" "\xDA?";

// The learning order of a code, one byte a character (Shift-JIS). With `prosigns`, the
// International order ends with = + ( $, the signs the code table sends for BT, AR, KN and SK.
std::string_view kochOrder(Language language, bool prosigns = false);

inline constexpr int kKochFirstLevel = 2;   // characters a new learner starts with
inline constexpr int kKochGroups = 20;      // groups of a session
inline constexpr int kKochGroupLength = 5;  // characters of a group
inline constexpr int kKochPassPercent = 90; // a session this good adds the next character
inline constexpr int kKochRandomGroupLength = 0;  // group length drawn from 2 to 7 for each group
inline constexpr int kKochShortestGroup = 2, kKochLongestGroup = 7;
inline constexpr int kKochIntroductionRepeats = 5;  // a new character sounds alone this often

// What a session draws from. The new characters (a proper part of `learned`) fill at least a
// quarter of the session between them, so a session whose new character is always missed cannot
// pass; the weak ones are drawn twice as often as the rest.
struct KochDraw {
  std::string_view learned;
  std::string_view newCharacters;
  std::string_view weak;
};

// `groups` groups of `groupLength` characters (kKochRandomGroupLength: 2 to 7 each), one blank
// between them.
std::string kochGroups(const KochDraw& draw, int groups, int groupLength, Random& random);

// Groups that fill about `minutes` at `wordsPerMinute` (PARIS: five characters and a blank a word).
int kochGroupsForMinutes(double minutes, double wordsPerMinute, int groupLength);

}  // namespace tambril::morse
