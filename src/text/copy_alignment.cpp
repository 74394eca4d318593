#include "text/copy_alignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "text/characters.h"

namespace tambril::text {
namespace {

// A character as one number: a one-byte character is its byte, a double-byte one its two bytes
// with the lead byte high (never below 0x8100, so never a one-byte one).
using Token = uint16_t;
constexpr Token kBlank = ' ';

bool isBlankByte(char b) { return b == ' ' || b == '\r' || b == '\n' || b == '\t'; }

// The characters of a text with every run of blanks as one blank and none at either end.
std::vector<Token> tokens(std::string_view sjis) {
  std::vector<Token> out;
  for (size_t i = 0; i < sjis.size();) {
    if (isBlankByte(sjis[i])) {
      while (i < sjis.size() && isBlankByte(sjis[i])) ++i;
      if (!out.empty()) out.push_back(kBlank);
      continue;
    }
    const std::string c = nextCharacter(sjis, i);
    const auto byte = [&](size_t k) { return static_cast<Token>(static_cast<unsigned char>(c[k])); };
    out.push_back(c.size() == 2 ? static_cast<Token>(byte(0) << 8 | byte(1)) : byte(0));
  }
  if (!out.empty() && out.back() == kBlank) out.pop_back();
  return out;
}

std::string characterOf(Token t) {
  if (t > 0xFF) return {static_cast<char>(t >> 8), static_cast<char>(t & 0xFF)};
  return std::string(1, static_cast<char>(t));
}

using Cost = int64_t;
constexpr Cost kNever = std::numeric_limits<Cost>::max() / 4;
// A table of steps is kept for a part of at most this many cells; a larger part is split in two
// at its middle row first.
constexpr size_t kMostTableCells = size_t{1} << 18;
constexpr size_t kCopySlack = 100;

enum Step : unsigned char { Diagonal, Swap, SkipSent, SkipCopy };

// Costs of the steps: any edit of a character outweighs every blank edit together, so the fewest
// character edits come first and the blanks only choose among them.
class Costs {
 public:
  Costs(const std::vector<Token>& a, const std::vector<Token>& b)
      : a_(a), b_(b),
        character_(1 + std::count(a.begin(), a.end(), kBlank) + std::count(b.begin(), b.end(), kBlank)) {}
  Cost indel(Token t) const { return t == kBlank ? 1 : character_; }
  Cost diagonal(size_t i, size_t j) const {
    if (a_[i] == b_[j]) return 0;
    return a_[i] == kBlank || b_[j] == kBlank ? kNever : character_;
  }
  // Sent i, i+1 copied as j+1, j.
  bool swappable(size_t i, size_t j) const {
    return a_[i] != kBlank && a_[i + 1] != kBlank && a_[i] != a_[i + 1] && a_[i] == b_[j + 1] && a_[i + 1] == b_[j];
  }
  Cost swap() const { return character_; }

 private:
  const std::vector<Token>& a_;
  const std::vector<Token>& b_;
  Cost character_;
};

class Aligner {
 public:
  Aligner(const std::vector<Token>& a, const std::vector<Token>& b) : a_(a), b_(b), costs_(a, b) {}

