#pragma once
// Kana typed in romaji on a Latin keyboard, one key at a time, as the half-width Shift-JIS
// bytes the Wabun code sends. The spellings are those a Japanese input method takes (Hepburn,
// kunrei, the x/l small kana, the loanword spellings), and each gives what the input method's
// kana give in the code: small kana full size ("kya" ｷﾔ, "xtu" and a doubled consonant ﾂ,
// "fa" ﾌｱ, "va" ｳﾞｱ), a voiced kana as the kana and its mark ("ga" ｶﾞ). The old kana the code
// keeps: "wi"/"wyi" ｨ for ヰ, "we"/"wye" ｪ for ヱ, "wo" ｦ.

#include <string>
#include <string_view>

namespace tambril::text {

class RomajiComposer {
 public:
  // One typed byte in; out the bytes it completes, in order (often none while a kana is being
  // typed). A letter that starts no kana comes out as typed; any other key first ends what is
  // pending (a lone "n" as ﾝ, other letters as typed) and then comes out itself, except the
  // signs of a JIS kana keyboard's places: "@" ﾞ, "[" ﾟ, "{" ｢, "]" ｣, "," ､, "." ｡, "-" ｰ.
  // "'" after "n" ends it as ﾝ. Backspace takes back the last pending letter.
  std::string feed(unsigned char key);
  // Ends what is pending, as a key other than a letter would.
  std::string finish();
  // The letters typed towards the next kana, as typed.
  const std::string& pending() const { return pending_; }
  // Whether `key` is one the composer turns into something else now (a letter, a sign above,
  // "'" after "n"), so that an edit box lets the composer have it.
  bool takes(unsigned char key) const;

 private:
  std::string settle();
  std::string pending_;
};

// A whole text through the composer.
std::string romajiToKana(const std::string& typed);

}  // namespace tambril::text
