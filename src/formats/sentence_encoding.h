#pragma once
// The text files the user hands the trainer (sentence files, the help document) as the Shift-JIS
// it holds, or why a file cannot be used, told in Japanese.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "text/to_sjis.h"

namespace tambril {

// Far beyond any sentence file (at most 198 sentences) or help document.
inline constexpr size_t kMaxSentenceFileBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxDocumentBytes = 1024 * 1024;

struct LoadedText {
  std::optional<std::string> sjis;  // the text, when the file can be used
  bool unreadable = false;          // it could not be opened or read (no refusal then)
  std::string refusal;              // else why it is not used: Japanese, in Shift-JIS
};

// A sentence file (TextUse::Sounded) or a document (TextUse::Read), of at most `maxBytes`.
LoadedText loadTextFile(const std::filesystem::path& file, text::TextUse use, size_t maxBytes);

}  // namespace tambril
