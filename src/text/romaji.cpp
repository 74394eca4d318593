/*
 * Turns typed Latin letters into half-width kana bytes, one key at a time. RomajiComposer keeps in
 * pending_ the letters whose kana is not yet decided: feed adds a letter, and settle gives out
 * what has become certain, leaving pending_ empty or at the beginning of some spelling. Other
 * keys, Backspace on held letters apart, push the held letters out first, so the output keeps the
 * order of typing. finish has to be called when the input ends, or the letters still held are
 * missing from the output.
 */
#include "text/romaji.h"

#include <cctype>
#include <map>

#include "text/kana.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tambril::text {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Romaji and the kana an input method makes of them; a row for every spelling that makes kana
// without the n and doubled-consonant rules below.
constexpr std::pair<const char*, const char*> kSpellings[] = {
    {"a", "あ"}, {"i", "い"}, {"u", "う"}, {"e", "え"}, {"o", "お"},
    {"ka", "か"}, {"ki", "き"}, {"ku", "く"}, {"ke", "け"}, {"ko", "こ"},
    {"kya", "きゃ"}, {"kyi", "きぃ"}, {"kyu", "きゅ"}, {"kye", "きぇ"}, {"kyo", "きょ"},
    {"kwa", "くぁ"},
    {"ga", "が"}, {"gi", "ぎ"}, {"gu", "ぐ"}, {"ge", "げ"}, {"go", "ご"},
    {"gya", "ぎゃ"}, {"gyi", "ぎぃ"}, {"gyu", "ぎゅ"}, {"gye", "ぎぇ"}, {"gyo", "ぎょ"},
    {"gwa", "ぐぁ"}, {"gwi", "ぐぃ"}, {"gwu", "ぐぅ"}, {"gwe", "ぐぇ"}, {"gwo", "ぐぉ"},
    {"sa", "さ"}, {"si", "し"}, {"shi", "し"}, {"su", "す"}, {"se", "せ"}, {"so", "そ"},
    {"sya", "しゃ"}, {"syi", "しぃ"}, {"syu", "しゅ"}, {"sye", "しぇ"}, {"syo", "しょ"},
    {"sha", "しゃ"}, {"shu", "しゅ"}, {"she", "しぇ"}, {"sho", "しょ"},
    {"swa", "すぁ"}, {"swi", "すぃ"}, {"swu", "すぅ"}, {"swe", "すぇ"}, {"swo", "すぉ"},
    {"za", "ざ"}, {"zi", "じ"}, {"zu", "ず"}, {"ze", "ぜ"}, {"zo", "ぞ"},
    {"zya", "じゃ"}, {"zyi", "じぃ"}, {"zyu", "じゅ"}, {"zye", "じぇ"}, {"zyo", "じょ"},
    {"ja", "じゃ"}, {"ji", "じ"}, {"ju", "じゅ"}, {"je", "じぇ"}, {"jo", "じょ"},
    {"jya", "じゃ"}, {"jyi", "じぃ"}, {"jyu", "じゅ"}, {"jye", "じぇ"}, {"jyo", "じょ"},
    {"ta", "た"}, {"ti", "ち"}, {"chi", "ち"}, {"tu", "つ"}, {"tsu", "つ"}, {"te", "て"}, {"to", "と"},
    {"tya", "ちゃ"}, {"tyi", "ちぃ"}, {"tyu", "ちゅ"}, {"tye", "ちぇ"}, {"tyo", "ちょ"},
    {"cha", "ちゃ"}, {"chu", "ちゅ"}, {"che", "ちぇ"}, {"cho", "ちょ"},
    {"cya", "ちゃ"}, {"cyi", "ちぃ"}, {"cyu", "ちゅ"}, {"cye", "ちぇ"}, {"cyo", "ちょ"},
    {"tsa", "つぁ"}, {"tsi", "つぃ"}, {"tse", "つぇ"}, {"tso", "つぉ"},
    {"tha", "てゃ"}, {"thi", "てぃ"}, {"thu", "てゅ"}, {"the", "てぇ"}, {"tho", "てょ"},
    {"twa", "とぁ"}, {"twi", "とぃ"}, {"twu", "とぅ"}, {"twe", "とぇ"}, {"two", "とぉ"},
    {"da", "だ"}, {"di", "ぢ"}, {"du", "づ"}, {"de", "で"}, {"do", "ど"},
    {"dya", "ぢゃ"}, {"dyi", "ぢぃ"}, {"dyu", "ぢゅ"}, {"dye", "ぢぇ"}, {"dyo", "ぢょ"},
    {"dha", "でゃ"}, {"dhi", "でぃ"}, {"dhu", "でゅ"}, {"dhe", "でぇ"}, {"dho", "でょ"},
    {"dwa", "どぁ"}, {"dwi", "どぃ"}, {"dwu", "どぅ"}, {"dwe", "どぇ"}, {"dwo", "どぉ"},
    {"na", "な"}, {"ni", "に"}, {"nu", "ぬ"}, {"ne", "ね"}, {"no", "の"},
    {"nya", "にゃ"}, {"nyi", "にぃ"}, {"nyu", "にゅ"}, {"nye", "にぇ"}, {"nyo", "にょ"},
    {"nn", "ん"}, {"n'", "ん"}, {"xn", "ん"},
    {"ha", "は"}, {"hi", "ひ"}, {"hu", "ふ"}, {"fu", "ふ"}, {"he", "へ"}, {"ho", "ほ"},
    {"hya", "ひゃ"}, {"hyi", "ひぃ"}, {"hyu", "ひゅ"}, {"hye", "ひぇ"}, {"hyo", "ひょ"},
    {"fa", "ふぁ"}, {"fi", "ふぃ"}, {"fe", "ふぇ"}, {"fo", "ふぉ"},
    {"fya", "ふゃ"}, {"fyi", "ふぃ"}, {"fyu", "ふゅ"}, {"fye", "ふぇ"}, {"fyo", "ふょ"},
    {"fwa", "ふぁ"}, {"fwi", "ふぃ"}, {"fwu", "ふぅ"}, {"fwe", "ふぇ"}, {"fwo", "ふぉ"},
    {"ba", "ば"}, {"bi", "び"}, {"bu", "ぶ"}, {"be", "べ"}, {"bo", "ぼ"},
    {"bya", "びゃ"}, {"byi", "びぃ"}, {"byu", "びゅ"}, {"bye", "びぇ"}, {"byo", "びょ"},
    {"pa", "ぱ"}, {"pi", "ぴ"}, {"pu", "ぷ"}, {"pe", "ぺ"}, {"po", "ぽ"},
    {"pya", "ぴゃ"}, {"pyi", "ぴぃ"}, {"pyu", "ぴゅ"}, {"pye", "ぴぇ"}, {"pyo", "ぴょ"},
    {"va", "ゔぁ"}, {"vi", "ゔぃ"}, {"vu", "ゔ"}, {"ve", "ゔぇ"}, {"vo", "ゔぉ"},
    {"vya", "ゔゃ"}, {"vyi", "ゔぃ"}, {"vyu", "ゔゅ"}, {"vye", "ゔぇ"}, {"vyo", "ゔょ"},
    {"ma", "ま"}, {"mi", "み"}, {"mu", "む"}, {"me", "め"}, {"mo", "も"},
    {"mya", "みゃ"}, {"myi", "みぃ"}, {"myu", "みゅ"}, {"mye", "みぇ"}, {"myo", "みょ"},
    {"ya", "や"}, {"yi", "い"}, {"yu", "ゆ"}, {"ye", "いぇ"}, {"yo", "よ"},
    {"ra", "ら"}, {"ri", "り"}, {"ru", "る"}, {"re", "れ"}, {"ro", "ろ"},
    {"rya", "りゃ"}, {"ryi", "りぃ"}, {"ryu", "りゅ"}, {"rye", "りぇ"}, {"ryo", "りょ"},
    // The old kana: ゐ and ゑ are what the code keeps, so "wi" and "we" give them too.
    {"wa", "わ"}, {"wi", "ゐ"}, {"wu", "う"}, {"we", "ゑ"}, {"wo", "を"}, {"wyi", "ゐ"}, {"wye", "ゑ"},
    {"wha", "うぁ"}, {"whi", "うぃ"}, {"whu", "う"}, {"whe", "うぇ"}, {"who", "うぉ"},
    {"qa", "くぁ"}, {"qi", "くぃ"}, {"qu", "く"}, {"qe", "くぇ"}, {"qo", "くぉ"},
    {"qwa", "くぁ"}, {"qwi", "くぃ"}, {"qwu", "くぅ"}, {"qwe", "くぇ"}, {"qwo", "くぉ"},
    {"qya", "くゃ"}, {"qyi", "くぃ"}, {"qyu", "くゅ"}, {"qye", "くぇ"}, {"qyo", "くょ"},
    {"ca", "か"}, {"ci", "し"}, {"cu", "く"}, {"ce", "せ"}, {"co", "こ"},
    // Small kana typed on their own: the code writes them full size.
    {"xa", "ぁ"}, {"xi", "ぃ"}, {"xu", "ぅ"}, {"xe", "ぇ"}, {"xo", "ぉ"},
    {"la", "ぁ"}, {"li", "ぃ"}, {"lu", "ぅ"}, {"le", "ぇ"}, {"lo", "ぉ"},
    {"xyi", "ぃ"}, {"xye", "ぇ"}, {"lyi", "ぃ"}, {"lye", "ぇ"},
    {"xya", "ゃ"}, {"xyu", "ゅ"}, {"xyo", "ょ"}, {"lya", "ゃ"}, {"lyu", "ゅ"}, {"lyo", "ょ"},
    {"xtu", "っ"}, {"xtsu", "っ"}, {"ltu", "っ"}, {"ltsu", "っ"},
    {"xwa", "ゎ"}, {"lwa", "ゎ"}, {"xka", "ヵ"}, {"xke", "ヶ"}, {"lka", "ヵ"}, {"lke", "ヶ"},
};

