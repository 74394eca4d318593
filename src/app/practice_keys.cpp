#include "app/practice_keys.h"

#include "formats/control_names.h"

namespace tambril {

std::optional<std::string> readTypedLine(Core& c, const std::string& prompt, size_t longest) {
  constexpr unsigned char kEnter = 13, kEscape = 27, kBackspace = 8;
  std::string typed;
  c.host.setFocus(control::kMainForm);
  for (;;) {
    const std::string key = c.rt.readKey();
    const unsigned char k = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    if (k == kEnter) return typed;
    if (k == kEscape) return std::nullopt;
    if (k == kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (k >= 'a' && k <= 'z') {
      typed += static_cast<char>(k - 'a' + 'A');
    } else if (k > ' ' && k != 127 && typed.size() < longest) {
      typed += static_cast<char>(k);
    } else {
      continue;
    }
    if (typed.size() > longest) typed.pop_back();
    c.host.setText(control::kText10, prompt + typed);
  }
}

}  // namespace tambril
