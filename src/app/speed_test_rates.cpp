#include "app/speed_test_rates.h"

#include <charconv>
#include <cmath>

#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// One decimal whatever the locale.
std::string oneDecimal(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1).ptr;
  return {digits, end};
}

}  // namespace

std::string speedTestRates(const std::vector<Clock::time_point>& wordStarts) {
  if (wordStarts.size() < 2 || wordStarts.back() <= wordStarts.front()) return {};
  static const std::string measured = text::sjis(" 計測:"), about = text::sjis(" WPM (約"),
                           cpmUnit = text::sjis(" 字/分)");
  const double minutes = std::chrono::duration<double, std::ratio<60>>(wordStarts.back() - wordStarts.front()).count();
  const double wpm = static_cast<double>(wordStarts.size() - 1) / minutes;
  // The speed box shows tempo * 5 / 7 字/分, and a tempo is ten times its words per minute.
  const long cpm = std::lround(wpm * 50 / 7);
  return measured + " " + oneDecimal(wpm) + about + text::numberText(cpm) + cpmUnit;
}

}  // namespace tambril
