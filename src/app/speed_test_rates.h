#pragma once
// The speed test's measured speed: words per minute and the speed box's 字/分 for it, as a line
// for the window (Shift-JIS).

#include <string>
#include <vector>

#include "app/host.h"

namespace tambril {

// " 計測: 14.0 WPM (約 100 字/分)" from the times the words of a text began to sound: the words
// from the first start to the last, over the time between them. Empty for fewer than two words.
std::string speedTestRates(const std::vector<Clock::time_point>& wordStarts);

}  // namespace tambril
