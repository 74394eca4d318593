/*
 * Turns the command line into an Arguments value in one pass from left to right, and holds the
 * help and version texts. An option that needs a value takes the next argument, and the number
 * parsers accept it only if the whole string converts and lies in range; otherwise they throw an
 * Error whose message is ready to print. Rules that tie several options together are checked after
 * the loop, so those options may come in any order.
 */
#include "render/render_arguments.h"


#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "morse/timing.h"

namespace tambril::render {

// The ranges are typed out here, apart from the ones parseArguments checks, so a changed limit has
// to be changed in both places.
const char* const kUsage =
    "usage: tambril-render [--tempo N] [--effective-tempo N] [--tone N] [--language 1|2]\n"
    "                      [--signals] [--rate HZ] [--volume PCT] [--rise MS] [--snr DB]\n"
    "                      [--qsb DEPTH,RATE] [--qrm] [--qrn] [--seed N]\n"
    "                      [--ramp WPM,WORDS] [--random-tone group|run] [--tone-band LOW,HIGH]\n"
    "                      [--word-space UNITS]\n"
    "                      -o OUT.wav|.flac|.ogg|.opus|.mp3 (TEXT | -f FILE)\n"
    "\n"
    "Writes the Morse sound of TEXT (UTF-8) or of the text in FILE to a mono audio file, exactly\n"
    "as the trainer plays it: WAV (16-bit; RF64 beyond 4 GB), FLAC, Ogg Vorbis (.ogg, .oga),\n"
    "Opus or MP3, as the extension of OUT says in any letter case. The text is read, rendered\n"
    "and written as it goes, whatever its length. Opus takes 8000, 12000, 16000, 24000 or\n"
    "48000 Hz; MP3 the rates of MPEG layer III (8000..48000).\n"
    "With any band condition on, half a second of the band alone comes before and after\n"
    "the text.\n"
    "\n"
    "  --tempo N       speed: one element unit is 12/N seconds (1..1000, default 140)\n"
    "  --effective-tempo N\n"
    "                  overall speed (1..1000, not above --tempo): the characters keep --tempo\n"
    "                  and the gaps between them stretch by the PARIS rule (default off)\n"
    "  --tone N        note value of the tone: 110 * 2^((N-1)/12) Hz (1..120, default 33)\n"
    "  --language 1|2  1 European code, 2 Japanese code (default 1)\n"
    "  --signals       frame the text with the start and end signals of a reception run\n"
    "  --rate HZ       sample rate (8000..192000, default 48000)\n"
    "  --volume PCT    loudness of the tone in percent as the ear hears it (0..100, default 100)\n"
    "  --rise MS       length of each edge of the tone in milliseconds (2..10, default 5)\n"
    "  --snr DB        noise as through a receiver's CW filter, at this signal-to-noise ratio\n"
    "                  in the 500 Hz around the tone (-10..60)\n"
    "  --qsb DEPTH,RATE\n"
    "                  fading of the signal by DEPTH percent (0..100), RATE fades a second\n"
    "                  (0.01..5)\n"
    "  --qrm           a second station 300 Hz higher at 6 dB less, working its own contacts\n"
    "  --qrn           static crashes\n"
    "  --seed N        the band's random state (0..18446744073709551615, default 1): the same\n"
    "                  seed gives the same noise, fading, station and crashes, and the same\n"
    "                  random tones\n"
    "  --ramp WPM,WORDS\n"
    "                  raise the speed by WPM (1..10) every WORDS words (1..50), from --tempo\n"
    "  --random-tone group|run\n"
    "                  a tone drawn within --tone-band for each group (word) or once for the\n"
    "                  whole text, in place of --tone; the start signal keeps --tone\n"
    "  --tone-band LOW,HIGH\n"
    "                  the band of random tones in Hz (200..1500, default 500,900)\n"
    "  --word-space UNITS\n"
    "                  widen every word gap by UNITS element units (1..50); the characters and\n"
    "                  their gaps keep the speed\n"
    "  -o OUT          the file to write, replaced only when the whole sound is written;\n"
    "                  - is standard output; a pipe or a device is written as it is (WAV\n"
    "                  with a streamed header unless its name ends in another extension)\n"
    "  -f FILE         read the text from FILE, as the trainer reads a sentence file: UTF-8\n"
    "                  when clearly so (a byte-order mark, kana, kanji, full-width forms),\n"
    "                  else Shift-JIS; each line break plays as a blank\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "\n"
    "Katakana and hiragana, full or half width, play as half-width kana; a to z as capitals;\n"
    "other characters (kanji, ...) sound nothing.\n";

// TAMBRIL_VERSION has to expand to a string literal, since it is joined to its neighbours by
// literal concatenation.
const char* const kVersionText = "tambril-render " TAMBRIL_VERSION "\n";

namespace {

// An argument as a message shows it: a control character in it could break the message's line.
std::string shown(std::string_view argument) {
  std::string out;
  // Without the cast, the bytes of a UTF-8 character would be negative where char is signed,
  // compare below 0x20 and turn into '?'.
  for (const char c : argument) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return out;
}

// Both bounds are inclusive. from_chars skips no blanks, takes no plus sign and stops at the first
// character that doesn't fit, so "20wpm" yields 20 with `end` at the 'w' and is refused by the end
// test; a number too large for int is refused through `ec`.
int wholeNumber(std::string_view option, std::string_view value, int low, int high) {
  int v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || v < low || v > high)
    throw Error{std::string(option) + " must be a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not '" + shown(value) + "'"};
  return v;
}

// The fixed format leaves an exponent unread, so "1e1" stops at the 'e' and is refused. from_chars
// also accepts "nan", which would pass both range comparisons, hence the isfinite test. The
// decimal point is '.' in every locale, which keeps the comma free as the separator in fading.
double decimalNumber(std::string_view option, std::string_view value, double low, double high) {
  double v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v, std::chars_format::fixed);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v < low ||
      v > high) {
    char range[64];
    // %g keeps the limits short, "0.01 to 5", where std::to_string would print 0.010000.
    std::snprintf(range, sizeof range, "%g to %g", low, high);
    throw Error{std::string(option) + " must be a number from " + range + ", not '" + shown(value) + "'"};
  }
  return v;
}

