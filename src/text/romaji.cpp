#include "text/romaji.h"

#include <cctype>
#include <map>

#include "text/sjis.h"

namespace tambril::text {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

const Table& kanaByRomaji() {
  static const Table table = [] {
    // UTF-8 half-width kana; converted once.
    const std::pair<const char*, const char*> plain[] = {
        {"a", "ｱ"},   {"i", "ｲ"},   {"u", "ｳ"},   {"e", "ｴ"},   {"o", "ｵ"},   {"ka", "ｶ"},  {"ki", "ｷ"},
        {"ku", "ｸ"},  {"ke", "ｹ"},  {"ko", "ｺ"},  {"sa", "ｻ"},  {"si", "ｼ"},  {"shi", "ｼ"}, {"su", "ｽ"},
        {"se", "ｾ"},  {"so", "ｿ"},  {"ta", "ﾀ"},  {"ti", "ﾁ"},  {"chi", "ﾁ"}, {"tu", "ﾂ"},  {"tsu", "ﾂ"},
        {"te", "ﾃ"},  {"to", "ﾄ"},  {"na", "ﾅ"},  {"ni", "ﾆ"},  {"nu", "ﾇ"},  {"ne", "ﾈ"},  {"no", "ﾉ"},
        {"ha", "ﾊ"},  {"hi", "ﾋ"},  {"hu", "ﾌ"},  {"fu", "ﾌ"},  {"he", "ﾍ"},  {"ho", "ﾎ"},  {"ma", "ﾏ"},
        {"mi", "ﾐ"},  {"mu", "ﾑ"},  {"me", "ﾒ"},  {"mo", "ﾓ"},  {"ya", "ﾔ"},  {"yu", "ﾕ"},  {"yo", "ﾖ"},
        {"ra", "ﾗ"},  {"ri", "ﾘ"},  {"ru", "ﾙ"},  {"re", "ﾚ"},  {"ro", "ﾛ"},  {"wa", "ﾜ"},  {"wi", "ｨ"},
        {"we", "ｪ"},  {"wo", "ｦ"},  {"nn", "ﾝ"},  {"ga", "ｶﾞ"}, {"gi", "ｷﾞ"}, {"gu", "ｸﾞ"}, {"ge", "ｹﾞ"},
        {"go", "ｺﾞ"}, {"za", "ｻﾞ"}, {"zi", "ｼﾞ"}, {"ji", "ｼﾞ"}, {"zu", "ｽﾞ"}, {"ze", "ｾﾞ"}, {"zo", "ｿﾞ"},
        {"da", "ﾀﾞ"}, {"di", "ﾁﾞ"}, {"du", "ﾂﾞ"}, {"de", "ﾃﾞ"}, {"do", "ﾄﾞ"}, {"ba", "ﾊﾞ"}, {"bi", "ﾋﾞ"},
        {"bu", "ﾌﾞ"}, {"be", "ﾍﾞ"}, {"bo", "ﾎﾞ"}, {"pa", "ﾊﾟ"}, {"pi", "ﾋﾟ"}, {"pu", "ﾌﾟ"}, {"pe", "ﾍﾟ"},
        {"po", "ﾎﾟ"}, {"vu", "ｳﾞ"}};
    Table t;
    for (auto [romaji, kana] : plain) t[romaji] = sjis(kana);
    // The contracted sounds with ya, yu, yo written full size: kya ｷﾔ, sha ｼﾔ, ja ｼﾞﾔ.
    const std::pair<const char*, const char*> glides[] = {{"ky", "ki"}, {"sy", "si"}, {"sh", "si"}, {"ty", "ti"},
                                                         {"ch", "ti"}, {"ny", "ni"}, {"hy", "hi"}, {"my", "mi"},
                                                         {"ry", "ri"}, {"gy", "gi"}, {"zy", "zi"}, {"j", "zi"},
                                                         {"jy", "zi"}, {"dy", "di"}, {"by", "bi"}, {"py", "pi"}};
    const std::pair<char, const char*> tails[] = {{'a', "ya"}, {'u', "yu"}, {'o', "yo"}};
    for (auto [stem, kanaOf] : glides)
      for (auto [vowel, small] : tails) t[std::string(stem) + vowel] = t.at(kanaOf) + t.at(small);
    return t;
  }();
  return table;
}

bool startsSome(const std::string& prefix) {
  auto it = kanaByRomaji().lower_bound(prefix);
  return it != kanaByRomaji().end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

bool isVowelOrY(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o' || c == 'y'; }

std::string signFor(unsigned char key) {
  switch (key) {
    case ',': return "\xA4";
    case '.': return "\xA1";
    case '-': return "\xB0";
    case '[': return "\xA2";
    case ']': return "\xA3";
  }
  return std::string(1, static_cast<char>(key));
}

const std::string kN = "\xDD", kTsu = "\xC2";

}  // namespace

// Turns what is pending into kana as far as it is decided.
std::string RomajiComposer::settle() {
  std::string out;
  while (!pending_.empty()) {
    if (auto it = kanaByRomaji().find(pending_); it != kanaByRomaji().end()) {
      out += it->second;
      pending_.clear();
    } else if (startsSome(pending_)) {
      break;
    } else if (pending_.size() >= 2 && pending_[0] == 'n' && !isVowelOrY(pending_[1])) {
      out += kN;  // n before a consonant
      pending_.erase(0, 1);
    } else if (pending_.size() >= 2 && pending_[0] == pending_[1] && !isVowelOrY(pending_[0])) {
      out += kTsu;  // a doubled consonant
      pending_.erase(0, 1);
    } else {
      out += pending_[0];  // starts no kana: as typed
      pending_.erase(0, 1);
    }
  }
  return out;
}

std::string RomajiComposer::feed(unsigned char key) {
  if (std::isalpha(key)) {
    pending_ += static_cast<char>(std::tolower(key));
    return settle();
  }
  if (key == 8 && !pending_.empty()) {
    pending_.pop_back();
    return {};
  }
  return finish() + signFor(key);
}

std::string RomajiComposer::finish() {
  std::string out;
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
      out += composer.finish() + typed.substr(i, 2);
      ++i;
      continue;
    }
    out += composer.feed(static_cast<unsigned char>(typed[i]));
  }
  return out + composer.finish();
}

}  // namespace tambril::text
