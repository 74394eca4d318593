#include "formats/parameter_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
  const text::LinkTarget target = text::followLinks(file);
  if (!target.problem.empty()) return false;
  struct stat old {};
  const bool exists = ::stat(target.path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;  // a directory, a device, a FIFO: left alone

  const text::Temporary temporary = text::createTemporary(target.path, false);
  Descriptor fd(temporary.fd);
  if (fd.get() < 0) return false;
  // Root saving a user's file keeps it theirs; nobody else can give a file away.
  bool written = !exists || ::geteuid() != 0 || ::fchown(fd.get(), old.st_uid, old.st_gid) == 0;
  written = written && ::fchmod(fd.get(), exists ? old.st_mode & 07777 : text::newFileMode()) == 0;
  written = written && text::writeAll(fd.get(), bytes) == 0 && ::fsync(fd.get()) == 0;
  written = fd.close() && written;
  if (!written || ::rename(temporary.path.c_str(), target.path.c_str()) != 0) {
    ::unlink(temporary.path.c_str());
    return false;
  }
  // Make the rename itself durable; the file is complete either way.
  Descriptor dir(::open(directoryOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

void removeStaleTemporaries(const fs::path& file) {
  const text::LinkTarget target = text::followLinks(file);
  if (target.problem.empty()) text::removeStaleTemporaries(target.path, false);
}

}  // namespace tambril
