/*
 * Sorts the lines of a sentence file into the two halves of the table.
 */
#include "ui/sentence_file.h"

#include <string>

#include "text/lines.h"

namespace tambril {
namespace {

bool tableFull(const State& st) {
  return st.europeanSentenceCount >= kMaxSentencesPerLanguage || st.japaneseSentenceCount >= kMaxSentencesPerLanguage;
}

}  // namespace

void appendSentences(State& st, std::string_view bytes) {
  for (std::string& line : text::splitLines(bytes)) {
    // Tested before the blank is removed, so " /E" is stored as a sentence and a line of one blank
    // does not end the data.
    if (tableFull(st) || line.empty() || line == "/E") return;
    if (line.front() == ' ') line.erase(0, 1);
    if (line.empty() || line.front() == '@') continue;
    const unsigned char first = static_cast<unsigned char>(line.front());
    // Counters rise first, so slots start at 1 and 101. A first byte of 0xA0 matches neither
    // branch and the line is dropped.
    if (first < 0xA0) st.sentenceTable[++st.europeanSentenceCount] = std::move(line);
    else if (first > 0xA0) st.sentenceTable[100 + ++st.japaneseSentenceCount] = std::move(line);
  }
}

}  // namespace tambril
