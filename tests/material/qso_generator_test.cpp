// Generated contacts: the same seed makes the same text, and every text sounds whole in its code.
#include <gtest/gtest.h>

#include <set>

#include "material/material_file.h"
#include "material/qso_generator.h"
#include "morse/language.h"
#include "text/sjis.h"

namespace tambril::material {
namespace {

CallsignGenerator shippedCalls() {
  const CallsignTable table = loadCallsignTable({std::filesystem::path(TAMBRIL_SOURCE_DIR) / "data" / "material"});
  EXPECT_EQ(table.problem, "");
  return CallsignGenerator(table.blocks);
}

TEST(QsoGenerator, EachKindIsDeterministicFromItsSeedAndSendableInItsCode) {
  const CallsignGenerator calls = shippedCalls();
  struct Case {
    QsoKind kind;
    morse::Language code;
    const char* holds;  // UTF-8: a piece every text of the kind has
  } cases[] = {{QsoKind::RagChew, morse::kEuropean, " TNX FER QSO 73 ES GL "},
               {QsoKind::CqWw, morse::kEuropean, " 5NN "},
               {QsoKind::AllJa, morse::kEuropean, " 599 "},
               {QsoKind::Jidx, morse::kEuropean, "CQ JA "},
               {QsoKind::WabunRagChew, morse::kJapanese, " ﾎﾚ "}};
  for (const Case& c : cases) {
    EXPECT_EQ(qsoCode(c.kind), c.code);
    std::set<std::string> distinct;
    for (uint64_t seed = 0; seed < 1000; ++seed) {
      const std::string text = makeQso(c.kind, calls, seed);
      ASSERT_EQ(text, makeQso(c.kind, calls, seed)) << "seed " << seed;
      ASSERT_TRUE(sendable(text, c.code)) << text::utf8(text);
      ASSERT_NE(text.find(text::sjis(c.holds)), std::string::npos) << text::utf8(text);
      ASSERT_EQ(text.find("  "), std::string::npos) << text::utf8(text);
      distinct.insert(text);
    }
    EXPECT_GT(distinct.size(), 990u) << "seeds make different contacts";
  }
  // The Wabun rag-chew switches to Wabun and back as often as it has overs in kana.
  const std::string wabun = makeQso(QsoKind::WabunRagChew, calls, 5);
  size_t hore = 0, rata = 0;
  for (size_t at = 0; (at = wabun.find(text::sjis(" ﾎﾚ "), at)) != std::string::npos; ++at) ++hore;
  for (size_t at = 0; (at = wabun.find(text::sjis(" ﾗﾀ "), at)) != std::string::npos; ++at) ++rata;
  EXPECT_EQ(hore, 3u);
  EXPECT_EQ(rata, 3u);
}

}  // namespace
}  // namespace tambril::material
