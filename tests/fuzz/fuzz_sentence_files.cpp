// Everything that reads a text file the user hands us: the encoding guess, the conversion to
// Shift-JIS, the line splitting, the sentence reader with its rules for both languages, the help
// document, the display conversion of every line, and the parameter file with the core's clamp
// of its values to what can sound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/parameters.h"
#include "formats/parameter_file.h"
#include "formats/sentence_file.h"
#include "fuzz_check.h"
#include "morse/synth.h"
#include "morse/timing.h"
#include "text/encoding_detector.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/to_sjis.h"

using namespace tambril;
using fuzz::require;

namespace {

// A text cut into pieces at `cut` and at every multiple of it.
template <class Feed>
void inPieces(std::string_view bytes, size_t cut, Feed&& feed) {
  for (size_t i = 0; i < bytes.size(); i += cut) feed(bytes.substr(i, cut));
}

struct Collect : text::LineSplitter::Sink {
  std::vector<std::string> lines{std::string()};
  size_t ends = 0;
  void text(std::string_view b) override { lines.back() += b; }
  void lineEnd() override {
    ++ends;
    lines.emplace_back();
  }
};

// Each stored sentence of one language: a line without its line end, non-empty, whose first byte
// names its language.
void checkEntries(const SentenceTable& t, int first, int count, bool japanese) {
  for (int i = first; i < first + count; ++i) {
    const std::string& e = t.entries[i];
    require(!e.empty());
    require(e.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    const auto lead = static_cast<unsigned char>(e[0]);
    require(japanese ? lead > 0xA0 : lead < 0xA0);
    require(text::isValidUtf8(text::utf8(e)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = size ? 1 + data[0] % 7 : 1;

  // The guess does not depend on how the file arrives.
  const text::FileEncoding whole = text::detectEncoding(bytes);
  text::EncodingDetector pieces;
  inPieces(bytes, cut, [&](std::string_view p) { pieces.feed(p); });
  require(pieces.result() == whole);

  if (auto sjis = text::toSjis(bytes, text::TextUse::Sounded)) {
    require(text::readable(whole));
    // A converted file splits the same whole or in pieces.
    const std::vector<std::string> lines = text::splitLines(*sjis);
    Collect collected;
    text::LineSplitter splitter(collected);
    inPieces(*sjis, cut, [&](std::string_view p) { splitter.feed(p); });
    splitter.finish();
    if (collected.lines.back().empty()) collected.lines.pop_back();
    require(collected.lines == lines);

    SentenceTable table;
    table.europeanCount = 10;
    table.japaneseCount = 10;
    appendSentences(table, *sjis);
    require(table.europeanCount >= 10 && table.europeanCount <= kMaxSentencesPerLanguage);
    require(table.japaneseCount >= 10 && table.japaneseCount <= kMaxSentencesPerLanguage);
    checkEntries(table, 11, table.europeanCount - 10, false);
    checkEntries(table, kJapaneseSentenceBase + 11, table.japaneseCount - 10, true);
    // The entry after the last Japanese sentence stays empty, when the table has one.
    const size_t after = static_cast<size_t>(kJapaneseSentenceBase + table.japaneseCount + 1);
    if (after < table.entries.size()) require(table.entries[after].empty());
  } else {
    require(!text::readable(whole));
  }
  if (auto document = text::toSjis(bytes, text::TextUse::Read))
    for (const std::string& line : text::splitLines(*document)) require(text::isValidUtf8(text::utf8(line)));

  const Parameters p = parseParameters(bytes);
  // What we write, we read back the same.
  require(parseParameters(formatParameters(p)) == p);
  // What is shown sounds: a speed and a tone in range, carried at the rate, and kept when clamped again.
  for (int rate : {8000, 48000}) {
    const Parameters playable = playableParameters(p, rate);
    require(playable.speedTempo >= 0 && playable.speedTempo <= morse::kFastestPlayableTempo);
    require(playable.toneNote >= 0 && playable.toneNote <= std::max<int>(p.toneNote, morse::kLowestToneNote));
    require(morse::noteFrequencyHz(playable.toneNote) <= morse::Synth(rate).maxToneHz() || playable.toneNote == 0);
    require(playableParameters(playable, rate) == playable);
  }
  return 0;
}
