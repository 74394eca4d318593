// Romaji typed one key at a time: whatever the keys, the composer keeps a short pending
// spelling, gives the same kana typed key by key as a whole text, and sends only bytes that
// were typed or half-width kana.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/romaji.h"
#include "text/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tambril;
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string whole = text::romajiToKana(typed);

  bool singleBytes = true;
  for (char c : typed) singleBytes = singleBytes && !text::isSjisLeadByte(c);
  text::RomajiComposer composer;
  std::string keyByKey;
  for (char c : typed) {
    const auto key = static_cast<unsigned char>(c);
    keyByKey += composer.feed(key);
    fuzz::require(composer.pending().size() <= 4);  // the longest spelling, "xtsu"
  }
  keyByKey += composer.finish();
  fuzz::require(composer.pending().empty());
  if (singleBytes) fuzz::require(keyByKey == whole);
  for (char c : keyByKey) {
    const auto b = static_cast<unsigned char>(c);
    const bool kana = b >= 0xA1 && b <= 0xDF;
    fuzz::require(kana || typed.find(static_cast<char>(b)) != std::string::npos ||
                  typed.find(static_cast<char>(b ^ 0x20)) != std::string::npos);  // a letter typed in capitals
  }
  return 0;
}
