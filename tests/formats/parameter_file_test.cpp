// "para.ini" as bytes: the two values read from it and written back.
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

}  // namespace
}  // namespace tambril::testing
