#include "render/render_arguments.h"

#include <charconv>
#include <string_view>

namespace tambril::render {

const char* const kUsage =
    "usage: tambril-render [--tempo N] [--tone N] [--language 1|2] [--signals] [--rate HZ]\n"
    "                      -o OUT.wav|.flac|.ogg|.opus|.mp3 (TEXT | -f FILE)\n"
    "\n"
    "Writes the Morse sound of TEXT (UTF-8) or of the text in FILE to a mono audio file, exactly\n"
    "as the trainer plays it: WAV (16-bit; RF64 beyond 4 GB), FLAC, Ogg Vorbis (.ogg, .oga),\n"
    "Opus or MP3, as the extension of OUT says in any letter case. The text is read, rendered\n"
    "and written as it goes, whatever its length. Opus takes 8000, 12000, 16000, 24000 or\n"
    "48000 Hz; MP3 the rates of MPEG layer III (8000..48000).\n"
    "\n"
    "  --tempo N       speed: one element unit is 12/N seconds (1..1000, default 140)\n"
    "  --tone N        note value of the tone: 110 * 2^((N-1)/12) Hz (1..120, default 33)\n"
    "  --language 1|2  1 European code, 2 Japanese code (default 1)\n"
    "  --signals       frame the text with the start and end signals of a reception run\n"
    "  --rate HZ       sample rate (8000..192000, default 48000)\n"
    "  -o OUT          the file to write, replaced only when the whole sound is written;\n"
    "                  - is standard output; a pipe or a device is written as it is (WAV\n"
    "                  with a streamed header unless its name ends in another extension)\n"
    "  -f FILE         read the text from FILE, as the trainer reads a sentence file: UTF-8\n"
    "                  when clearly so (a byte-order mark, kana, kanji, full-width forms),\n"
    "                  else Shift-JIS; each line break plays as a blank\n"
    "  --help          show this help\n"
    "\n"
    "Katakana and hiragana, full or half width, play as half-width kana; a to z as capitals;\n"
    "other characters (kanji, ...) sound nothing.\n";

namespace {

// An argument as a message shows it: a control character in it could break the message's line.
std::string shown(std::string_view argument) {
  std::string out;
  for (const char c : argument) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return out;
}

int wholeNumber(std::string_view option, std::string_view value, int low, int high) {
  int v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || v < low || v > high)
    throw Error{std::string(option) + " must be a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not '" + shown(value) + "'"};
  return v;
}

}  // namespace

std::optional<Arguments> parseArguments(int argc, const char* const* argv) {
  Arguments a;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw Error{"option " + shown(arg) + " needs a value"};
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
      a.settings.language = wholeNumber(arg, value(), morse::kEuropean, morse::kJapanese);
    } else if (!optionsEnd && arg == "--rate") {
      a.settings.sampleRate = wholeNumber(arg, value(), 8000, 192000);
    } else if (!optionsEnd && arg == "--signals") {
      a.settings.signals = true;
    } else if (!optionsEnd && arg == "-o") {
      a.output = value();
    } else if (!optionsEnd && arg == "-f") {
      a.file = value();
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      throw Error{"unknown option " + shown(arg)};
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

}  // namespace tambril::render
