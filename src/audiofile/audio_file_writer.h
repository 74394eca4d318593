#pragma once
// An audio file of 16-bit mono PCM, written as the samples arrive (memory stays flat): WAV, FLAC,
// Ogg Vorbis, Ogg Opus or MP3, chosen by the name's extension in any letter case.
//
// A regular file (or a new one) is written to a temporary file in its directory and renamed
// into place by finish(), so a failed write leaves the old file as it was and nothing else is
// ever removed but the temporaries that killed writers of ours left beside it; through a
// symbolic link of the user's own or root's, the file it names is replaced (keeping its mode,
// and its owner when run as root); a link of another user's, a link loop and a file the user
// may not write are refused. Standard output ("-"), a pipe or a device is written as it is, as
// WAV when its name has no known extension. Every write the encoders make is checked, and the
// finished file must hold every byte written. A WAV file that passes 4 GB becomes RF64; a
// smaller one stays plain WAV.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "audiofile/descriptor.h"

struct sf_private_tag;  // the library's file, kept out of the includers

namespace tambril::audiofile {

class CheckedOutput;
class OggOpusStream;

enum class AudioFormat { Wav, Flac, Vorbis, Opus, Mp3 };

struct FormatName {
  AudioFormat format;
  std::string_view extension;  // lower case, without the dot
  std::string_view description;
};

// Every format with the extension that chooses it, the first of each format its usual one.
std::span<const FormatName> formatNames();
// The format the name's extension asks for; nullopt for a name without a known one.
std::optional<AudioFormat> formatOfName(std::string_view path);
// Why the format cannot be written at the rate, "" when it can.
std::string rateProblem(AudioFormat format, int sampleRate);

class AudioFileWriter {
 public:
  AudioFileWriter();
  AudioFileWriter(const AudioFileWriter&) = delete;
  AudioFileWriter& operator=(const AudioFileWriter&) = delete;
  // Without finish(): closes, and removes the temporary file, nothing else.
  ~AudioFileWriter();

  // False (with error() set) when the output cannot be written; nothing is left behind then.
  bool open(const std::string& path, int sampleRate);
  // False when the output cannot take the samples.
  bool write(const int16_t* samples, size_t count);
  // Completes the file, closes it and puts it in place.
  bool finish();

  uint64_t samplesWritten() const { return samples_; }
  // The temporary file being written, "" when there is none: what a signal handler removes.
  const std::string& temporaryPath() const { return temporary_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string what);
  bool failWriting();
  int openTemporary(const std::string& target);
  bool start(AudioFormat format, int sampleRate, bool seekable);
  void close();

  Descriptor fd_;  // standard output is borrowed, not ours to close
  std::unique_ptr<CheckedOutput> output_;
  sf_private_tag* file_ = nullptr;
  std::unique_ptr<OggOpusStream> opus_;  // Opus is encoded here, not by the library
  bool isOpen() const { return file_ || opus_; }
  std::string temporary_, target_;  // a temporary file of ours, renamed onto target_
  uint64_t samples_ = 0;
  std::string error_;
};

}  // namespace tambril::audiofile
