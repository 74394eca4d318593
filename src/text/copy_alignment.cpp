#include "text/copy_alignment.h"

#include <algorithm>
#include <cmath>

#include "text/characters.h"

namespace tambril::text {
namespace {

bool isBlankByte(char b) { return b == ' ' || b == '\r' || b == '\n' || b == '\t'; }

// The characters of a text with every run of blanks as one " " and none at either end.
std::vector<std::string> tokens(std::string_view sjis) {
  std::vector<std::string> out;
  for (size_t i = 0; i < sjis.size();) {
    if (isBlankByte(sjis[i])) {
      while (i < sjis.size() && isBlankByte(sjis[i])) ++i;
      if (!out.empty()) out.push_back(" ");
      continue;
    }
    out.push_back(nextCharacter(sjis, i));
  }
  if (!out.empty() && out.back() == " ") out.pop_back();
  return out;
}

// Costs doubled so that a blank left out or put in weighs half a character: the groups guide
// the alignment without a blank ever standing in for a character.
constexpr int kCharacterCost = 2, kBlankCost = 1, kNever = 1 << 20;

int indelCost(const std::string& t) { return t == " " ? kBlankCost : kCharacterCost; }
int substitutionCost(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  if (a == " " || b == " ") return kNever;
  return kCharacterCost;
}

}  // namespace

int CopyCheck::percent() const {
  return judged() == 0 ? 0 : static_cast<int>(std::lround(100.0 * right / judged()));
}

bool CopyCheck::reaches(int wanted) const { return judged() > 0 && right * 100 >= wanted * judged(); }

CopyCheck alignCopy(std::string_view sent, std::string_view copy) {
  const std::vector<std::string> a = tokens(sent), b = tokens(copy);
  const size_t n = a.size(), m = b.size();
  // The cost of aligning the rest of each text from (i, j) on, so that the walk from the start
  // takes a match whenever it can and puts a gap as late as an equal cost allows.
  std::vector<int> cost((n + 1) * (m + 1));
  auto at = [&](size_t i, size_t j) -> int& { return cost[i * (m + 1) + j]; };
  for (size_t i = n; i-- > 0;) at(i, m) = at(i + 1, m) + indelCost(a[i]);
  for (size_t j = m; j-- > 0;) at(n, j) = at(n, j + 1) + indelCost(b[j]);
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      at(i, j) = std::min({at(i + 1, j + 1) + substitutionCost(a[i], b[j]), at(i + 1, j) + indelCost(a[i]),
                           at(i, j + 1) + indelCost(b[j])});

  CopyCheck result;
  for (size_t i = 0, j = 0; i < n || j < m;) {
    if (i < n && j < m && at(i, j) == at(i + 1, j + 1) + substitutionCost(a[i], b[j])) {
      result.places.push_back({a[i] == b[j] ? CopyVerdict::Right : CopyVerdict::Wrong, a[i], b[j]});
      ++i, ++j;
    } else if (i < n && at(i, j) == at(i + 1, j) + indelCost(a[i])) {
      result.places.push_back({CopyVerdict::Missed, a[i], {}});
      ++i;
    } else {
      result.places.push_back({CopyVerdict::Extra, {}, b[j]});
      ++j;
    }
  }
  for (const AlignedCharacter& place : result.places) {
    if (place.isBlank()) continue;
    switch (place.verdict) {
      case CopyVerdict::Right: ++result.right; break;
      case CopyVerdict::Wrong: ++result.wrong; break;
      case CopyVerdict::Missed: ++result.missed; break;
      case CopyVerdict::Extra: ++result.extra; break;
    }
  }
  return result;
}

}  // namespace tambril::text
