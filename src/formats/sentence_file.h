#pragma once
// Sentence files: Shift-JIS lines, one sentence each, European or Japanese by the first byte,
// appended to the sentence table.

#include <string>
#include <string_view>

#include "formats/sentence_table.h"

namespace tambril {

// Each language holds at most this many sentences (entries 1 to 99 and 101 to 199).
inline constexpr int kMaxSentencesPerLanguage = 99;

// Appends the sentences of a file's bytes to the table and its counters. Lines end as
// text::splitLines says (CR LF, CR or LF; NUL bytes dropped; a last Ctrl-Z no text). An empty line
// or "/E" ends the data; after one leading blank is removed, "@" starts a comment and a line
// left empty is skipped. Reading stops once either language holds 99 sentences.
void appendSentences(SentenceTable& table, std::string_view bytes);

}  // namespace tambril
