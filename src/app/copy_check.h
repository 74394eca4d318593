#pragma once
// The copy check: after a reception run the user types what was copied, and sees it judged
// character by character with the accuracy. Only what sounded is judged, and the text stays
// off the screen until the result.

#include <optional>
#include <string>

#include "app/core.h"
#include "progress/answer.h"
#include "text/copy_alignment.h"

namespace tambril {

// Asks for the copy of `sent` (the box holding `typed` at first), shows it aligned, keeps each
// character judged in the learner's progress under `source` and gives the result; nullopt when
// the user cancelled. A copy of more than mostCopyCharacters is cut there, and the user told.
// In Japanese code with romaji kana on, romaji in the copy becomes kana first.
std::optional<text::CopyCheck> checkCopy(Core& c, const std::string& sent, progress::Source source,
                                         const std::string& typed = {});

// The check of the run just played: what sounded of it, the box holding what was typed along.
// The run's text comes on screen with the result. nullopt when nothing sounded or the user
// cancelled.
std::optional<text::CopyCheck> checkHeardCopy(Core& c, progress::Source source);

// Plays practiceText as a run copied by ear and checked (a Koch session, the drill): hidden
// while it plays, keys typed along into the copy line, Esc ending it at once when the user has
// that on; then checkHeardCopy.
std::optional<text::CopyCheck> playJudgedRun(Core& c, progress::Source source);

// After a Start or repeat run: the check of the text just played, in modes 1 and 2 when the
// user has it on, then the pause of stop mode.
void checkCopyAfterRun(Core& c);

}  // namespace tambril
