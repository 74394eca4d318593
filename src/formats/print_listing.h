#pragma once
// The printed listing of the sentence table: the lines the printer writes, one a line, as a
// pure function of the table and the time of printing.

#include <array>
#include <string>
#include <vector>

#include "formats/date_time.h"
#include "formats/sentence_table.h"

namespace tambril {

// Bytes of an entry on its first printed line (after its number and colon) and on each
// further line (after three blanks).
inline constexpr size_t kListingFirstLineBytes = 74;
inline constexpr size_t kListingLineBytes = 75;

// "DADORA.DAT YY/MM/DD HH:MM:SS", an empty line, then every filled entry as its number, ":"
// and its text broken into lines, with an empty line before entry 99. Shift-JIS.
std::vector<std::string> printListing(const std::array<std::string, kSentenceTableSize>& table,
                                      const DateTime& printedAt);

}  // namespace tambril
