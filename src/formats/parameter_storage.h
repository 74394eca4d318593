#pragma once
// para.ini on disk: read with a size cap, replaced whole through the user's own or root's
// symbolic links, and the temporary files of interrupted saves cleaned up.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tambril {

// Two short lines fit many times over; a larger file is no parameter file.
inline constexpr size_t kParameterFileLimit = 4096;

struct StoredParameters {
  enum Outcome {
    Missing,     // no such file (a dangling link included): the defaults, and saving creates it
    Read,        // `bytes` holds the file; empty when it is larger than the limit, like garbage
    Unreadable,  // there, but not a readable regular file: it must not be replaced
  };
  Outcome outcome = Missing;
  std::string bytes;
};

StoredParameters readStoredParameters(const std::filesystem::path& file);

// Replaces the file that `file` leads to (through symbolic links of our own or root's) with
// `bytes`, keeping its mode. The old file stays whole until the new one is complete. False when it
// could not be written, when what is there is not a regular file, or when a link on the way
// belongs to another user.
bool replaceStoredParameters(const std::filesystem::path& file, std::string_view bytes);

// Removes "NAME.<pid>.tmp" beside the file `file` leads to, where the process <pid> that wrote it
// is no longer alive and the file is ours: what a save that was killed before its rename leaves.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace tambril
