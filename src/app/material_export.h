#pragma once
// The further practices as an audio file's content: the material a session of each draws, with
// the choices last made in its dialog, each item a text of its own played as the session plays
// it, and after it the silence the session leaves: the time to copy a call, a word or a contact,
// head copy's recall pause, instant recognition's first limit. Drawn as the practice export
// draws, on a copy of the state, so the trainer is left as it was.

#include <cstdint>
#include <optional>

#include "app/core.h"
#include "app/practice_export.h"

namespace tambril {

// In the order of their menu items.
enum class MaterialPractice : int { Callsigns, Words, Qso, HeadCopy, Instant };
inline constexpr int kMaterialPractices = 5;

// `count` items (calls, words, contacts, characters); a list that cannot be read leaves nothing
// to save and names its problem.
PracticeExport makeMaterialExport(const Core& c, MaterialPractice practice, int count,
                                  std::optional<uint64_t> seed = {}, int sampleRate = 48000);

}  // namespace tambril