// The whole range of uint64_t is allowed, so overflow reported in `ec` is the only upper limit. A
// minus sign is refused, not wrapped round, because from_chars takes none for an unsigned type.
uint64_t seedNumber(std::string_view option, std::string_view value) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size())
    throw Error{std::string(option) + " must be a whole number from 0 to 18446744073709551615, not '" +
                shown(value) + "'"};
  return v;
}

// DEPTH,RATE
morse::BandSettings::Fading fading(std::string_view option, std::string_view value) {
  // Splits at the first comma, so "50,0.2" gives 50 and 0.2; a second comma stays in the RATE part
  // and fails there. The part's name is added to the option, so the message reads "--qsb RATE must
  // be ...".
  const size_t comma = value.find(',');
  if (comma == std::string_view::npos)
    throw Error{std::string(option) + " must be DEPTH,RATE (percent, fades a second), not '" + shown(value) + "'"};
  return {decimalNumber(std::string(option) + " DEPTH", value.substr(0, comma), 0, 100),
          decimalNumber(std::string(option) + " RATE", value.substr(comma + 1), 0.01, 5)};
}

// A,B: two whole numbers within their ranges.
std::pair<int, int> numberPair(std::string_view option, std::string_view value, const char* form,
                               std::pair<int, int> firstRange, std::pair<int, int> secondRange) {
  // `form` serves only the message for a missing comma. When one half is bad, wholeNumber names
  // the option and that half's own range.
  const size_t comma = value.find(',');
  if (comma == std::string_view::npos)
    throw Error{std::string(option) + " must be " + form + ", not '" + shown(value) + "'"};
  return {wholeNumber(option, value.substr(0, comma), firstRange.first, firstRange.second),
          wholeNumber(option, value.substr(comma + 1), secondRange.first, secondRange.second)};
}

}  // namespace