  // Appends the places of sent [i0, i1) aligned with copy [j0, j1).
  void align(size_t i0, size_t i1, size_t j0, size_t j1, std::vector<AlignedCharacter>& out) {
    const size_t rows = i1 - i0, cols = j1 - j0;
    if (rows <= 2 || (rows + 1) * (cols + 1) <= kMostTableCells) return alignByTable(i0, i1, j0, j1, out);
    // Every path crosses the middle row, or jumps over it with a swap.
    const size_t mid = i0 + rows / 2;
    std::vector<Cost> before(cols + 1), beforeLast(cols + 1), after(cols + 1), afterNext(cols + 1);
    forward(i0, mid, j0, j1, before, beforeLast);
    backward(mid, i1, j0, j1, after, afterNext);
    Cost best = kNever;
    size_t bestJ = j0;
    bool bestSwap = false;
    for (size_t j = j0; j <= j1; ++j) {
      const Cost straight = before[j - j0] + after[j - j0];
      if (straight < best) best = straight, bestJ = j, bestSwap = false;
      if (j + 2 <= j1 && costs_.swappable(mid - 1, j)) {
        const Cost swapped = beforeLast[j - j0] + costs_.swap() + afterNext[j + 2 - j0];
        if (swapped < best) best = swapped, bestJ = j, bestSwap = true;
      }
    }
    if (!bestSwap) {
      align(i0, mid, j0, bestJ, out);
      align(mid, i1, bestJ, j1, out);
      return;
    }
    align(i0, mid - 1, j0, bestJ, out);
    placeSwap(mid - 1, bestJ, out);
    align(mid + 1, i1, bestJ + 2, j1, out);
  }

 private:
  // Row `last` of the costs from (i0, j0) in `row`, and row last - 1 in `previous` (row i0 when
  // last is i0).
  void forward(size_t i0, size_t last, size_t j0, size_t j1, std::vector<Cost>& row, std::vector<Cost>& previous) {
    const size_t cols = j1 - j0;
    std::vector<Cost> older(cols + 1, kNever);
    row[0] = 0;
    for (size_t j = 1; j <= cols; ++j) row[j] = row[j - 1] + costs_.indel(b_[j0 + j - 1]);
    previous = row;
    for (size_t i = i0 + 1; i <= last; ++i) {
      std::swap(older, previous);
      std::swap(previous, row);
      row[0] = previous[0] + costs_.indel(a_[i - 1]);
      for (size_t j = 1; j <= cols; ++j) {
        const size_t bj = j0 + j - 1;
        Cost c = std::min({previous[j - 1] + costs_.diagonal(i - 1, bj), previous[j] + costs_.indel(a_[i - 1]),
                           row[j - 1] + costs_.indel(b_[bj])});
        if (i >= i0 + 2 && j >= 2 && costs_.swappable(i - 2, bj - 1)) c = std::min(c, older[j - 2] + costs_.swap());
        row[j] = c;
      }
    }
  }

  // Row `first` of the costs from there to (i1, j1) in `row`, and row first + 1 in `next`.
  void backward(size_t first, size_t i1, size_t j0, size_t j1, std::vector<Cost>& row, std::vector<Cost>& next) {
    const size_t cols = j1 - j0;
    std::vector<Cost> later(cols + 1, kNever);
    row[cols] = 0;
    for (size_t j = cols; j-- > 0;) row[j] = row[j + 1] + costs_.indel(b_[j0 + j]);
    next = row;
    for (size_t i = i1; i-- > first;) {
      std::swap(later, next);
      std::swap(next, row);
      row[cols] = next[cols] + costs_.indel(a_[i]);
      for (size_t j = cols; j-- > 0;) {
        const size_t bj = j0 + j;
        Cost c = std::min({next[j + 1] + costs_.diagonal(i, bj), next[j] + costs_.indel(a_[i]),
                           row[j + 1] + costs_.indel(b_[bj])});
        if (i + 2 <= i1 && j + 2 <= cols && costs_.swappable(i, bj)) c = std::min(c, later[j + 2] + costs_.swap());
        row[j] = c;
      }
    }
  }

