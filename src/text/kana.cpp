/*
 * Converts between one-byte Shift-JIS characters and full-width ones through two tables:
 * kFullKana, indexed by byte from 0xA1, and kVoiced, which splits a voiced kana into base and
 * mark. halfWidthBytes searches them to get from Unicode to bytes, and joinedKanaText uses them
 * the other way. The bytes 0xA8 and 0xAA have two readings: fullWidthForm gives the small ィ and ェ,
 * while displayForm and joinedKanaText give the old ヰ and ヱ.
 */
#include "text/kana.h"

#include <array>
#include <string_view>

#include "text/sjis.h"
#include "text/utf8.h"

namespace tambril::text {
namespace {

// Full-width counterparts of the half-width katakana U+FF61..U+FF9F (Shift-JIS 0xA1..0xDF).
constexpr std::u32string_view kFullKana =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// 63 entries, one for each byte: a kana missing or added would shift all those after it.
static_assert(kFullKana.size() == 0xDF - 0xA1 + 1);

// Voiced and semi-voiced katakana, as base kana and mark.
struct Voiced { char32_t kana; char32_t base; bool semi; };
constexpr std::array<Voiced, 26> kVoiced{{
    {U'ガ', U'カ', false}, {U'ギ', U'キ', false}, {U'グ', U'ク', false}, {U'ゲ', U'ケ', false}, {U'ゴ', U'コ', false},
    {U'ザ', U'サ', false}, {U'ジ', U'シ', false}, {U'ズ', U'ス', false}, {U'ゼ', U'セ', false}, {U'ゾ', U'ソ', false},
    {U'ダ', U'タ', false}, {U'ヂ', U'チ', false}, {U'ヅ', U'ツ', false}, {U'デ', U'テ', false}, {U'ド', U'ト', false},
    {U'バ', U'ハ', false}, {U'ビ', U'ヒ', false}, {U'ブ', U'フ', false}, {U'ベ', U'ヘ', false}, {U'ボ', U'ホ', false},
    {U'パ', U'ハ', true},  {U'ピ', U'ヒ', true},  {U'プ', U'フ', true},  {U'ペ', U'ヘ', true},  {U'ポ', U'ホ', true},
    {U'ヴ', U'ウ', false},
}};

std::optional<unsigned char> halfKanaByte(char32_t fullKatakana) {
  size_t i = kFullKana.find(fullKatakana);
  if (i == std::u32string_view::npos) return std::nullopt;
  return static_cast<unsigned char>(0xA1 + i);
}

}  // namespace

std::string fullWidthForm(unsigned char b) {
  if (b >= 0xA1 && b <= 0xDF) return sjis(encodeUtf8(kFullKana[b - 0xA1]));
  if (b == ' ') return sjis("\u3000");
  // Full-width ASCII runs parallel from U+FF01: 'A' (0x41) is 0x20 past '!' and becomes U+FF21.
  // The blank has no place in that run, hence its own case above.
  if (b > 0x20 && b < 0x7F) return sjis(encodeUtf8(0xFF01 + (b - 0x21)));
  return std::string(1, static_cast<char>(b));
}

std::string displayForm(unsigned char b, bool japanese) {
  // Tested first, since fullWidthForm would make ィ and ェ of these two bytes. A blank stays one
  // byte even in Japanese code.
  if (b == 0xA8) return sjis("ヰ");
  if (b == 0xAA) return sjis("ヱ");
  if (japanese && b != ' ') return fullWidthForm(b);
  return std::string(1, static_cast<char>(b));
}

std::optional<std::string> halfWidthBytes(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c >= 0xFF61 && c <= 0xFF9F) return std::string(1, static_cast<char>(0xA1 + (c - 0xFF61)));
  if (c >= 0xFF01 && c <= 0xFF5E) return std::string(1, static_cast<char>(0x21 + (c - 0xFF01)));
  if (c == 0x3000) return std::string(" ");
  // Hiragana to katakana: the two blocks run in parallel.
  if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) c += 0x60;
  // This has to follow the shift above, so that ゐ (U+3090, now U+30F0) and ゑ are caught too.
  // kFullKana holds neither ヰ nor ヱ, so the search below would not find them.
  if (c == U'ヰ') return std::string("\xA8");
  if (c == U'ヱ') return std::string("\xAA");
  if (c == 0x309B) c = U'゛';  // the spacing marks, as the combining ones below
  if (c == 0x309C) c = U'゜';
  if (c == 0x3099) c = U'゛';
  if (c == 0x309A) c = U'゜';
  if (auto b = halfKanaByte(c)) return std::string(1, static_cast<char>(*b));
  for (const Voiced& v : kVoiced) {
    if (v.kana != c) continue;
    // Each base in kVoiced is also in kFullKana, so the lookup has a value. が arrives here as ガ
    // and gives 0xB6 0xDE.
    std::string out(1, static_cast<char>(*halfKanaByte(v.base)));
    out += static_cast<char>(v.semi ? 0xDF : 0xDE);
    return out;
  }
  // Small kana without a half-width form of their own.
  if (c == U'ヵ') return std::string(1, static_cast<char>(*halfKanaByte(U'カ')));
  if (c == U'ヶ') return std::string(1, static_cast<char>(*halfKanaByte(U'ケ')));
  if (c == U'ヮ') return std::string(1, static_cast<char>(*halfKanaByte(U'ワ')));
  return std::nullopt;
}

