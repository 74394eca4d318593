#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tambril::text {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withSignPosition(std::string digits) {
  if (digits.front() != '-') digits.insert(digits.begin(), ' ');
  return digits;
}

}  // namespace

std::string numberText(long value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  return withSignPosition(std::string(digits, end));
}

std::string valueText(double value) {
  // Whole values keep all their digits, like the integer form.
  if (value == std::floor(value) && std::fabs(value) < 1e15) return numberText(std::lround(value));
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
  return withSignPosition(std::string(digits, end));
}

double leadingNumber(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  // from_chars takes no plus sign; it would take "inf", "nan" and a second sign, which are no
  // numbers here.
  const size_t body = text.front() == '+' || text.front() == '-' ? 1 : 0;
  if (text.size() <= body || !(isDigit(text[body]) || text[body] == '.')) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc()) return 0;
  return value;
}

}  // namespace tambril::text
