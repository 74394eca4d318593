#pragma once
// The answers as CSV (RFC 4180, UTF-8 with a byte-order mark, CRLF line ends), a header line
// first; each speed in 字/分 and in WPM.

#include <string>
#include <vector>

#include "progress/answer.h"

namespace tambril::progress {

std::string answersCsv(const std::vector<Answer>& answers);
std::string answersCsvHeader();
void appendCsvLine(std::string& out, const Answer& answer);

}  // namespace tambril::progress