namespace {

// The full-size kana of a small one, in any of the three forms an input method commits.
char32_t fullSize(char32_t c) {
  if (c >= 0x3041 && c <= 0x3096) c += 0x60;  // hiragana as katakana
  switch (c) {
    // In the katakana block these small kana stand right before their full-size ones: ャ is U+30E3,
    // ヤ U+30E4.
    case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ':
    case U'ャ': case U'ュ': case U'ョ': return c + 1;
    case U'ッ': return U'ツ';
    case U'ヮ': return U'ワ';
    case U'ヵ': return U'カ';
    case U'ヶ': return U'ケ';
  }
  // The half-width block keeps small and full-size kana in separate runs of the same order, so ｨ,
  // one past ｧ, becomes ｲ, one past ｱ.
  if (c >= U'ｧ' && c <= U'ｫ') return U'ｱ' + (c - U'ｧ');
  if (c >= U'ｬ' && c <= U'ｮ') return U'ﾔ' + (c - U'ｬ');
  if (c == U'ｯ') return U'ﾂ';
  return c;
}

}  // namespace

// The size is changed first: ぃ becomes イ and gives 0xB2, where halfWidthBytes alone would give
// 0xA8, the byte that stands for ヰ.
std::optional<std::string> committedKanaBytes(char32_t c) { return halfWidthBytes(fullSize(c)); }

std::string joinedKanaText(std::string_view sjisText) {
  std::string out;
  for (size_t i = 0; i < sjisText.size(); ++i) {
    const auto b = static_cast<unsigned char>(sjisText[i]);
    // A pair is taken whole, as its second byte may lie in the kana range.
    if (isSjisLeadByte(sjisText[i]) && i + 1 < sjisText.size()) {
      out += utf8(sjisText.substr(i, 2));
      ++i;
      continue;
    }
    if (b < 0xA1 || b > 0xDF) {
      out += b < 0x80 ? std::string(1, static_cast<char>(b)) : utf8(sjisText.substr(i, 1));
      continue;
    }
    if (b == 0xA8 || b == 0xAA) {
      out += b == 0xA8 ? "ヰ" : "ヱ";
      continue;
    }
    const char32_t kana = kFullKana[b - 0xA1];
    char32_t shown = kana;
    if (i + 1 < sjisText.size()) {
      const auto mark = static_cast<unsigned char>(sjisText[i + 1]);
      // ﾊ can take either mark: 0xCA 0xDE gives バ, 0xCA 0xDF gives パ. A mark that does not fit the
      // kana leaves shown unchanged, is not skipped, and comes out as a character of its own.
      for (const Voiced& v : kVoiced)
        if (v.base == kana && (mark == (v.semi ? 0xDF : 0xDE))) shown = v.kana;
      if (shown != kana) ++i;
    }
    out += encodeUtf8(shown);
  }
  return out;
}

}  // namespace tambril::text