  // A part small enough for a table of steps: walked from its start, a match is taken whenever
  // it can be and a gap put as late as an equal cost allows.
  void alignByTable(size_t i0, size_t i1, size_t j0, size_t j1, std::vector<AlignedCharacter>& out) {
    const size_t rows = i1 - i0, cols = j1 - j0;
    std::vector<Step> step(rows * cols);
    std::vector<Cost> later(cols + 1, kNever), below(cols + 1), row(cols + 1);
    below[cols] = 0;
    for (size_t j = cols; j-- > 0;) below[j] = below[j + 1] + costs_.indel(b_[j0 + j]);
    for (size_t i = rows; i-- > 0;) {
      const size_t ai = i0 + i;
      row[cols] = below[cols] + costs_.indel(a_[ai]);
      for (size_t j = cols; j-- > 0;) {
        const size_t bj = j0 + j;
        const Cost diagonal = below[j + 1] + costs_.diagonal(ai, bj),
                   swap = i + 2 <= rows && j + 2 <= cols && costs_.swappable(ai, bj) ? later[j + 2] + costs_.swap()
                                                                                     : kNever,
                   skipSent = below[j] + costs_.indel(a_[ai]), skipCopy = row[j + 1] + costs_.indel(b_[bj]);
        const Cost least = std::min({diagonal, swap, skipSent, skipCopy});
        step[i * cols + j] = diagonal == least ? Diagonal : swap == least ? Swap : skipSent == least ? SkipSent : SkipCopy;
        row[j] = least;
      }
      std::swap(later, below);
      std::swap(below, row);
    }
    for (size_t i = 0, j = 0; i < rows || j < cols;) {
      const Step s = i == rows ? SkipCopy : j == cols ? SkipSent : step[i * cols + j];
      if (s == Diagonal) {
        place(a_[i0 + i] == b_[j0 + j] ? CopyVerdict::Right : CopyVerdict::Wrong, i0 + i, j0 + j, out);
        ++i, ++j;
      } else if (s == Swap) {
        placeSwap(i0 + i, j0 + j, out);
        i += 2, j += 2;
      } else if (s == SkipSent) {
        out.push_back({CopyVerdict::Missed, characterOf(a_[i0 + i]), {}});
        ++i;
      } else {
        out.push_back({CopyVerdict::Extra, {}, characterOf(b_[j0 + j])});
        ++j;
      }
    }
  }

  void place(CopyVerdict v, size_t i, size_t j, std::vector<AlignedCharacter>& out) const {
    out.push_back({v, characterOf(a_[i]), characterOf(b_[j])});
  }
  void placeSwap(size_t i, size_t j, std::vector<AlignedCharacter>& out) const {
    place(CopyVerdict::Swapped, i, j, out);
    place(CopyVerdict::Swapped, i + 1, j + 1, out);
  }

  const std::vector<Token>& a_;
  const std::vector<Token>& b_;
  Costs costs_;
};

}  // namespace

int CopyCheck::percent() const {
  return judged() == 0 ? 0 : static_cast<int>(std::lround(100.0 * (judged() - edits()) / judged()));
}

bool CopyCheck::reaches(int wanted) const {
  return judged() > 0 && (judged() - edits()) * 100 >= wanted * judged();
}

size_t mostCopyCharacters(size_t sentCharacters) { return 10 * sentCharacters + kCopySlack; }

CopyCheck alignCopy(std::string_view sent, std::string_view copy) {
  const std::vector<Token> a = tokens(sent), b = tokens(copy);
  // A copy far longer than the text (a paste gone wrong) is aligned only this far; the rest is
  // extra. Blanks count here as characters, so a copy of the right length is aligned whole.
  const size_t m = std::min(b.size(), 2 * mostCopyCharacters(a.size()));
  CopyCheck result;
  Aligner(a, b).align(0, a.size(), 0, m, result.places);
  for (size_t j = m; j < b.size(); ++j) result.places.push_back({CopyVerdict::Extra, {}, characterOf(b[j])});
  for (const AlignedCharacter& place : result.places) {
    if (place.isBlank()) continue;
    switch (place.verdict) {
      case CopyVerdict::Right: ++result.right; break;
      case CopyVerdict::Wrong: ++result.wrong; break;
      case CopyVerdict::Missed: ++result.missed; break;
      case CopyVerdict::Extra: ++result.extra; break;
      case CopyVerdict::Swapped: break;
    }
  }
  result.swapped = static_cast<int>(
      std::count_if(result.places.begin(), result.places.end(), [](const auto& p) { return p.verdict == CopyVerdict::Swapped; }) / 2);
  return result;
}

}  // namespace tambril::text
