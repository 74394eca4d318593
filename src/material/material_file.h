#pragma once
// The lists the practices draw from (callsign prefixes, words, abbreviations): plain UTF-8 text
// files shipped in share/tambril/, which a user's copy in $XDG_DATA_HOME/tambril/ replaces.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morse/language.h"

namespace tambril::material {

inline constexpr size_t kMaxMaterialBytes = 4 * 1024 * 1024;

// The user's folder: $XDG_DATA_HOME/tambril, or ~/.local/share/tambril.
std::filesystem::path userMaterialDir();
// Where a list is looked for, first found wins: the user's folder, beside the program, and
// where the program is installed (../share/tambril).
std::vector<std::filesystem::path> materialPlaces(const std::string& programDir);

struct MaterialLine {
  int number = 0;    // 1-based line of the file
  std::string text;  // Shift-JIS; kana half-width, Latin letters upper case
};

struct MaterialLines {
  std::string path;  // UTF-8, for messages
  std::vector<MaterialLine> lines;
};

struct LoadedMaterial {
  std::optional<MaterialLines> material;
  std::string problem;  // Shift-JIS, one Japanese message naming the file (and the line)
};

// Reads the list `name` from the first place that holds it. Empty lines and lines starting with
// "#" are left out. With a `code` every character of every line must sound in that code; without
// one the lines are only converted.
LoadedMaterial loadMaterial(std::string_view name, const std::vector<std::filesystem::path>& places,
                            std::optional<morse::Language> code);

// The message for a line of `material` that the reader of its contents refuses.
std::string lineProblem(const MaterialLines& material, int line, std::string_view why);

// Whether the code sounds every character of a Shift-JIS text (blanks included).
bool sendable(std::string_view sjis, morse::Language code);

}  // namespace tambril::material
