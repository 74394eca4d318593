// libFuzzer target for everything that reads a file the user hands us: the encoding guess and
// conversion, the sentence reader, the help document lines and the parameter file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/state.h"
#include "text/lines.h"
#include "text/to_sjis.h"
#include "ui/parameter_file.h"
#include "ui/sentence_file.h"

using namespace tambril;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  State state;
  state.europeanSentenceCount = 10;
  state.japaneseSentenceCount = 10;
  if (auto sjis = text::toSjis(bytes, text::TextUse::Sounded)) {
    appendSentences(state, *sjis);
    // The counters stay inside the table, and every stored sentence is a non-empty line.
    if (state.europeanSentenceCount > 99 || state.japaneseSentenceCount > 99) std::abort();
    for (int i = 11; i <= state.europeanSentenceCount; ++i)
      if (state.sentenceTable[i].empty() || state.sentenceTable[i].find_first_of("\r\n") != std::string::npos)
        std::abort();
  }
  if (auto document = text::toSjis(bytes, text::TextUse::Read)) text::splitLines(*document);

  const Parameters p = parseParameters(bytes);
  // What we write, we read back the same.
  if (parseParameters(formatParameters(p)) != p) std::abort();
  return 0;
}
