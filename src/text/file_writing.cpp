/*
 * Finds the file a path leads to, writes bytes to a descriptor in full, and makes and clears the
 * temporary files that stand beside a target. Creation and cleanup both build names through
 * prefixOf, with the pid of the writing process in them, so that cleanup can tell from a name
 * which process to ask about. Both need the same target and the same hidden flag, or the leftovers
 * are not found.
 */
#include "text/file_writing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

namespace tambril::text {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as the kernel follows
constexpr int kMostTemporaryTries = 100;
constexpr mode_t kUsualUmask = 022;  // where /proc cannot tell

bool trusted(uid_t owner) { return owner == 0 || owner == ::geteuid(); }

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

std::string prefixOf(const fs::path& target, bool hidden) {
  return (hidden ? "." : "") + target.filename().string() + ".";
}

// The pid in "<prefix><pid>.tmp" or "<prefix><pid>-<n>.tmp", if `entry` is such a name.
std::optional<pid_t> temporaryPid(std::string_view entry, std::string_view prefix) {
  constexpr std::string_view kTail = ".tmp";
  // The length test keeps prefix and tail from overlapping and leaves at least one character
  // between them, so the subtraction below cannot wrap. With the prefix "a.txt." the name
  // "a.txt.42-1.tmp" leaves "42-1" and gives 42.
  if (entry.size() <= prefix.size() + kTail.size() || !entry.starts_with(prefix) || !entry.ends_with(kTail))
    return std::nullopt;
  std::string_view middle = entry.substr(prefix.size(), entry.size() - prefix.size() - kTail.size());
  const size_t dash = middle.find('-');
  if (dash != std::string_view::npos) {
    const std::string_view n = middle.substr(dash + 1);
    if (n.empty() || n.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    middle = middle.substr(0, dash);
  }
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
  // The digits must fill the whole field, and a pid must be positive: kill reads 0 and negative
  // numbers as groups of processes.
  if (ec != std::errc() || end != middle.data() + middle.size() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

LinkTarget followLinks(fs::path path) {
  // Round 0 looks at the path itself and round 40 at what the fortieth link names, so a chain of
  // 40 links still resolves. One link more, or a loop of links, ends in ELOOP.
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat link {};
    // A failing lstat counts as the end too, so the name of a file yet to be made comes back
    // without a problem.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {path, {}};
    struct stat folder {};
    if (!trusted(link.st_uid))
      return {{}, "the link " + path.string() + " belongs to another user; it is not followed"};
    if (::stat(folderOf(path).c_str(), &folder) != 0 || !trusted(folder.st_uid))
      return {{}, "the link " + path.string() + " is in a folder of another user's; it is not followed"};
    std::error_code error;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return {{}, path.string() + ": " + error.message()};
    // A relative link counts from the folder the link is in, not from the working directory.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return {{}, path.string() + ": " + std::strerror(ELOOP)};
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes; the rest goes round again. A count of 0 could
    // repeat forever, so it ends the loop as an error.
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

mode_t newFileMode() {
  // Setting the mask to learn it would change it for a moment under every other thread.
  std::ifstream status("/proc/self/status");
  mode_t mask = kUsualUmask;
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("Umask:")) continue;
    const std::string_view digits = std::string_view(line).substr(line.find_first_not_of(" \t", 6));
    unsigned value = 0;
    // The field is octal: "0022" read in base 8 is 022, and 0666 without those bits is 0644.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 8);
    if (ec == std::errc() && value <= 0777) mask = static_cast<mode_t>(value);
    break;
  }
  return 0666 & ~mask;
}

Temporary createTemporary(const fs::path& target, bool hidden) {
  const fs::path folder = folderOf(target);
  const std::string stem = prefixOf(target, hidden) + std::to_string(::getpid());
  Temporary t;
  for (int n = 0; n < kMostTemporaryTries; ++n) {
    t.path = folder / (stem + (n ? "-" + std::to_string(n) : "") + ".tmp");
    // folderOf gave "." for a bare name; the temporary goes back to a bare name as well.
    if (!target.has_parent_path()) t.path = t.path.filename();
    // Never a file that is there already: one planted under our name would become the new file.
    t.fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (t.fd >= 0) return t;
    // Only a name already taken is worth another try. After the last try errno is still EEXIST,
    // and that is what the caller gets.
    if (errno != EEXIST) break;
  }
  t.error = errno;
  t.path.clear();
  return t;
}

void removeStaleTemporaries(const fs::path& target, bool hidden) {
  const std::string prefix = prefixOf(target, hidden);
  // Quietly: a folder that cannot be listed keeps its files.
  std::error_code error;
  for (fs::directory_iterator it(folderOf(target), error), end; !error && it != end; it.increment(error)) {
    const std::optional<pid_t> pid = temporaryPid(it->path().filename().string(), prefix);
    struct stat st {};
    // With lstat, a symbolic link under such a name fails the regular-file test instead of being
    // judged by its target.
    if (!pid || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // EPERM means alive, under another user.
    if (::kill(*pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace tambril::text
