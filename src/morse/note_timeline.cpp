#include "morse/note_timeline.h"

#include <numeric>

namespace tambril::morse {
namespace {

// Denominators stay exact while they fit well inside 64 bits; with the handful of lengths and
// tempos a run uses they stay tiny. Past this bound the time restarts at its nearest frame.
constexpr int64_t kMaxDenominator = int64_t{1} << 40;

}  // namespace

FrameSpan NoteTimeline::append(int tempo, int length, int dots) {
  // frames = rate * 240 * (2^(dots+1) - 1) / (tempo * length * 2^dots)
  return appendFraction(int64_t{rate_} * 240 * ((int64_t{2} << dots) - 1),
                        int64_t{tempo} * length * (int64_t{1} << dots));
}

FrameSpan NoteTimeline::appendSeconds(int64_t num, int64_t den) { return appendFraction(int64_t{rate_} * num, den); }

FrameSpan NoteTimeline::appendFraction(int64_t p, int64_t q) {
  const int64_t start = endFrame();
  at_.whole += p / q;
  const int64_t r = p % q;
  if (r != 0) {
    int64_t lcm = at_.den / std::gcd(at_.den, q) * q;
    if (lcm > kMaxDenominator) {
      at_ = {nearestFrame(at_), 0, 1};
      lcm = q;
    }
    int64_t num = at_.num * (lcm / at_.den) + r * (lcm / q);
    if (num >= lcm) {
      at_.whole += 1;
      num -= lcm;
    }
    const int64_t g = std::gcd(num, lcm);
    at_.num = num / g;
    at_.den = lcm / g;
  }
  return {start, endFrame()};
}

}  // namespace tambril::morse
