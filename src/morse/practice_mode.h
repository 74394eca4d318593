#pragma once
// The practice modes by the numbers the menu shows them with ("1:文章 受信" .. "7:総合練習"); the
// speed test is 9.

namespace tambril::morse::mode {

inline constexpr int kSentences = 1;
inline constexpr int kRandomGroups = 2;
inline constexpr int kLetters = 3;        // letter learning: each character once
inline constexpr int kKeyLearning = 4;
inline constexpr int kAnswering = 5;      // answered by key
inline constexpr int kReinforcement = 6;
inline constexpr int kCourse = 7;
inline constexpr int kSpeedTest = 9;
// An addition: set only while a session of the Koch course plays (no signals, no menu item).
inline constexpr int kKochSession = 8;
// An addition: set only while a text of the practice material plays (QSO texts): no signals,
// hidden until its end so it is copied by ear, then checked.
inline constexpr int kMaterialSession = 10;

}  // namespace tambril::morse::mode
