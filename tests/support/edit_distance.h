#pragma once
// The smallest edit between a text sent and its copy, written out plainly and apart from the
// trainer's alignment, for the tests and the fuzz target to hold it to.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "text/characters.h"

namespace tambril::testing {

// The edit distance written out plainly, apart from the alignment: the full table over the
// characters (a to z as capitals, a run of blanks as one, none at either end), where a
// substitution, a character left out or added and a swap of two neighbours cost one, a blank left
// out or added costs nothing, and a blank never stands for a character.
inline int editDistance(std::string_view sent, std::string_view copy) {
  auto split = [](std::string_view t) {
    std::vector<std::string> out;
    for (size_t i = 0; i < t.size();) {
      std::string c = text::nextCharacter(t, i);
      if (c == "\r" || c == "\n" || c == "\t") c = " ";
      if (c == " " && (out.empty() || out.back() == " ")) continue;
      out.push_back(c);
    }
    if (!out.empty() && out.back() == " ") out.pop_back();
    return out;
  };
  const std::vector<std::string> a = split(sent), b = split(copy);
  const int never = 1 << 20;
  auto gap = [](const std::string& c) { return c == " " ? 0 : 1; };
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = 0; i <= a.size(); ++i)
    for (size_t j = 0; j <= b.size(); ++j) {
      if (i == 0 && j == 0) continue;
      int best = never;
      if (i > 0) best = std::min(best, d[i - 1][j] + gap(a[i - 1]));
      if (j > 0) best = std::min(best, d[i][j - 1] + gap(b[j - 1]));
      if (i > 0 && j > 0) {
        const bool same = a[i - 1] == b[j - 1], blank = a[i - 1] == " " || b[j - 1] == " ";
        if (same || !blank) best = std::min(best, d[i - 1][j - 1] + (same ? 0 : 1));
      }
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2] &&
          a[i - 1] != " " && a[i - 2] != " ")
        best = std::min(best, d[i - 2][j - 2] + 1);
      d[i][j] = best;
    }
  return d[a.size()][b.size()];
}

}  // namespace tambril::testing
