#pragma once
// Writing the files the user names: what a path really names, every byte or the error, and the
// mode a new file gets.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace tambril::text {

// The path a chain of symbolic links ends in, even when the last link dangles; the path itself
// when it is no link. nullopt for a loop or a link that cannot be read.
std::optional<std::filesystem::path> linkTarget(std::filesystem::path path);

// Writes every byte to `fd`; 0, or the errno of the failure (EIO for a write that took nothing).
int writeAll(int fd, std::string_view bytes);

// The mode a newly created file gets under the process's umask.
mode_t newFileMode();

}  // namespace tambril::text
