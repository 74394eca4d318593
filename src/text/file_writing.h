#pragma once
// Writing the files the user names: what a path really names, every byte or the error, the mode
// a new file gets, and the temporary file a replacement is written to.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace tambril::text {

// Where a path leads: the end of its chain of symbolic links, even when the last link dangles;
// the path itself when it is no link. A link is followed only when it and the folder it is in
// belong to the user running the program or to root (a link another user planted in a shared
// folder could aim anywhere); `problem` says why not, and `path` is then empty.
struct LinkTarget {
  std::filesystem::path path;
  std::string problem;
};
LinkTarget followLinks(std::filesystem::path path);

// Writes every byte to `fd`; 0, or the errno of the failure (EIO for a write that took nothing).
int writeAll(int fd, std::string_view bytes);

// The mode a newly created file gets under the process's umask, read without changing it.
mode_t newFileMode();

// A new file beside `target` ("[.]NAME.<pid>.tmp", or "[.]NAME.<pid>-<n>.tmp" when that is
// taken), made by us alone (never one that was there before), mode 0600.
struct Temporary {
  int fd = -1;
  std::filesystem::path path;
  int error = 0;  // errno when fd is -1
};
Temporary createTemporary(const std::filesystem::path& target, bool hidden);

// Removes the temporaries beside `target` that a process of ours left when it was killed before
// its rename: ours by owner, of a process no longer alive. Another user's files stay.
void removeStaleTemporaries(const std::filesystem::path& target, bool hidden);

}  // namespace tambril::text