// The table in the code's bytes, built once from the kana above.
const Table& kanaByRomaji() {
  // Built on the first call and shared after that; the language lets only one thread build it.
  static const Table table = [] {
    Table t;
    for (auto [romaji, kana] : kSpellings) {
      std::string bytes;
      const std::string_view utf8Kana = kana;
      // nextCodePoint moves i on. value() throws for a kana without half-width bytes, so each kana
      // added to kSpellings must have them. "gya" is ぎゃ and becomes キ, its mark and ヤ: 0xB7 0xDE
      // 0xD4.
      for (size_t i = 0; i < utf8Kana.size();) bytes += committedKanaBytes(nextCodePoint(utf8Kana, i)).value();
      t[romaji] = bytes;
    }
    return t;
  }();
  return table;
}

bool startsSome(const std::string& prefix) {
  // Keys with a common beginning lie side by side in the sorted map, the first of them at or right
  // after the prefix: "ky" lands on "kya", while "kk" lands on "ko" and so begins nothing.
  auto it = kanaByRomaji().lower_bound(prefix);
  return it != kanaByRomaji().end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

bool isVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// The signs at the places of a JIS kana keyboard's ﾞ, ﾟ and brackets, and the punctuation.
const char* signFor(unsigned char key) {
  switch (key) {
    case '@': return "\xDE";
    case '[': return "\xDF";
    case '{': return "\xA2";
    case ']': return "\xA3";
    case ',': return "\xA4";
    case '.': return "\xA1";
    case '-': return "\xB0";
  }
  return nullptr;
}

// ﾝ and ﾂ; the second is full size, as the table's bytes for っ are.
const std::string kN = "\xDD", kTsu = "\xC2";

}  // namespace

