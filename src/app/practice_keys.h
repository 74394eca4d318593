#pragma once
// A practice's answer typed into the main window: keys until Enter, shown in Text10 as typed.

#include <optional>
#include <string>

#include "app/core.h"

namespace tambril {

// The line typed, letters in upper case; Backspace takes back the last character, keys the
// practice cannot use are left out. With `romaji`, Latin letters make kana as they are typed
// (text/romaji.h), the letters still pending shown after the line. nullopt on Esc.
std::optional<std::string> readTypedLine(Core& c, const std::string& prompt, size_t longest, bool romaji = false);

}  // namespace tambril
