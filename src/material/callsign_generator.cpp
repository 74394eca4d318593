/*
 * Draws random call signs from weighted prefix blocks: one block is chosen by weight, a prefix,
 * area digit and suffix letters are built from it, and a last roll may add a portable mark or
 * another prefix. Drawing leaves the generator unchanged; the Random passed in supplies the
 * chance, so the number and order of draws decide the call.
 */
#include "material/callsign_generator.h"

namespace tambril::material {
namespace {

template <typename T>
const T& pick(const std::vector<T>& items, morse::Random& random) {
  // draw(n) is used as a number from 1 to n, hence the - 1; the list must not be empty.
  return items[static_cast<size_t>(random.draw(static_cast<int>(items.size())) - 1)];
}

int between(int first, int last, morse::Random& random) { return first + random.draw(last - first + 1) - 1; }

}  // namespace

CallsignGenerator::CallsignGenerator(std::vector<PrefixBlock> blocks) : blocks_(std::move(blocks)) {
  for (size_t b = 0; b < blocks_.size(); ++b) {
    totalWeight_ += blocks_[b].weight;
    if (blocks_[b].kind == CallKind::Dx) dxBlocks_.push_back(b);
  }
}

size_t CallsignGenerator::drawBlock(morse::Random& random) const {
  // Takes weights off the draw until nothing is left. With weights 5, 3 and 2, a draw of 6 leaves
  // 1 after the first block and -2 after the second, so the second is chosen; it gets 6 to 8,
  // three draws in ten.
  int left = random.draw(totalWeight_);
  for (size_t b = 0; b < blocks_.size(); ++b)
    if ((left -= blocks_[b].weight) <= 0) return b;
  return blocks_.size() - 1;
}

std::string CallsignGenerator::base(const PrefixBlock& block, morse::Random& random, char& area) const {
  std::string call = pick(block.prefixes, random);
  area = static_cast<char>('0' + between(block.firstDigit, block.lastDigit, random));
  call += area;
  for (int n = between(block.shortestSuffix, block.longestSuffix, random); n > 0; --n)
    call += static_cast<char>('A' + random.draw(26) - 1);
  return call;
}

DrawnCall CallsignGenerator::draw(morse::Random& random) const {
  const size_t b = drawBlock(random);
  const PrefixBlock& block = blocks_[b];
  char area = 0;
  std::string call = base(block, random, area);
  const int roll = random.draw(1000);
  if (block.kind == CallKind::Japanese) {
    // The limits are cumulative out of 1000: 40, then 20, then 10. Adding 1 to 9 modulo 10 reaches
    // every digit but the call's own: area 7 with a draw of 5 gives 2.
    if (roll <= 40) {
      // Another area than the call's own.
      const int other = (area - '0' + random.draw(9)) % 10;
      call += "/" + std::string(1, static_cast<char>('0' + other));
    } else if (roll <= 60) {
      call += "/P";
    } else if (roll <= 70) {
      call += "/QRP";
    }
  } else if (roll <= 30) {
    call += "/P";
  } else if (roll <= 50) {
    call += "/M";
  } else if (roll <= 55) {
    call += "/MM";
  } else if (roll <= 85 && dxBlocks_.size() > 1) {
    // Redraws until the block differs from the call's own, which ends only because more than one
    // block is listed. The returned index still names the block of the base call.
    size_t other = b;
    while (other == b) other = pick(dxBlocks_, random);
    call = pick(blocks_[other].prefixes, random) + "/" + call;
  }
  return {std::move(call), b};
}

}  // namespace tambril::material