// Turns what is pending into kana as far as it is decided.
std::string RomajiComposer::settle() {
  std::string out;
  // Each round empties pending_, stops to wait, or removes the first letter, so the loop ends. In
  // "kitte", ki gives ｷ, t waits, tt gives ﾂ and keeps one t, and te gives ﾃ.
  while (!pending_.empty()) {
    // A match can be taken at once because no spelling in the table is the beginning of another. A
    // row for "n" alone would break this: it would take the n of "na" before the a is typed.
    if (auto it = kanaByRomaji().find(pending_); it != kanaByRomaji().end()) {
      out += it->second;
      pending_.clear();
    } else if (startsSome(pending_)) {
      break;
    } else if (pending_.size() >= 2 && pending_[0] == 'n' && !isVowel(pending_[1]) && pending_[1] != 'y') {
      // "nn" and "n'" are rows of the table and do not get here, and "ny" still waits for its
      // vowel. Of "nk" the n is decided, and the k stays to begin the next kana.
      out += kN;  // n before a consonant
      pending_.erase(0, 1);
    } else if (pending_.size() >= 2 && !isVowel(pending_[0]) &&
               (pending_[0] == pending_[1] || pending_.compare(0, 2, "tc") == 0)) {
      // Only the first letter goes. Of "tc" the c stays, and with h and i it becomes ﾁ.
      out += kTsu;  // a doubled consonant, y and w too, and t before c(h)
      pending_.erase(0, 1);
    } else {
      // "kyk" gives k, then y, and holds the last k, which can still begin a kana.
      out += pending_[0];  // starts no kana: as typed
      pending_.erase(0, 1);
    }
  }
  return out;
}

bool RomajiComposer::takes(unsigned char key) const {
  // The apostrophe belongs to a spelling only right after a lone n; elsewhere it is not claimed.
  return std::isalpha(key) || signFor(key) || (key == '\'' && pending_ == "n");
}

std::string RomajiComposer::feed(unsigned char key) {
  if (std::isalpha(key) || (key == '\'' && pending_ == "n")) {
    // The spellings are in lower case, so capitals are folded before the lookup.
    pending_ += static_cast<char>(std::tolower(key));
    return settle();
  }
  // Backspace takes back the last held letter and gives nothing out. With nothing held it falls
  // through and is returned as it is.
  if (key == 8 && !pending_.empty()) {
    pending_.pop_back();
    return {};
  }
  const char* sign = signFor(key);
  // Held letters go out ahead of the key's own sign: "hon." gives ﾎﾝ and then ｡.
  return finish() + (sign ? std::string(sign) : std::string(1, static_cast<char>(key)));
}

std::string RomajiComposer::finish() {
  std::string out;
  // No letter can follow now, so a lone n is ﾝ. Other held letters, such as the ky of an
  // unfinished kya, go out as typed.
  if (pending_ == "n") pending_.clear(), out = kN;
  out += pending_;
  pending_.clear();
  return out;
}

std::string romajiToKana(const std::string& typed) {
  RomajiComposer composer;
  std::string out;
  for (size_t i = 0; i < typed.size(); ++i) {
    // A double-byte character passes whole: its second byte may look like a letter.
    if (isSjisLeadByte(typed[i]) && i + 1 < typed.size()) {
      // The held letters are finished first so that they stay ahead of the character: an n before
      // a kanji gives ﾝ and then the kanji.
      out += composer.finish() + typed.substr(i, 2);
      ++i;
      continue;
    }
    out += composer.feed(static_cast<unsigned char>(typed[i]));
  }
  return out + composer.finish();
}

}  // namespace tambril::text
