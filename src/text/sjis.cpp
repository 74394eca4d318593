/*
 * Converts whole strings between UTF-8 and CP932; the four public conversions share one helper,
 * which opens and closes its own iconv descriptor on each call. The strict pair gives up at the
 * first bad input, while the lossy pair marks it and goes on. The UTF-8 helpers work without
 * iconv, and nextCodePoint checks nothing, so its input must already be known to be valid.
 */
#include "text/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "text/utf8.h"

namespace tambril::text {
namespace {

// One conversion with glibc iconv; strict unless `lossy`, where unconvertible input becomes '?'.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in, bool lossy) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  // Half-width kana grow from one byte to three in UTF-8, so four times the input leaves room; the
  // extra 16 keep the buffer from being empty.
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), dst - buf.data());
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!lossy) { ok = false; break; }
    // EILSEQ or EINVAL: skip one input byte and mark the loss.
    out.push_back('?');
    ++src;
    --srcLeft;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> utf8ToSjis(std::string_view utf8) { return convert("CP932", "UTF-8", utf8, false); }
std::optional<std::string> sjisToUtf8(std::string_view sjis) { return convert("UTF-8", "CP932", sjis, false); }
std::string sjis(std::string_view utf8) { return *convert("CP932", "UTF-8", utf8, true); }
std::string utf8(std::string_view sjis) { return *convert("UTF-8", "CP932", sjis, true); }

bool isValidUtf8(std::string_view s) {
  Utf8Decoder decoder;
  char32_t c;
  for (char b : s)
    if (decoder.push(static_cast<unsigned char>(b), c) == Utf8Decoder::Step::Error) return false;
  // A text that stops inside a character, such as E3 82, raises no Error on the way and is caught
  // only here.
  return !decoder.midCharacter();
}

char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  // For E3 82 AB, c runs 3, 0xC2, 0x30AB.
  for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += length;
  return c;
}

bool isAscii(std::string_view bytes) {
  for (unsigned char b : bytes)
    if (b >= 0x80) return false;
  return true;
}

}  // namespace tambril::text
