// The calls drawn from the shipped prefix table follow the structure of their block.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "material/callsign_generator.h"
#include "material/material_file.h"
#include "morse/language.h"

namespace tambril::material {
namespace {

// Draws calls from the shipped prefix table and matches each against a pattern written by hand for
// its block, while counting how often blocks, areas and portable forms occur. The fixed seed makes
// the counts the same on each run, so the tolerances cannot fail by chance. The other tests check
// that equal seeds give equal calls, and feed the table parser single bad lines and one good one.
// The table is read from the source tree, so TAMBRIL_SOURCE_DIR must point there.
CallsignTable shippedTable() {
  return loadCallsignTable({std::filesystem::path(TAMBRIL_SOURCE_DIR) / "data" / "material"});
}

// Each block's first prefix -> the pattern its calls must match, written from the rules of the
// call structure, not from the table.
const std::string kJaPortable = "(/[0-9]|/P|/QRP)?";
// No digit is allowed after the slash here, so a DX call that ends in an area such as /7 fails its
// pattern.
const std::string kDxEnd = "(/P|/M|/MM)?";
const std::string kDxBefore = "(([A-Z0-9]{1,2})/)?";
// The key must equal the first prefix listed in the block's table line; putting another prefix
// first there makes the lookup fail. The strings above must stay defined before this map, because
// it is built from them during static initialization.
const std::map<std::string, std::string> kPatterns{
    {"JA", "J[A-S][0-9][A-Z]{2,3}" + kJaPortable},
    {"7K", "7[K-N][1-4][A-Z]{3}" + kJaPortable},
    {"8J", "8[J-N][0-9][A-Z]{1,3}" + kJaPortable},
    {"K", kDxBefore + "[KWN][0-9][A-Z]{1,3}" + kDxEnd},
    {"AA", kDxBefore + "(A[A-K]|[KNW][A-Z])[0-9][A-Z]{1,3}" + kDxEnd},
    {"BA", kDxBefore + "B[A-Z][0-9][A-Z]{2,3}" + kDxEnd},
    {"HL", kDxBefore + "(HL|DS)[0-9][A-Z]{2,3}" + kDxEnd},
    {"BV", kDxBefore + "B[VX][0-9][A-Z]{2,3}" + kDxEnd},
    {"VK", kDxBefore + "VK[0-9][A-Z]{2,3}" + kDxEnd},
    {"ZL", kDxBefore + "ZL[1-4][A-Z]{2,3}" + kDxEnd},
    {"DU", kDxBefore + "D[UV][1-9][A-Z]{2,3}" + kDxEnd},
    {"YB", kDxBefore + "Y[BC][0-9][A-Z]{2,3}" + kDxEnd},
    {"HS", kDxBefore + "(HS|E2)[0-9][A-Z]{2,3}" + kDxEnd},
    {"9M", kDxBefore + "9[MV][1-9][A-Z]{2,3}" + kDxEnd},
    {"VU", kDxBefore + "VU[2-3][A-Z]{2,3}" + kDxEnd},
    {"UA", kDxBefore + "(UA|R[A-Z])[0-9][A-Z]{2,3}" + kDxEnd},
    {"DA", kDxBefore + "D[A-R][0-9][A-Z]{2,3}" + kDxEnd},
    {"G", kDxBefore + "[GM][0-9][A-Z]{2,3}" + kDxEnd},
    {"F", kDxBefore + "F[1-9][A-Z]{2,3}" + kDxEnd},
    {"I", kDxBefore + "I[0-9][A-Z]{2,3}" + kDxEnd},
    {"EA", kDxBefore + "EA[1-9][A-Z]{2,3}" + kDxEnd},
    {"OH", kDxBefore + "(OH|SM|LA|OZ)[0-9][A-Z]{2,3}" + kDxEnd},
    {"PA", kDxBefore + "(PA|ON|OE|OK|SP)[0-9][A-Z]{2,3}" + kDxEnd},
    {"HB", kDxBefore + "HB9[A-Z]{2,3}" + kDxEnd},
    {"VE", kDxBefore + "(VE|VA)[1-9][A-Z]{2,3}" + kDxEnd},
    {"PY", kDxBefore + "(PY|LU|XE)[1-9][A-Z]{2,3}" + kDxEnd},
    {"ZS", kDxBefore + "(ZS|4X|A6)[1-9][A-Z]{2,3}" + kDxEnd},
};

TEST(CallsignGenerator, EveryDrawIsAValidCallOfItsBlockAndJapaneseCallsKeepTheirShare) {
  const CallsignTable table = shippedTable();
  ASSERT_EQ(table.problem, "");
  ASSERT_EQ(table.blocks.size(), kPatterns.size()) << "every block of the shipped table has a pattern here";
  std::vector<std::regex> patterns;
  for (const PrefixBlock& block : table.blocks) {
    auto it = kPatterns.find(block.prefixes.front());
    ASSERT_NE(it, kPatterns.end()) << block.prefixes.front();
    // Patterns are added in block order, so drawn.block indexes both this list and table.blocks.
    patterns.emplace_back("^" + it->second + "$");
  }
  const CallsignGenerator generator(table.blocks);
  morse::Random random(7);
  constexpr int kDraws = 100000;
  int japanese = 0, portableArea = 0, dxPrefixed = 0;
  std::vector<int> perBlock(table.blocks.size());
  std::map<char, int> areas;
  for (int n = 0; n < kDraws; ++n) {
    const DrawnCall drawn = generator.draw(random);
    ASSERT_TRUE(std::regex_match(drawn.call, patterns[drawn.block]))
        << drawn.call << " is not a call of " << table.blocks[drawn.block].prefixes.front();
    ASSERT_TRUE(sendable(drawn.call, morse::kEuropean)) << drawn.call;
    ++perBlock[drawn.block];
    if (table.blocks[drawn.block].kind == CallKind::Japanese) {
      ++japanese;
      // The search skips the first character because prefixes such as 7K and 8J begin with a digit
      // that is not the area: 7K1ABC gives index 2 and area 1.
      const size_t digit = drawn.call.find_first_of("0123456789", 1);
      ++areas[drawn.call[digit]];
      // Portable in another area: never the call's own.
      if (drawn.call.size() > digit + 2 && drawn.call[drawn.call.size() - 2] == '/' &&
          std::isdigit(static_cast<unsigned char>(drawn.call.back()))) {
        // For JA1ABC/3 the area digit is at index 2, the length 8 is more than 4, and the call
        // ends in a slash and a digit. /P and /QRP end in a letter and are not counted.
        ++portableArea;
        EXPECT_NE(drawn.call.back(), drawn.call[digit]) << drawn.call;
      }
    } else if (drawn.call.find('/') != std::string::npos && drawn.call.find('/') < 3) {
      // A prefix of one or two characters puts its slash at index 1 or 2. The shortest call
      // without one, such as K1A/P, has its slash at index 3.
      ++dxPrefixed;
    }
  }
  for (size_t b = 0; b < perBlock.size(); ++b) EXPECT_GT(perBlock[b], 0) << table.blocks[b].prefixes.front();
  // The stated weights: 70 in 100 Japanese, 4 in 100 of them portable in another area,
  // 3 in 100 of the others behind a DX prefix.
  EXPECT_NEAR(japanese / double(kDraws), 0.70, 0.01);
  // The share is taken of the Japanese calls alone: about 2,800 of 70,000. The DX share below is
  // about 900 of 30,000.
  EXPECT_NEAR(portableArea / double(japanese), 0.04, 0.005);
  EXPECT_NEAR(dxPrefixed / double(kDraws - japanese), 0.03, 0.005);
  EXPECT_EQ(areas.size(), 10u) << "Japanese calls come from all ten call areas";
}

TEST(CallsignGenerator, TheSameSeedDrawsTheSameCalls) {
  const CallsignGenerator generator(shippedTable().blocks);
  morse::Random a(11), b(11);
  // The draws alternate on one generator, so the calls may depend only on the Random passed in.
  for (int n = 0; n < 200; ++n) EXPECT_EQ(generator.draw(a).call, generator.draw(b).call);
}

TEST(CallsignTable, AMalformedLineIsRefusedWithItsNumber) {
  // The fields are weight, prefixes, area digits, suffix lengths and kind. The cases break them in
  // turn: zero weight, reversed or mixed prefix range, reversed digits, zero suffix length,
  // unknown kind, missing field, bad character, extra field and a range as weight.
  struct Case {
    const char* line;
  } cases[] = {{"0 JA-JS 0-9 2-3 JA"},  {"5 JS-JA 0-9 2-3 JA"}, {"5 JA-KS 0-9 2-3 JA"}, {"5 JA 9-0 2-3 JA"},
               {"5 JA 0-9 0-3 JA"},     {"5 JA 0-9 2-3 XX"},    {"5 JA 0-9 2-3"},        {"5 J? 0-9 2-3 JA"},
               {"5 JA 0-9 2-3 JA more"}, {"1-2 JA 0-9 2-3 JA"}};
  for (const Case& c : cases) {
    const MaterialLines material{"prefixes.txt", {{3, "52 JA-JS 0-9 2-3 JA"}, {7, c.line}}};
    const CallsignTable table = parseCallsignTable(material);
    EXPECT_TRUE(table.blocks.empty()) << c.line;
    EXPECT_NE(table.problem.find("prefixes.txt"), std::string::npos) << c.line;
    EXPECT_NE(table.problem.find(" 7 "), std::string::npos) << c.line;
  }
  const CallsignTable whole = parseCallsignTable({"prefixes.txt", {{1, "3 K,W,AA-AC 0-9 1-3 DX"}}});
  ASSERT_EQ(whole.blocks.size(), 1u);
  // AA-AC is expanded in place and the written order is kept, so K stays the front prefix that
  // names the block.
  EXPECT_EQ(whole.blocks[0].prefixes, (std::vector<std::string>{"K", "W", "AA", "AB", "AC"}));
}

}  // namespace
}  // namespace tambril::material
