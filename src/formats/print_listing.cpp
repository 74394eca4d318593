/*
 * Turns the sentence table into printable lines: a heading with the time, an empty line, then the
 * filled entries in table order, each wrapped by byte count. Nothing is kept between calls.
 */
#include "formats/print_listing.h"

#include <cstdio>

#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

std::string header(const DateTime& t) {
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d", t.year % 100, t.month, t.day, t.hour, t.minute,
                t.second);
  return std::string("DADORA.DAT ") + stamp;
}

// A double-byte character never straddles two lines: it goes to the next one whole.
void appendEntry(std::vector<std::string>& lines, int number, const std::string& entry) {
  std::string line = text::numberText(number) + ":";
  size_t room = kListingFirstLineBytes;
  for (size_t i = 0; i < entry.size();) {
    // A lead byte at the very end has no partner and counts as one byte, so the index never passes
    // the entry's end.
    const size_t width = text::isSjisLeadByte(entry[i]) && i + 1 < entry.size() ? 2 : 1;
    if (width > room) {
      lines.push_back(std::move(line));
      line = "   ";
      room = kListingLineBytes;
    }
    line.append(entry, i, width);
    room -= width;
    i += width;
  }
  // A line breaks only when a character finds no room, so an entry of exactly 74 single-byte
  // characters gives one line and no blank continuation.
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> printListing(const std::array<std::string, kSentenceTableSize>& table,
                                      const DateTime& printedAt) {
  std::vector<std::string> lines{header(printedAt), ""};
  for (int i = 0; i < kSentenceTableSize; ++i) {
    if (i == 99) lines.emplace_back();
    if (!table[i].empty()) appendEntry(lines, i, table[i]);
  }
  return lines;
}

}  // namespace tambril
