#pragma once
// Kana typed in romaji on a Latin keyboard, one key at a time, as the half-width Shift-JIS
// bytes the Wabun code sends: the old orthography (wi ｨ for ヰ, we ｪ for ヱ, wo ｦ), a voiced
// kana as the kana and its mark ("ga" ｶﾞ), and no small kana, which the code has not: a
// doubled consonant gives ﾂ ("kka" ﾂｶ), "kya" ｷﾔ.

#include <string>

namespace tambril::text {

class RomajiComposer {
 public:
  // One typed byte in; out the bytes it completes, in order (often none while a kana is being
  // typed). A letter that starts no kana comes out as typed; any other key first ends what is
  // pending (a lone "n" as ﾝ, other letters as typed) and then comes out itself, except that
  // ",", ".", "-", "[" and "]" become ､ ｡ ｰ ｢ ｣. Backspace takes back the last pending letter.
  std::string feed(unsigned char key);
  // Ends what is pending, as a key other than a letter would.
  std::string finish();
  // The letters typed towards the next kana, as typed.
  const std::string& pending() const { return pending_; }

 private:
  std::string settle();
  std::string pending_;
};

// A whole text through the composer.
std::string romajiToKana(const std::string& typed);

}  // namespace tambril::text
