#pragma once
// Numbers as the window shows and reads them. Always with a decimal point, whatever the locale:
// the desktop sets LC_NUMERIC from the environment, and a German one would read "22.5" as 22.

#include <string>
#include <string_view>

namespace tambril::text {

// The number form of the window: a blank before values of 0 and above, "-" before negatives.
std::string numberText(long value);

// The same form for a value that may hold a fraction: " 3", " 2.5", "-0.25"; at most six
// significant digits, as "%g" writes them in the C locale.
std::string valueText(double value);

// Numeric value of the number at the start of a text, leading blanks skipped; 0 when there is none.
// Accepts a sign, digits, a decimal fraction and an exponent ("22.5", "-.5", "1e3"); a number
// beyond the range of a double gives 0 as well.
double leadingNumber(std::string_view text);

}  // namespace tambril::text
