#pragma once
// A property every fuzz input must keep: libFuzzer reports the input that broke it.
#include <cstdlib>

namespace tambril::fuzz {

inline void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace tambril::fuzz
