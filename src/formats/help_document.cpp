/*
 * Returns the lines of the first place whose text loads, or nullopt when none does; an empty
 * document still ends the search, and lines past kHelpGridLines are dropped.
 */
#include "formats/help_document.h"

#include "formats/sentence_encoding.h"
#include "text/lines.h"

namespace tambril {

std::optional<std::vector<std::string>> readHelpDocument(const std::vector<std::filesystem::path>& places) {
  for (const std::filesystem::path& place : places) {
    LoadedText loaded = loadTextFile(place, text::TextUse::Read, kMaxDocumentBytes);
    if (!loaded.sjis) continue;
    std::vector<std::string> lines = text::splitLines(*loaded.sjis);
    if (lines.size() > kHelpGridLines) lines.resize(kHelpGridLines);
    return lines;
  }
  return std::nullopt;
}

}  // namespace tambril
