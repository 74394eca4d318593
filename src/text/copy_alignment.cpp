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
constexpr size_t kSlack = 64;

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
  // A copy far longer than the text (a paste gone wrong) is aligned only this far; the rest is
  // extra. So the table below stays near the square of the text's length.
  const size_t n = a.size(), m = std::min(b.size(), 2 * n + kSlack);
  // Walked from the start, the cost of aligning the rest of each text from (i, j) on: a match is
  // taken whenever it can be and a gap put as late as an equal cost allows. Two rows of costs and
  // one step a cell.
  enum Step : unsigned char { Diagonal, SkipSent, SkipCopy };
  std::vector<Step> step(n * m);
  std::vector<int> below(m + 1), row(m + 1);
  for (size_t j = m; j-- > 0;) below[j] = below[j + 1] + indelCost(b[j]);
  for (size_t i = n; i-- > 0;) {
    row[m] = below[m] + indelCost(a[i]);
    for (size_t j = m; j-- > 0;) {
      const int diagonal = below[j + 1] + substitutionCost(a[i], b[j]), skipSent = below[j] + indelCost(a[i]),
                skipCopy = row[j + 1] + indelCost(b[j]);
      Step& s = step[i * m + j];
      s = diagonal <= skipSent && diagonal <= skipCopy ? Diagonal : skipSent <= skipCopy ? SkipSent : SkipCopy;
      row[j] = std::min({diagonal, skipSent, skipCopy});
    }
    std::swap(below, row);
  }

  CopyCheck result;
  for (size_t i = 0, j = 0; i < n || j < b.size();) {
    const Step s = i == n ? SkipCopy : j >= m ? SkipSent : step[i * m + j];
    if (s == Diagonal) {
      result.places.push_back({a[i] == b[j] ? CopyVerdict::Right : CopyVerdict::Wrong, a[i], b[j]});
      ++i, ++j;
    } else if (s == SkipSent) {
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
