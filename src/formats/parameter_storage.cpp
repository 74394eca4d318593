#include "formats/parameter_storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>

#include "text/file_writing.h"

namespace tambril {
namespace {

namespace fs = std::filesystem;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reports an error (a write the disk refused late).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

fs::path directoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::string temporaryName(const fs::path& target, pid_t pid) {
  return target.filename().string() + "." + std::to_string(pid) + ".tmp";
}

// The pid in "NAME.<pid>.tmp", if `entry` is such a name.
std::optional<pid_t> temporaryPid(std::string_view entry, std::string_view name) {
  constexpr std::string_view kTail = ".tmp";
  if (entry.size() <= name.size() + 1 + kTail.size() || !entry.starts_with(name) || entry[name.size()] != '.' ||
      !entry.ends_with(kTail))
    return std::nullopt;
  const std::string_view digits = entry.substr(name.size() + 1, entry.size() - name.size() - 1 - kTail.size());
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

StoredParameters readStoredParameters(const fs::path& file) {
  // Non-blocking, so that a FIFO in its place cannot hold the start-up.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return {errno == ENOENT ? StoredParameters::Missing : StoredParameters::Unreadable, {}};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {StoredParameters::Unreadable, {}};

  std::string bytes(kParameterFileLimit + 1, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {StoredParameters::Unreadable, {}};
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > kParameterFileLimit) return {StoredParameters::Read, {}};
  bytes.resize(got);
  return {StoredParameters::Read, std::move(bytes)};
}

bool replaceStoredParameters(const fs::path& file, std::string_view bytes) {
  const std::optional<fs::path> target = text::linkTarget(file);
  if (!target) return false;
  struct stat old {};
  const bool exists = ::stat(target->c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;  // a directory, a device, a FIFO: left alone

  const fs::path directory = directoryOf(*target);
  const fs::path temporary = directory / temporaryName(*target, ::getpid());
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (fd.get() < 0) return false;
  bool written = true;
  if (exists) {
    // Root saving a user's file keeps it theirs; nobody else can give a file away.
    if (::geteuid() == 0) written = ::fchown(fd.get(), old.st_uid, old.st_gid) == 0;
    written = written && ::fchmod(fd.get(), old.st_mode & 07777) == 0;
  }
  written = written && text::writeAll(fd.get(), bytes) == 0 && ::fsync(fd.get()) == 0;
  written = fd.close() && written;
  if (!written || ::rename(temporary.c_str(), target->c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable; the file is complete either way.
  Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

void removeStaleTemporaries(const fs::path& file) {
  const std::optional<fs::path> target = text::linkTarget(file);
  if (!target) return;
  const std::string name = target->filename().string();
  // Quietly, like the rest of the start-up: a directory that cannot be listed keeps its files.
  std::error_code error;
  for (fs::directory_iterator it(directoryOf(*target), error), end; !error && it != end; it.increment(error)) {
    const std::optional<pid_t> pid = temporaryPid(it->path().filename().string(), name);
    std::error_code ignored;
    if (!pid || !it->is_regular_file(ignored)) continue;
    // EPERM means alive, under another user.
    if (::kill(*pid, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ignored);
  }
}

}  // namespace tambril
