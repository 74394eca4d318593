#pragma once
// The two codes a text is sent in, by the numbers the settings and the command line use.

namespace tambril::morse {

inline constexpr int kEuropean = 1;  // International code
inline constexpr int kJapanese = 2;  // Wabun code

}  // namespace tambril::morse
