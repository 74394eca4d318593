// "para.ini" in the current directory: read at start-up, rewritten at quit.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/trainer.h"
#include "ui/parameter_file.h"
#include "ui/sentence_encoding.h"

namespace tambril {
namespace {

constexpr const char* kParameterFile = "para.ini";

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The old file stays whole until the new one is complete: the bytes go to a temporary file
// beside it, reach the disk, and the temporary file is then renamed over the old one.
bool replaceFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
    // Make the rename itself durable; the file is complete either way.
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace

void Trainer::readParameters() {
  // A missing or unreadable file reads as empty: both values 0, so SPEED and TONE take defaults.
  const Parameters read =
      playableParameters(parseParameters(readFileBytes(kParameterFile).value_or(std::string())), options.sampleRate);
  s.speedTempo = read.speedTempo;
  s.toneNote = read.toneNote;
}

bool Trainer::writeParameters() {
  return replaceFile(kParameterFile, formatParameters({speedToSave(), s.toneNote}));
}

}  // namespace tambril
