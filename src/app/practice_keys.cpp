/*
 * Builds one typed line from the runtime's key queue. Accepted keys go into the line directly or
 * through a romaji composer, and the display is redrawn from line and pending letters together.
 */
#include "app/practice_keys.h"

#include "formats/control_names.h"
#include "text/romaji.h"

namespace tambril {

std::optional<std::string> readTypedLine(Core& c, const std::string& prompt, size_t longest, bool romaji) {
  constexpr unsigned char kEnter = 13, kEscape = 27, kBackspace = 8;
  std::string typed;
  text::RomajiComposer composer;
  // Latin letters in upper case; in romaji, those that make no kana too.
  const auto add = [&](const std::string& keys) {
    for (char k : keys)
      if (typed.size() < longest) typed += k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
  };
  c.host.setFocus(control::kMainForm);
  for (;;) {
    const std::string key = c.rt.readKey();
    const unsigned char k = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    if (k == kEnter) {
      // Letters still pending at Enter are finished here and pass the same length limit, so a full
      // line drops them.
      if (romaji) add(composer.finish());
      return typed;
    }
    if (k == kEscape) return std::nullopt;
    if (k == kBackspace) {
      // Pending letters are not part of the line yet, so Backspace takes from the composer first.
      if (!composer.pending().empty()) composer.feed(k);
      else if (!typed.empty()) typed.pop_back();
    } else if (k > ' ' && k != 127) {
      add(romaji ? composer.feed(k) : std::string(1, static_cast<char>(k)));
    } else {
      continue;
    }
    c.host.setText(control::kText10, prompt + typed + composer.pending());
  }
}

}  // namespace tambril
