#pragma once
// The help document TMB.DOC as the help window's grid shows it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tambril {

// The grid of the help window; lines beyond it are not shown.
inline constexpr size_t kHelpGridLines = 124;

// The first of `places` that reads as a text file (a file that is missing, too large or no text
// does not hide the next), as Shift-JIS lines ended as in sentence files, at most the grid's;
// nullopt when none does.
std::optional<std::vector<std::string>> readHelpDocument(const std::vector<std::filesystem::path>& places);

}  // namespace tambril
