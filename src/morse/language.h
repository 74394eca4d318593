#pragma once
// The two codes a text is sent in, by the numbers the settings and the command line use.

#include <cstdint>

namespace tambril::morse {

enum Language : int16_t {
  kEuropean = 1,  // International code
  kJapanese = 2,  // Wabun code
};

}  // namespace tambril::morse
