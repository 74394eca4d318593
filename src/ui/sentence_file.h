#pragma once
// Sentence files: Shift-JIS lines, one sentence each, European or Japanese by the first byte,
// appended to the sentence table.

#include <string>
#include <string_view>
#include <vector>

#include "app/state.h"

namespace tambril {

// Each language holds at most this many sentences (entries 1 to 99 and 101 to 199).
inline constexpr int kMaxSentencesPerLanguage = 99;

// The lines of a text file: a line ends at CR or CR LF (a lone LF stays in its line), NUL bytes
// are dropped, and a Ctrl-Z as the last byte is no part of the text.
std::vector<std::string> splitLines(std::string_view bytes);

// Appends the sentences of a file's bytes to the table and its counters. A line ends at CR or
// CR LF; NUL bytes are dropped; a Ctrl-Z as the last byte is no part of the text. An empty line
// or "/E" ends the data; after one leading blank is removed, "@" starts a comment and a line
// left empty is skipped. Reading stops once either language holds 99 sentences.
void appendSentences(State& state, std::string_view bytes);

}  // namespace tambril
