// tambril-render: writes what a run would play for a text to a WAV file.

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "morse/offline_render.h"
#include "morse/wav_writer.h"
#include "text/encoding_detector.h"
#include "text/file_bytes.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/to_sjis.h"

namespace {

namespace text = tambril::text;
using tambril::morse::RenderSettings;

constexpr const char* kUsage =
    "usage: tambril-render [--tempo N] [--tone N] [--language 1|2] [--signals] [--rate HZ]\n"
    "                      -o OUT.wav (TEXT | -f FILE)\n"
    "\n"
    "Writes the Morse sound of TEXT (UTF-8) or of the text in FILE to a 16-bit mono WAV file,\n"
    "exactly as the trainer plays it. The text is read and rendered as it goes: its length is\n"
    "limited only by the 4 GB of a WAV file.\n"
    "\n"
    "  --tempo N       speed: one element unit is 12/N seconds (1..1000, default 140)\n"
    "  --tone N        note value of the tone: 110 * 2^((N-1)/12) Hz (1..120, default 33)\n"
    "  --language 1|2  1 European code, 2 Japanese code (default 1)\n"
    "  --signals       frame the text with the start and end signals of a reception run\n"
    "  --rate HZ       sample rate (8000..192000, default 48000)\n"
    "  -o OUT.wav      the file to write, replaced only when the whole sound is written;\n"
    "                  - is standard output (a pipe or a device gets a streamed header)\n"
    "  -f FILE         read the text from FILE, as the trainer reads a sentence file: UTF-8\n"
    "                  when clearly so (a byte-order mark, kana, kanji, full-width forms),\n"
    "                  else Shift-JIS; each line break plays as a blank\n"
    "  --help          show this help\n"
    "\n"
    "Katakana and hiragana, full or half width, play as half-width kana; a to z as capitals;\n"
    "other characters (kanji, ...) sound nothing.\n";

// What ends the program with status 2: a bad argument, an unreadable text, an unwritable file.
struct Error {
  std::string message;
};

struct Arguments {
  RenderSettings settings;
  std::string output;
  std::optional<std::string> text, file;
};

int wholeNumber(std::string_view option, std::string_view value, int low, int high) {
  int v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || v < low || v > high)
    throw Error{std::string(option) + " must be a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not '" + std::string(value) + "'"};
  return v;
}

// nullopt when --help was asked for.
std::optional<Arguments> parse(int argc, char** argv) {
  Arguments a;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw Error{"option " + std::string(arg) + " needs a value"};
      return argv[++i];
    };
    if (!optionsEnd && arg == "--help") return std::nullopt;
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && arg == "--tempo") {
      a.settings.tempo = wholeNumber(arg, value(), 1, 1000);
    } else if (!optionsEnd && arg == "--tone") {
      a.settings.toneNote = wholeNumber(arg, value(), 1, 120);
    } else if (!optionsEnd && arg == "--language") {
      a.settings.language = wholeNumber(arg, value(), 1, 2);
    } else if (!optionsEnd && arg == "--rate") {
      a.settings.sampleRate = wholeNumber(arg, value(), 8000, 192000);
    } else if (!optionsEnd && arg == "--signals") {
      a.settings.signals = true;
    } else if (!optionsEnd && arg == "-o") {
      a.output = value();
    } else if (!optionsEnd && arg == "-f") {
      a.file = value();
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      throw Error{"unknown option " + std::string(arg)};
    } else {
      if (a.text) throw Error{"only one TEXT may be given (quote a text with blanks)"};
      a.text = arg;
    }
  }
  if (a.output.empty()) throw Error{"no output file: give -o OUT.wav"};
  if (a.text && a.file) throw Error{"give either TEXT or -f FILE, not both"};
  if (!a.text && !a.file) throw Error{"no text: give TEXT or -f FILE"};
  return a;
}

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
  using tambril::morse::WavWriter;
  const TextSource source(a);
  const text::FileEncoding encoding = encodingOf(a, source);

  // Refused before anything is written; one second covers the lead-in.
  tambril::morse::NotesLength length(a.settings);
  forEachPracticePiece(source, encoding, [&](std::string_view piece) { length.add(piece); });
  const double samples = (length.finish() + 1) * a.settings.sampleRate;
  if (samples * 2 > static_cast<double>(WavWriter::kMaxDataBytes))
    throw Error{"the sound of this text is too long for a WAV file"};

  WavWriter wav;
  if (!wav.open(a.output, a.settings.sampleRate)) throw Error{"cannot write " + a.output + ": " + wav.error()};
  tambril::morse::TextRenderer renderer(
      a.settings, [&](const int16_t* samples, size_t count) { return wav.write(samples, count); });
  // A failed output keeps what was there: the writer removes only its own temporary file.
  const Error failed{"cannot write " + a.output + ": "};
  forEachPracticePiece(source, encoding, [&](std::string_view piece) {
    if (!renderer.play(piece)) throw Error{failed.message + wav.error()};
  });
  if (!renderer.finish() || !wav.finish()) throw Error{failed.message + wav.error()};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // A closed pipe or a file size limit is a write error to report, not a signal that ends the
    // program unheard with its temporary file left behind.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    render(*arguments);
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "tambril-render: %s\n", e.message.c_str());
    return 2;
  }
}
