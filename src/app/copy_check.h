#pragma once
// The copy check: after a reception run the user types what was copied, and sees it judged
// character by character with the accuracy.

#include <optional>
#include <string>

#include "app/core.h"
#include "progress/answer.h"
#include "text/copy_alignment.h"

namespace tambril {

// Asks for the copy of `sent`, shows it aligned, keeps each character judged in the learner's
// progress under `source` and gives the result; nullopt when the user cancelled. In Japanese
// code with romaji kana on, romaji in the copy becomes kana first.
std::optional<text::CopyCheck> checkCopy(Core& c, const std::string& sent, progress::Source source);

// After a Start or repeat run: the check of the text just played, in modes 1 and 2 when the
// user has it on.
void checkCopyAfterRun(Core& c);

}  // namespace tambril
