#pragma once
// Which encoding a text file the user gives us is in, and its bytes as the Shift-JIS the
// sentence table and the help window hold. Sentence files may come from an old Shift-JIS
// editor or from a modern UTF-8 one; both must play.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tambril {

// The whole file, or nullopt when it cannot be opened or read to its end.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

enum class FileEncoding {
  ShiftJis,  // also plain ASCII: the bytes are the same either way
  Utf8,      // a byte-order mark, or valid UTF-8 with characters outside ASCII
  Utf16,     // a UTF-16 byte-order mark; not read
  NotText,   // control bytes a text never holds, or invalid in both encodings
};

FileEncoding detectEncoding(std::string_view bytes);


// A sentence file as Shift-JIS. Shift-JIS files come back byte for byte. UTF-8 files lose
// their byte-order mark, their lone LF line ends become CR, and kana and full-width ASCII
// become the half-width bytes the code table sounds (a voiced kana as the kana and its mark);
// other characters go through CP932, "?" where it has none. nullopt unless Shift-JIS or UTF-8.
std::optional<std::string> sentenceFileToSjis(std::string_view bytes);

// A document to be read rather than sounded (the help text): as above, but UTF-8 characters
// keep their width.
std::optional<std::string> documentToSjis(std::string_view bytes);

}  // namespace tambril
