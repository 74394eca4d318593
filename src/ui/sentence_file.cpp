#include "ui/sentence_file.h"

#include <string>

namespace tambril {
namespace {

constexpr char kCtrlZ = 26;

bool tableFull(const State& st) {
  return st.europeanSentenceCount >= kMaxSentencesPerLanguage || st.japaneseSentenceCount >= kMaxSentencesPerLanguage;
}

}  // namespace

std::vector<std::string> splitLines(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.remove_suffix(1);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
    } else if (c != '\0') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void appendSentences(State& st, std::string_view bytes) {
  for (std::string& line : splitLines(bytes)) {
    if (tableFull(st) || line.empty() || line == "/E") return;
    if (line.front() == ' ') line.erase(0, 1);
    if (line.empty() || line.front() == '@') continue;
    const unsigned char first = static_cast<unsigned char>(line.front());
    if (first < 0xA0) st.sentenceTable[++st.europeanSentenceCount] = std::move(line);
    else if (first > 0xA0) st.sentenceTable[100 + ++st.japaneseSentenceCount] = std::move(line);
  }
}

}  // namespace tambril
