// The printed listing of a sentence table holding any lines a file can give: every entry's bytes
// come back in order, no line is longer than its room, and no double-byte character is cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/print_listing.h"
#include "fuzz_check.h"
#include "text/lines.h"
#include "text/sjis.h"

using namespace tambril;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::array<std::string, kSentenceTableSize> table{};
  std::string all;
  int entry = 0;
  for (const std::string& line : text::splitLines(bytes)) {
    if (entry >= kSentenceTableSize) break;
    table[entry++] = line;
    all += line;
  }
  const std::vector<std::string> lines = printListing(table, {2026, 12, 23, 9, 5, 7});
  require(lines.size() >= 2 && lines[0] == "DADORA.DAT 26/12/23 09:05:07");

  std::string printed;
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    // " 12:" or "   " before the text.
    const size_t colon = line.find(':');
    const bool first = line.compare(0, 3, "   ") != 0;
    const size_t textStart = first ? colon + 1 : 3;
    require(!first || colon != std::string::npos);
    require(line.size() - textStart <= (first ? kListingFirstLineBytes : kListingLineBytes));
    const std::string_view body = std::string_view(line).substr(textStart);
    // A line never ends on the lead byte of a character that goes on in the next.
    for (size_t k = 0; k < body.size(); ++k)
      if (text::isSjisLeadByte(body[k]) && k + 1 < body.size()) ++k;
    printed += body;
    require(text::isValidUtf8(text::utf8(line)));
  }
  require(printed == all);
  return 0;
}
