/*
 * Sorts the lines of a sentence file into the two halves of the table, continuing from the counts
 * already there.
 */
#include "formats/sentence_file.h"

#include <string>

#include "text/lines.h"

namespace tambril {
namespace {

bool tableFull(const SentenceTable& t) {
  return t.europeanCount >= kMaxSentencesPerLanguage || t.japaneseCount >= kMaxSentencesPerLanguage;
}

}  // namespace

void appendSentences(SentenceTable& t, std::string_view bytes) {
  for (std::string& line : text::splitLines(bytes)) {
    // Tested before the blank is removed, so a line of one blank is skipped, not taken as the end.
    if (tableFull(t) || line.empty() || line == "/E") return;
    if (line.front() == ' ') line.erase(0, 1);
    if (line.empty() || line.front() == '@') continue;
    const unsigned char first = static_cast<unsigned char>(line.front());
    // The count rises before it indexes, so entries 0 and 100 are never overwritten; a first byte
    // of exactly 0xA0 is stored nowhere.
    if (first < 0xA0) t.entries[++t.europeanCount] = std::move(line);
    else if (first > 0xA0) t.entries[kJapaneseSentenceBase + ++t.japaneseCount] = std::move(line);
  }
}

}  // namespace tambril
