#pragma once
// Realistic calls drawn from the prefix table. A block is drawn by its weight; then a prefix of
// it, an area digit and a suffix of letters, each uniformly. Then, of Japanese calls, 4 in 100 are
// portable in another call area ("/3"), 2 in 100 end in "/P" and 1 in 100 in "/QRP"; of other
// calls 3 in 100 end in "/P", 2 in 100 in "/M", 1 in 200 in "/MM", and 3 in 100 carry the
// prefix of another country's block before them ("DL/K1AB").

#include <string>
#include <vector>

#include "material/callsign_table.h"
#include "morse/random.h"

namespace tambril::material {

struct DrawnCall {
  std::string call;
  size_t block = 0;  // index of its block in the table
};

class CallsignGenerator {
 public:
  // `blocks` is not empty.
  explicit CallsignGenerator(std::vector<PrefixBlock> blocks);

  DrawnCall draw(morse::Random& random) const;
  const std::vector<PrefixBlock>& blocks() const { return blocks_; }

 private:
  size_t drawBlock(morse::Random& random) const;
  std::string base(const PrefixBlock& block, morse::Random& random, char& area) const;

  std::vector<PrefixBlock> blocks_;
  std::vector<size_t> dxBlocks_;
  int totalWeight_ = 0;
};

}  // namespace tambril::material
