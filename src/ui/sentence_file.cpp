#include "ui/sentence_file.h"

#include <string>

namespace tambril {
namespace {

constexpr char kCtrlZ = 26;

// The line from `pos` without its end; `pos` moves past the end.
std::string nextLine(std::string_view bytes, size_t& pos) {
  std::string line;
  while (pos < bytes.size()) {
    const char c = bytes[pos++];
    if (c == '\r') {
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
      break;
    }
    if (c != '\0') line += c;
  }
  return line;
}

bool tableFull(const State& st) {
  return st.europeanSentenceCount >= kMaxSentencesPerLanguage || st.japaneseSentenceCount >= kMaxSentencesPerLanguage;
}

}  // namespace

void appendSentences(State& st, std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.remove_suffix(1);
  size_t pos = 0;
  while (pos < bytes.size() && !tableFull(st)) {
    std::string line = nextLine(bytes, pos);
    if (line.empty() || line == "/E") return;
    if (line.front() == ' ') line.erase(0, 1);
    if (line.empty() || line.front() == '@') continue;
    const unsigned char first = static_cast<unsigned char>(line.front());
    if (first < 0xA0) st.sentenceTable[++st.europeanSentenceCount] = std::move(line);
    else if (first > 0xA0) st.sentenceTable[100 + ++st.japaneseSentenceCount] = std::move(line);
  }
}

}  // namespace tambril
