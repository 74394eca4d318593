#pragma once
// Instant character recognition: the time allowed to type a character after it is heard, and
// the reaction times kept per character.

#include <chrono>
#include <string>
#include <vector>

#include "morse/language.h"

namespace tambril::material {

// Starts at 2 s; a right answer in time takes a tenth off (down to 0.5 s), a wrong or late one
// adds a quarter (up to 5 s).
class RecognitionTimer {
 public:
  static constexpr std::chrono::milliseconds kStart{2000}, kShortest{500}, kLongest{5000};
  std::chrono::milliseconds limit() const { return limit_; }
  void answered(bool rightInTime);

 private:
  std::chrono::milliseconds limit_ = kStart;
};

// The last kReactionsKept reaction times of each character, as one text the store keeps: a line
// a character, its Shift-JIS byte in hex, then the times in milliseconds.
inline constexpr size_t kReactionsKept = 50;
// The key the store keeps the reaction times of a code under.
inline std::string reactionsKey(morse::Language code) {
  return "instant.reactions." + std::to_string(static_cast<int>(code));
}
std::string addReaction(const std::string& kept, unsigned char character, std::chrono::milliseconds reaction);

struct ReactionFigures {
  std::string character;  // Shift-JIS
  std::chrono::milliseconds median{0};
  size_t count = 0;
  bool operator==(const ReactionFigures&) const = default;
};
// Slowest median first; lines that do not read are left out.
std::vector<ReactionFigures> slowestByMedian(const std::string& kept);

}  // namespace tambril::material
