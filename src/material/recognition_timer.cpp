/*
 * Adapts the time allowed for an answer and keeps reaction times as text. addReaction() and
 * slowestByMedian() both read that text through parse(), which gathers the times by character
 * byte. addReaction() writes the whole text anew from the result, so lines that don't read are
 * gone after the next reaction, and the lines come out in byte order.
 */
#include "material/recognition_timer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace tambril::material {
namespace {

using Times = std::map<unsigned char, std::vector<long>>;

Times parse(const std::string& kept) {
  Times times;
  std::stringstream lines(kept);
  for (std::string line; std::getline(lines, line);) {
    std::stringstream fields(line);
    unsigned int byte = 0;
    // The stream goes back to decimal after the byte, or the times behind it would be read as hex.
    if (!(fields >> std::hex >> byte >> std::dec) || byte == 0 || byte > 0xFF) continue;
    std::vector<long>& list = times[static_cast<unsigned char>(byte)];
    // Reading stops at the first field that is no number, keeping the times before it; negative
    // times are skipped.
    for (long ms; fields >> ms;)
      if (ms >= 0) list.push_back(ms);
  }
  return times;
}

}  // namespace

void RecognitionTimer::answered(bool rightInTime) {
  const long ms = limit_.count();
  // Both steps round to the nearest millisecond before the limits apply: 2000 goes to 1800 or
  // 2500, 555 would go to 499 and is held at 500.
  limit_ = std::chrono::milliseconds(rightInTime ? std::max(kShortest.count(), ms - (ms + 5) / 10)
                                                 : std::min(kLongest.count(), ms + (ms + 2) / 4));
}

std::string addReaction(const std::string& kept, unsigned char character, std::chrono::milliseconds reaction) {
  Times times = parse(kept);
  std::vector<long>& list = times[character];
  list.push_back(std::max<long>(0, reaction.count()));
  // New times are added at the end, so the oldest are dropped from the front.
  if (list.size() > kReactionsKept) list.erase(list.begin(), list.end() - kReactionsKept);
  std::string out;
  for (const auto& [byte, ms] : times) {
    if (ms.empty()) continue;
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    out += hex;
    for (long t : ms) out += " " + std::to_string(t);
    out += "\n";
  }
  return out;
}

std::vector<ReactionFigures> slowestByMedian(const std::string& kept) {
  std::vector<ReactionFigures> out;
  for (auto& [byte, ms] : parse(kept)) {
    if (ms.empty()) continue;
    std::vector<long> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // With an even count, the mean of the two middle times, a half rounded up: 300 and 401 give
    // 351.
    const long median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2] + 1) / 2;
    out.push_back({std::string(1, static_cast<char>(byte)), std::chrono::milliseconds(median), n});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.median > b.median; });
  return out;
}

}  // namespace tambril::material
