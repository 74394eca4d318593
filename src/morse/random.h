#pragma once
// The one uniform generator of the practice text: RND in [0, 1); a draw of n is floor(RND * n) + 1.

#include <cstdint>
#include <random>

namespace tambril::morse {

class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  double rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  // A whole number from 1 to n (n <= 0 gives 1, as floor(RND * 0) + 1 does).
  int draw(int n) { return static_cast<int>(rnd() * n) + 1; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tambril::morse
