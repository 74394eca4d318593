#include "audiofile/audio_file_writer.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "audiofile/checked_output.h"
#include "audiofile/ogg_opus_stream.h"
#include "text/file_writing.h"

namespace tambril::audiofile {
namespace {

constexpr std::array kFormatNames = {
    FormatName{AudioFormat::Wav, "wav", "WAV"},          FormatName{AudioFormat::Flac, "flac", "FLAC"},
    FormatName{AudioFormat::Vorbis, "ogg", "Ogg Vorbis"}, FormatName{AudioFormat::Vorbis, "oga", "Ogg Vorbis"},
    FormatName{AudioFormat::Opus, "opus", "Opus"},        FormatName{AudioFormat::Mp3, "mp3", "MP3"},
};

constexpr std::array kOpusRates = {8000, 12000, 16000, 24000, 48000};
// The rates of MPEG-1, 2 and 2.5 layer III.
constexpr std::array kMp3Rates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

int libraryFormat(AudioFormat format, bool seekable) {
  switch (format) {
    // A stream gets our header and the samples raw behind it.
    case AudioFormat::Wav: return seekable ? SF_FORMAT_RF64 | SF_FORMAT_PCM_16 : SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE;
    case AudioFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFormat::Vorbis: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFormat::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case AudioFormat::Opus: break;  // ours (ogg_opus_stream.h)
  }
  return 0;
}

// Quality of the lossy formats the library encodes, as its compression level (0 best .. 1
// smallest): the middle of the range, ample for a tone; MP3 at a variable bit rate.
constexpr double kLossyCompression = 0.5;

void putLe(char* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

// The header of a WAV stream whose length is not known: its sizes are those of the longest
// file, as readers of streams expect (the library writes no WAV into a pipe).
std::string streamedWavHeader(int sampleRate) {
  constexpr uint32_t kUnknown = 0xFFFFFFFF;
  std::string h(44, '\0');
  h.replace(0, 4, "RIFF");
  putLe(&h[4], kUnknown, 4);
  h.replace(8, 8, "WAVEfmt ");
  putLe(&h[16], 16, 4);  // fmt chunk size
  putLe(&h[20], 1, 2);   // PCM
  putLe(&h[22], 1, 2);   // mono
  putLe(&h[24], static_cast<uint32_t>(sampleRate), 4);
  putLe(&h[28], static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
  putLe(&h[32], 2, 2);                                       // block align
  putLe(&h[34], 16, 2);                                      // bits per sample
  h.replace(36, 4, "data");
  putLe(&h[40], kUnknown, 4);
  return h;
}

std::string lowerExtension(std::string_view path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  std::string extension = name.substr(dot + 1);
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension;
}

std::string knownExtensions() {
  std::string list;
  for (const FormatName& f : kFormatNames) list += (list.empty() ? "." : ", .") + std::string(f.extension);
  return list;
}

}  // namespace

std::span<const FormatName> formatNames() { return kFormatNames; }

std::optional<AudioFormat> formatOfName(std::string_view path) {
  const std::string extension = lowerExtension(path);
  for (const FormatName& f : kFormatNames)
    if (f.extension == extension) return f.format;
  return std::nullopt;
}

std::string rateProblem(AudioFormat format, int sampleRate) {
  auto among = [&](const auto& rates) { return std::ranges::find(rates, sampleRate) != rates.end(); };
  if (format == AudioFormat::Opus && !among(kOpusRates))
    return "Opus takes only 8000, 12000, 16000, 24000 or 48000 Hz, not " + std::to_string(sampleRate);
  if (format == AudioFormat::Mp3 && !among(kMp3Rates))
    return "MP3 takes only 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100 or 48000 Hz, not " +
           std::to_string(sampleRate);
  return {};
}

AudioFileWriter::AudioFileWriter() = default;
AudioFileWriter::~AudioFileWriter() { close(); }

void AudioFileWriter::close() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  opus_.reset();
  output_.reset();
  fd_.close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool AudioFileWriter::fail(std::string what) {
  error_ = std::move(what);
  return false;
}

// A write the output refused, in the system's words; everything is closed and removed.
bool AudioFileWriter::failWriting() {
  const std::string why = std::strerror(output_->error());
  close();
  return fail(why);
}

// A descriptor on a new temporary file beside `target`, with the mode (and owner) the file
// will keep; -1 with error() set.
int AudioFileWriter::openTemporary(const std::string& target) {
  struct stat existing;
  const bool replaces = ::stat(target.c_str(), &existing) == 0;
  // Refused where a shell's redirection would be: a file the user may not write.
  if (replaces && ::access(target.c_str(), W_OK) != 0) return fail(std::strerror(errno)), -1;
  // What writers of ours that were killed left here would otherwise stay for good.
  text::removeStaleTemporaries(target, true);
  const text::Temporary temporary = text::createTemporary(target, true);
  if (temporary.fd < 0) return fail(std::strerror(temporary.error)), -1;
  temporary_ = temporary.path.string();
  target_ = target;
  fd_ = Descriptor::owned(temporary.fd);
  // The file keeps its mode, and its owner where we may give it (as root).
  const bool owned = !replaces || ::geteuid() != 0 || ::fchown(fd_.get(), existing.st_uid, existing.st_gid) == 0;
  if (!owned || ::fchmod(fd_.get(), replaces ? existing.st_mode & 07777 : text::newFileMode()) != 0) {
    const int e = errno;
    close();
    return fail(std::strerror(e)), -1;
  }
  return fd_.get();
}

namespace {

// The library writes, seeks and reads only through the checked output. A failed write is kept
// there and told after the library's call, not to the library: its Vorbis encoder leaks its
// state when a write fails.
CheckedOutput& outputOf(void* user) { return *static_cast<CheckedOutput*>(user); }
SF_VIRTUAL_IO checkedIo = {
    .get_filelen = [](void* user) -> sf_count_t { return outputOf(user).length(); },
    .seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t { return outputOf(user).seek(offset, whence); },
    .read = [](void* bytes, sf_count_t count, void* user) -> sf_count_t {
      return outputOf(user).read(bytes, static_cast<size_t>(count));
    },
    .write = [](const void* bytes, sf_count_t count, void* user) -> sf_count_t {
      outputOf(user).write(bytes, static_cast<size_t>(count));
      return count;
    },
    .tell = [](void* user) -> sf_count_t { return outputOf(user).tell(); },
};

}  // namespace

bool AudioFileWriter::start(AudioFormat format, int sampleRate, bool seekable) {
  output_ = std::make_unique<CheckedOutput>(fd_.get(), seekable);
  if (format == AudioFormat::Wav && !seekable) {
    const std::string header = streamedWavHeader(sampleRate);
    if (!output_->write(header.data(), header.size())) return failWriting();
  }
  if (format == AudioFormat::Opus) {
    opus_ = std::make_unique<OggOpusStream>();
    if (opus_->open(*output_, sampleRate)) return true;
    const std::string why = opus_->error();
    close();
    return fail(why);
  }
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = libraryFormat(format, seekable);
  file_ = sf_open_virtual(&checkedIo, SFM_WRITE, &info, output_.get());
  if (!file_) {
    if (output_->error()) return failWriting();
    const std::string why = sf_strerror(nullptr);
    close();
    return fail(why);
  }
  if (format == AudioFormat::Wav && seekable) sf_command(file_, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  if (format == AudioFormat::Mp3) {
    int mode = SF_BITRATE_MODE_VARIABLE;
    sf_command(file_, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
  }
  if (format == AudioFormat::Vorbis || format == AudioFormat::Mp3) {
    double level = kLossyCompression;
    sf_command(file_, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
  }
  // The header the library wrote at the start.
  return !output_->error() || failWriting();
}

bool AudioFileWriter::open(const std::string& path, int sampleRate) {
  if (isOpen()) return fail("already open");
  samples_ = 0;
  std::optional<AudioFormat> format = formatOfName(path);
  // Every link on the way is checked; the kernel follows them again to a pipe or a device, as
  // only it can through /proc/self/fd.
  text::LinkTarget target{path, {}};
  if (path != "-") target = text::followLinks(path);
  if (!target.problem.empty()) return fail(target.problem);
  struct stat st;
  bool seekable = false;
  if (path == "-" || (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
    // Standard output, a pipe, a device, a directory: written as it is or refused, never replaced.
    if (path != "-" && S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    if (!format) format = AudioFormat::Wav;
    if (const std::string problem = rateProblem(*format, sampleRate); !problem.empty()) return fail(problem);
    fd_ = path == "-" ? Descriptor::borrowed(STDOUT_FILENO) : Descriptor::owned(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd_.valid()) return fail(std::strerror(errno));
    seekable = ::lseek(fd_.get(), 0, SEEK_CUR) == 0 && ::fstat(fd_.get(), &st) == 0 && S_ISREG(st.st_mode);
  } else {
    if (!format) return fail("the name does not say the kind of file; end it in " + knownExtensions());
    if (const std::string problem = rateProblem(*format, sampleRate); !problem.empty()) return fail(problem);
    if (openTemporary(target.path.string()) < 0) return false;
    seekable = true;
  }
  return start(*format, sampleRate, seekable);
}

bool AudioFileWriter::write(const int16_t* samples, size_t count) {
  if (!isOpen()) return fail("not open");
  if (opus_) {
    if (!opus_->write(samples, count)) return fail(opus_->error());
    samples_ += count;
    return true;
  }
  const sf_count_t written = sf_write_short(file_, samples, static_cast<sf_count_t>(count));
  samples_ += static_cast<uint64_t>(std::max<sf_count_t>(written, 0));
  // An encoder may take every sample while its writes fail: the output tells.
  if (output_->error()) return fail(std::strerror(output_->error()));
  if (written != static_cast<sf_count_t>(count)) return fail(sf_strerror(file_));
  return true;
}

bool AudioFileWriter::finish() {
  if (!isOpen()) return fail("not open");
  std::string why;
  if (opus_) {
    if (!opus_->finish()) why = opus_->error();
    opus_.reset();
  } else {
    if (sf_error(file_)) why = sf_strerror(file_);
    // Closing writes the last pages and sizes.
    const int closed = sf_close(file_);
    file_ = nullptr;
    if (closed != 0 && why.empty()) why = sf_error_number(closed);
  }
  // The output's own account comes first: it names the system's reason.
  if (const std::string settled = output_->settle(); !settled.empty()) why = settled;
  if (const int closeError = fd_.close(); closeError != 0 && why.empty()) why = std::strerror(closeError);
  if (why.empty() && !temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) why = std::strerror(errno);
    else temporary_.clear();
  }
  close();
  return why.empty() ? true : fail(why);
}

}  // namespace tambril::audiofile
