// tambril-render: writes what a run would play for a text to an audio file.

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "audiofile/audio_file_writer.h"
#include "morse/offline_render.h"
#include "render/render_arguments.h"
#include "text/encoding_detector.h"
#include "text/file_bytes.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/to_sjis.h"

namespace {

namespace text = tambril::text;
using tambril::render::Arguments;
using tambril::render::Error;

// The temporary file being written, for the handler of a signal that ends the program: an
// interrupted render leaves nothing behind.
std::atomic<const char*> pendingTemporary{nullptr};

extern "C" void removeTemporaryAndEnd(int signal) {
  if (const char* path = pendingTemporary.load()) ::unlink(path);
  ::_exit(128 + signal);
}

// Keeps pendingTemporary on the writer's temporary file while it exists.
struct TemporaryWatch {
  explicit TemporaryWatch(const std::string& path) { pendingTemporary = path.empty() ? nullptr : path.c_str(); }
  ~TemporaryWatch() { pendingTemporary = nullptr; }
};

// Where the text comes from, handed out in pieces as often as it is asked for: TEXT, a regular
// file (read again each time), or another kind of file (read once into memory, within a limit).
class TextSource {
 public:
  explicit TextSource(const Arguments& a) {
    if (a.text) {
      memory_ = *a.text;
      return;
    }
    path_ = *a.file;
    std::error_code error;
    if (std::filesystem::is_regular_file(path_, error)) return;
    if (std::filesystem::is_directory(path_, error)) throw Error{"cannot read " + path_ + ": " + std::strerror(EISDIR)};
    inMemory_ = true;
    check(text::readPieces(path_, [&](std::string_view piece) {
      if (memory_.size() + piece.size() > kMaxInMemory)
        throw Error{"cannot read " + path_ + ": more than 64 MB from a pipe or device; save it to a file"};
      memory_ += piece;
    }));
  }

  void forEachPiece(const std::function<void(std::string_view)>& piece) const {
    if (path_.empty() || inMemory_) return piece(memory_);
    check(text::readPieces(path_, piece));
  }

 private:
  static constexpr size_t kMaxInMemory = 64 * 1024 * 1024;
  void check(int error) const {
    if (error) throw Error{"cannot read " + path_ + ": " + std::strerror(error)};
  }

  std::string path_, memory_;
  bool inMemory_ = false;
};

std::string refusal(text::FileEncoding encoding) {
  using text::FileEncoding;
  switch (encoding) {
    case FileEncoding::Utf16: return "it is UTF-16; save it as UTF-8 or Shift-JIS";
    case FileEncoding::Utf32: return "it is UTF-32; save it as UTF-8 or Shift-JIS";
    case FileEncoding::Binary: return "it is not a text file";
    case FileEncoding::Mixed: return "it mixes UTF-8 and Shift-JIS lines";
    case FileEncoding::Unknown:
    case FileEncoding::ShiftJis:
    case FileEncoding::Utf8: break;
  }
  return "it is neither UTF-8 nor Shift-JIS";
}

text::FileEncoding encodingOf(const Arguments& a, const TextSource& source) {
  if (a.text) {
    if (!text::isValidUtf8(*a.text)) throw Error{"the text is not valid UTF-8"};
    return text::FileEncoding::Utf8;
  }
  text::EncodingDetector detector;
  source.forEachPiece([&](std::string_view piece) { detector.feed(piece); });
  const text::FileEncoding encoding = detector.result();
  if (!text::readable(encoding)) throw Error{"cannot read " + *a.file + ": " + refusal(encoding)};
  return encoding;
}

// The practice text in pieces: converted to Shift-JIS as the trainer converts a sentence file,
// each line break a blank, none after the last line.
void forEachPracticePiece(const TextSource& source, text::FileEncoding encoding,
                          const std::function<void(std::string_view)>& out) {
  struct Joiner : text::LineSplitter::Sink {
    const std::function<void(std::string_view)>& out;
    size_t breaks = 0;
    explicit Joiner(const std::function<void(std::string_view)>& o) : out(o) {}
    void text(std::string_view bytes) override {
      if (breaks) out(std::string(breaks, ' '));
      breaks = 0;
      out(bytes);
    }
    void lineEnd() override { ++breaks; }
  } joiner(out);
  text::SjisConverter converter(encoding, text::TextUse::Sounded);
  text::LineSplitter lines(joiner);
  std::string sjis;
  source.forEachPiece([&](std::string_view piece) {
    sjis.clear();
    converter.convert(piece, sjis);
    lines.feed(sjis);
  });
  sjis.clear();
  converter.finish(sjis);
  lines.feed(sjis);
  lines.finish();
}

void render(const Arguments& a) {
  const TextSource source(a);
  const text::FileEncoding encoding = encodingOf(a, source);

  tambril::audiofile::AudioFileWriter out;
  if (!out.open(a.output, a.settings.sampleRate)) throw Error{"cannot write " + a.output + ": " + out.error()};
  const TemporaryWatch watch(out.temporaryPath());
  tambril::morse::TextRenderer renderer(
      a.settings, [&](const int16_t* samples, size_t count) { return out.write(samples, count); },
      tambril::morse::Random(a.settings.band.seed));
  // A failed output keeps what was there: the writer removes only its own temporary file.
  const Error failed{"cannot write " + a.output + ": "};
  forEachPracticePiece(source, encoding, [&](std::string_view piece) {
    if (!renderer.play(piece)) throw Error{failed.message + out.error()};
  });
  if (!renderer.finish() || !out.finish()) throw Error{failed.message + out.error()};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::optional<Arguments> arguments = tambril::render::parseArguments(argc, argv);
    if (!arguments || arguments->version) {
      const char* shown = arguments ? tambril::render::kVersionText : tambril::render::kUsage;
      const bool written = std::fputs(shown, stdout) >= 0 && std::fflush(stdout) == 0;
      return written ? 0 : 2;
    }
    // A closed pipe or a file size limit is a write error to report, not a signal that ends the
    // program unheard with its temporary file left behind.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int ending : {SIGINT, SIGTERM, SIGHUP}) std::signal(ending, removeTemporaryAndEnd);
    render(*arguments);
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "tambril-render: %s\n", e.message.c_str());
    return 2;
  }
}
