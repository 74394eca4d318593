// "para.ini" as bytes: the two values read from it, brought into what can sound, and written back.
#include "formats/parameter_file.h"

#include <gtest/gtest.h>

namespace tambril::testing {
namespace {

TEST(ParameterFileTest, ParsesTheFirstItemOfEachLine) {
  struct Case {
    const char* bytes;
    Parameters expected;
  };
  const Case cases[] = {
      {" 140 \r\n 33 \r\n", {140, 33}},
      {"120\r\n45\r\n", {120, 45}},
      {"120\n45\n", {120, 45}},
      {"120\r45\r", {120, 45}},
      {"  77,88\r\n9,1", {77, 9}},
      {" 22.5\r\n-2.5\r\n", {23, -3}},  // halves away from zero
      {"12abc\r\n7 8\r\n", {12, 7}},
      {"fast\r\n\r\n", {0, 0}},
      {"\r\n45\r\n", {0, 45}},
      {" 120 \r\n", {120, 0}},  // one line: the tone counts as missing
      {"", {0, 0}},
      {"32767\r\n-32768\r\n", {32767, -32768}},
      {"32768\r\n-32769\r\n", {0, 0}},  // outside the 16-bit range
      {"1e9\r\n32767.4\r\n", {0, 32767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(parseParameters(c.bytes), c.expected);
  }
}

TEST(ParameterFileTest, FormatsEachValueInTheNumberFormFollowedByABlank) {
  EXPECT_EQ(formatParameters({140, 33}), " 140 \r\n 33 \r\n");
  EXPECT_EQ(formatParameters({-5, 0}), "-5 \r\n 0 \r\n");
  EXPECT_EQ(parseParameters(formatParameters({254, 80})), (Parameters{254, 80}));
}

TEST(ParameterFileTest, AValueTheSoundCannotPlayComesIntoTheRangeOfTheButtons) {
  struct Case {
    Parameters read;
    int sampleRate;
    Parameters playable;
  };
  const Case cases[] = {
      {{-5, -1}, 48000, {32, 1}},     {{0, 0}, 48000, {0, 0}},  // 0 is the default, applied later
      {{300, 85}, 48000, {300, 85}},  {{1, 92}, 48000, {1, 92}},  // 21,097 Hz: carried at 48 kHz
      {{140, 93}, 48000, {140, 80}},  {{-32768, 32767}, 48000, {32, 80}},
      {{1000, 33}, 48000, {1000, 33}}, {{1001, 33}, 48000, {254, 33}},  // a dot of 12 ms still sounds
      {{32767, -32768}, 48000, {254, 1}},
      {{140, 61}, 8000, {140, 61}},   {{140, 70}, 8000, {140, 61}},  // 80 itself cannot sound at 8 kHz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.read.speedTempo << " " << c.read.toneNote << " at " << c.sampleRate);
    EXPECT_EQ(playableParameters(c.read, c.sampleRate), c.playable);
  }
}

}  // namespace
}  // namespace tambril::testing
