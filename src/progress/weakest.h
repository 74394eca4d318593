#pragma once
// Which characters to drill: the weakest by a rule that does not trust a few lucky answers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/store.h"

namespace tambril::progress {

// The lower end of the 95 % Wilson score interval of right / total: low for a poor share, and
// for a good share known from only a few answers. 0 for no answers.
double wilsonLowerBound(int64_t right, int64_t total);

struct WeakestRule {
  int64_t leastAnswers = 10;  // a character answered fewer times is not judged yet
  size_t most = 8;            // characters drilled at once
  size_t fewest = 2;          // with fewer judged characters no drill starts
};

// The characters of `rows` with enough answers, lowest bound first (ties: more answers first,
// then the bytes), at most `rule.most`; empty when fewer than `rule.fewest` have enough answers.
std::vector<std::string> weakestCharacters(const std::vector<CharacterAccuracy>& rows, const WeakestRule& rule = {});

}  // namespace tambril::progress
