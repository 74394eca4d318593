#pragma once
// Whole contacts as they sound on the air, drawn from a seed: an English rag-chew, the exchanges
// of three contests, and a Wabun rag-chew framed by ﾎﾚ ... ﾗﾀ. The calls come from the callsign
// generator; a text is Shift-JIS, one line, its overs apart by a blank.

#include <cstdint>
#include <string>

#include "material/callsign_generator.h"
#include "morse/language.h"

namespace tambril::material {

// Stored as these numbers in the practice's kept choices: never renumber.
enum class QsoKind : int { RagChew = 0, CqWw = 1, AllJa = 2, Jidx = 3, WabunRagChew = 4 };
inline constexpr int kQsoKinds = 5;

// The code a kind is sent in.
morse::Language qsoCode(QsoKind kind);

// The same kind, calls and seed give the same text.
std::string makeQso(QsoKind kind, const CallsignGenerator& calls, uint64_t seed);

}  // namespace tambril::material
