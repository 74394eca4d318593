/*
 * Takes one Shift-JIS character at a time, capitalising only single bytes, since a pair's second
 * byte can equal a letter.
 */
#include "text/characters.h"

namespace tambril::text {

std::string nextCharacter(std::string_view sjis, size_t& i) {
  if (isSjisLeadByte(sjis[i]) && i + 1 < sjis.size()) {
    i += 2;
    return std::string(sjis.substr(i - 2, 2));
  }
  const char c = sjis[i++];
  return std::string(1, (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
}

}  // namespace tambril::text
