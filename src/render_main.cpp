// tambril-render: writes what a run would play for a text to a WAV file.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "morse/offline_render.h"
#include "morse/wav_writer.h"
#include "text/kana.h"
#include "text/sjis.h"

namespace {

using tambril::morse::RenderSettings;

constexpr const char* kUsage =
    "usage: tambril-render [--tempo N] [--tone N] [--language 1|2] [--signals] [--rate HZ]\n"
    "                      -o OUT.wav (TEXT | -f FILE)\n"
    "\n"
    "Writes the Morse sound of TEXT (UTF-8) or of the text in FILE to a 16-bit mono WAV file,\n"
    "exactly as the trainer plays it.\n"
    "\n"
    "  --tempo N       speed: one element unit is 12/N seconds (1..1000, default 140)\n"
    "  --tone N        note value of the tone: 110 * 2^((N-1)/12) Hz (1..120, default 33)\n"
    "  --language 1|2  1 European code, 2 Japanese code (default 1)\n"
    "  --signals       frame the text with the start and end signals of a reception run\n"
    "  --rate HZ       sample rate (8000..192000, default 48000)\n"
    "  -o OUT.wav      the file to write\n"
    "  -f FILE         read the text from FILE: Shift-JIS, or UTF-8 when it is valid UTF-8\n"
    "                  with non-ASCII characters; each line break plays as a blank\n"
    "  --help          show this help\n"
    "\n"
    "Katakana and hiragana, full or half width, play as half-width kana; a to z as capitals.\n";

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

// UTF-8 to the Shift-JIS practice text: kana and full-width forms become their half-width bytes,
// everything else its Shift-JIS form.
std::string sjisFromUtf8(std::string_view utf8) {
  if (!tambril::text::isValidUtf8(utf8)) throw Error{"the text is not valid UTF-8"};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t from = i;
    const char32_t c = tambril::text::nextCodePoint(utf8, i);
    if (auto half = tambril::text::halfWidthBytes(c)) {
      out += *half;
    } else if (auto full = tambril::text::utf8ToSjis(utf8.substr(from, i - from))) {
      out += *full;
    } else {
      throw Error{"'" + std::string(utf8.substr(from, i - from)) + "' has no Shift-JIS form"};
    }
  }
  return out;
}

// Line breaks (CR LF, LF, CR) play as one blank each; those at the end play as nothing.
std::string joinLines(std::string_view sjis) {
  while (!sjis.empty() && (sjis.back() == '\n' || sjis.back() == '\r')) sjis.remove_suffix(1);
  std::string out;
  for (size_t i = 0; i < sjis.size(); ++i) {
    if (sjis[i] == '\r' && i + 1 < sjis.size() && sjis[i + 1] == '\n') continue;
    out += (sjis[i] == '\r' || sjis[i] == '\n') ? ' ' : sjis[i];
  }
  return out;
}

std::string readFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw Error{"cannot read " + path + ": " + std::strerror(errno)};
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f);
  const int error = errno;
  std::fclose(f);
  if (failed) throw Error{"cannot read " + path + ": " + std::strerror(error)};
  return bytes;
}

std::string practiceText(const Arguments& a) {
  if (a.text) return joinLines(sjisFromUtf8(*a.text));
  const std::string bytes = readFile(*a.file);
  const bool utf8 = !tambril::text::isAscii(bytes) && tambril::text::isValidUtf8(bytes);
  return joinLines(utf8 ? sjisFromUtf8(bytes) : bytes);
}

void write(const Arguments& a, const std::string& text) {
  using tambril::morse::WavWriter;
  // Refused before anything is written; one second covers the lead-in.
  const double samples = (tambril::morse::notesSeconds(text, a.settings) + 1) * a.settings.sampleRate;
  if (samples * 2 > static_cast<double>(WavWriter::kMaxDataBytes))
    throw Error{"the sound of this text is too long for a WAV file"};
  WavWriter wav;
  if (!wav.open(a.output, a.settings.sampleRate))
    throw Error{"cannot write " + a.output + ": " + wav.error()};
  const bool rendered = tambril::morse::renderText(
      text, a.settings, [&](const int16_t* samples, size_t count) { return wav.write(samples, count); });
  if (!rendered || !wav.finish()) {
    std::remove(a.output.c_str());  // no half-written file left behind
    throw Error{"cannot write " + a.output + ": " + wav.error()};
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    write(*arguments, practiceText(*arguments));
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "tambril-render: %s\n", e.message.c_str());
    return 2;
  }
}