std::optional<Arguments> parseArguments(int argc, const char* const* argv) {
  Arguments a;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves `i` on to the value, so the loop doesn't read it again as an argument; call it just
    // once per option. The value is taken whatever it looks like, which lets "--snr -5" work.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw Error{"option " + shown(arg) + " needs a value"};
      return argv[++i];
    };
    // Arguments before this one have already been checked: "--tempo x --help" throws, while
    // "--help --tempo x" shows the help.
    if (!optionsEnd && arg == "--help") return std::nullopt;
    if (!optionsEnd && arg == "--version") {
      // Returns without the checks below, so output and text may be unset; the caller has to test
      // `version` before it renders.
      a.version = true;
      return a;
    }
    // After "--" each argument is TEXT, so a text that starts with '-' can be given.
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && arg == "--tempo") {
      a.settings.tempo = wholeNumber(arg, value(), 1, morse::kFastestPlayableTempo);
    } else if (!optionsEnd && arg == "--effective-tempo") {
      a.settings.effectiveTempo = wholeNumber(arg, value(), 1, morse::kFastestPlayableTempo);
    } else if (!optionsEnd && arg == "--volume") {
      // Dividing by 100.0 keeps the fraction: 50 becomes a loudness of 0.5, which is then
      // converted to an amplitude.
      a.settings.tone.volume = morse::amplitudeForLoudness(wholeNumber(arg, value(), 0, 100) / 100.0);
    } else if (!optionsEnd && arg == "--rise") {
      // Milliseconds to seconds: 5 becomes 0.005.
      a.settings.tone.riseSeconds = decimalNumber(arg, value(), 2, 10) / 1000;
    } else if (!optionsEnd && arg == "--snr") {
      a.settings.band.snrDb = decimalNumber(arg, value(), -10, 60);
    } else if (!optionsEnd && arg == "--qsb") {
      a.settings.band.fading = fading(arg, value());
    } else if (!optionsEnd && arg == "--qrm") {
      a.settings.band.secondStation = morse::BandSettings::SecondStation{};
    } else if (!optionsEnd && arg == "--qrn") {
      a.settings.band.staticCrashes = true;
    } else if (!optionsEnd && arg == "--seed") {
      a.settings.band.seed = seedNumber(arg, value());
    } else if (!optionsEnd && arg == "--ramp") {
      // The pair is assigned in order: "2,10" sets a step of 2 WPM and an interval of 10 words.
      std::tie(a.settings.sound.rampStepWpm, a.settings.sound.rampEveryWords) =
          numberPair(arg, value(), "WPM,WORDS", {1, 10}, {1, 50});
    } else if (!optionsEnd && arg == "--random-tone") {
      // Kept in a variable because a second call of value() would consume another argument.
      const std::string_view kind = value();
      if (kind != "group" && kind != "run") throw Error{"--random-tone must be group or run, not '" + shown(kind) + "'"};
      a.settings.sound.randomTone =
          kind == "group" ? morse::SoundOptions::RandomTone::PerGroup : morse::SoundOptions::RandomTone::PerRun;
    } else if (!optionsEnd && arg == "--tone-band") {
      // Sets only the limits; randomTone changes through --random-tone alone.
      std::tie(a.settings.sound.toneLowHz, a.settings.sound.toneHighHz) =
          numberPair(arg, value(), "LOW,HIGH (Hz)", {200, 1500}, {200, 1500});
    } else if (!optionsEnd && arg == "--word-space") {
      a.settings.sound.extraWordUnits = wholeNumber(arg, value(), 1, 50);
    } else if (!optionsEnd && arg == "--tone") {
      a.settings.toneNote = wholeNumber(arg, value(), 1, 120);
    } else if (!optionsEnd && arg == "--language") {
      // The range is checked before the cast, so a number outside kEuropean to kJapanese never
      // becomes a Language.
      a.settings.language = static_cast<morse::Language>(wholeNumber(arg, value(), morse::kEuropean, morse::kJapanese));
    } else if (!optionsEnd && arg == "--rate") {
      // The output format isn't considered here: 44100 passes even with an .opus name.
      a.settings.sampleRate = wholeNumber(arg, value(), 8000, 192000);
    } else if (!optionsEnd && arg == "--signals") {
      a.settings.signals = true;
    } else if (!optionsEnd && arg == "-o") {
      // An empty string means that no output was given, so -o "" ends at the "no output file"
      // check below.
      if (!a.output.empty()) throw Error{"only one -o OUT may be given"};
      a.output = value();
    } else if (!optionsEnd && arg == "-f") {
      if (a.file) throw Error{"only one -f FILE may be given"};
      a.file = value();
    } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to get here and is taken as TEXT.
      throw Error{"unknown option " + shown(arg)};
    } else {
      // An unquoted CQ DX arrives as two arguments, and the second one ends here. An empty TEXT
      // counts as given, since the optional then holds a value.
      if (a.text) throw Error{"only one TEXT may be given (quote a text with blanks)"};
      a.text = arg;
    }
  }
  // Compared only now because --tempo may follow --effective-tempo. Equal values pass. The default
  // effectiveTempo has to stay at or below any tempo accepted, or --tempo alone could fail here.
  if (a.settings.effectiveTempo > a.settings.tempo)
    throw Error{"--effective-tempo " + std::to_string(a.settings.effectiveTempo) + " is above --tempo " +
                std::to_string(a.settings.tempo) + ": the gaps can only stretch"};
  if (a.output.empty()) throw Error{"no output file: give -o OUT.wav"};
  if (a.text && a.file) throw Error{"give either TEXT or -f FILE, not both"};
  // From here on exactly one of text and file is set; TextSource relies on it when it dereferences
  // `file` after finding no `text`.
  if (!a.text && !a.file) throw Error{"no text: give TEXT or -f FILE"};
  return a;
}

}  // namespace tambril::render
