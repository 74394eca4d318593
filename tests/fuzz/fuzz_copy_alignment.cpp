// The copy's alignment of any two texts (split at the first zero byte): every character of both
// is in it once and in order, the counts add up, a blank is never judged, and on texts short
// enough for a plain table (and a copy aligned whole) the edits are the smallest edit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "edit_distance.h"
#include "fuzz_check.h"
#include "text/copy_alignment.h"

using namespace tambril;
using fuzz::require;

namespace {

// The characters of a text as the alignment lists them, blanks left out.
std::string squeezed(std::string_view t) {
  std::string out;
  for (size_t i = 0; i < t.size();) {
    const std::string c = text::nextCharacter(t, i);
    if (c != " " && c != "\r" && c != "\n" && c != "\t") out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\0');
  const std::string_view sent = bytes.substr(0, cut), copy = cut == std::string_view::npos ? "" : bytes.substr(cut + 1);
  const text::CopyCheck check = text::alignCopy(sent, copy);

  std::string sentBack, copyBack;
  int right = 0, wrong = 0, missed = 0, extra = 0, swapped = 0;
  for (const text::AlignedCharacter& p : check.places) {
    require(p.sent != " " || p.typed.empty() || p.typed == " ");  // a blank never stands for a character
    if (p.isBlank()) continue;
    sentBack += p.sent, copyBack += p.typed;
    switch (p.verdict) {
      case text::CopyVerdict::Right: require(p.sent == p.typed), ++right; break;
      case text::CopyVerdict::Wrong: require(p.sent != p.typed && !p.typed.empty()), ++wrong; break;
      case text::CopyVerdict::Missed: require(p.typed.empty()), ++missed; break;
      case text::CopyVerdict::Extra: require(p.sent.empty()), ++extra; break;
      case text::CopyVerdict::Swapped: ++swapped; break;
    }
  }
  require(sentBack == squeezed(sent) && copyBack == squeezed(copy));
  require(check.right == right && check.wrong == wrong && check.missed == missed && check.extra == extra);
  require(swapped % 2 == 0 && check.swapped == swapped / 2);
  require(check.percent() >= 0 && check.percent() <= 100);
  // A copy within what is aligned whole (the rest of a longer one is extra by rule).
  if (sent.size() <= 300 && copy.size() <= 2 * text::mostCopyCharacters(0))
    require(check.edits() == testing::editDistance(sent, copy));
  return 0;
}
