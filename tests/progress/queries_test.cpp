// The statistics the store computes, over a small set of answers whose figures are known.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "morse/language.h"
#include "progress/store.h"
#include "text/sjis.h"

namespace tambril::progress {
namespace {

namespace fs = std::filesystem;

struct QueriesTest : ::testing::Test {
  fs::path dir;
  std::unique_ptr<Store> store;
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    std::string pattern = (fs::temp_directory_path() / "tambril-queries-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    store = Store::open((dir / "p.sqlite").string()).store;
    ASSERT_TRUE(store);
  }
  void TearDown() override {
    store.reset();
    fs::remove_all(dir);
  }
  void add(int code, const std::string& sent, const std::string& answered, Verdict v, int times = 1,
           int64_t time = kDay1, int speed = 100) {
    std::vector<Answer> batch(times, Answer{time, code, speed, Source::Answering, sent, answered, v});
    ASSERT_TRUE(store->record(batch));
  }
  static constexpr int64_t kDay1 = 1700006400;  // 2023-11-15 00:00 UTC
  static constexpr int64_t kDay2 = kDay1 + 86400 + 3600;
};

TEST_F(QueriesTest, AccuracyPutsTheWeakestFirstAndCountsNeitherExtrasNorTheOtherCode) {
  const std::string ne = text::sjis("ﾈ"), re = text::sjis("ﾚ");
  add(morse::kEuropean, "A", "A", Verdict::Right, 9);
  add(morse::kEuropean, "A", "N", Verdict::Wrong, 1);
  add(morse::kEuropean, "Q", "Q", Verdict::Right, 1);
  add(morse::kEuropean, "Q", "", Verdict::Missed, 3);
  add(morse::kEuropean, "B", "B", Verdict::Right, 1);
  add(morse::kEuropean, "B", "D", Verdict::Wrong, 3);  // as weak as Q, more answers: first
  add(morse::kEuropean, "", "E", Verdict::Extra, 5);
  add(morse::kJapanese, ne, re, Verdict::Wrong, 4);

  const auto rows = store->accuracy(morse::kEuropean);
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* character;
    int64_t right, total;
  } expected[] = {{"B", 1, 4}, {"Q", 1, 4}, {"A", 9, 10}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].character, expected[i].character) << i;
    EXPECT_EQ(rows[i].right, expected[i].right) << i;
    EXPECT_EQ(rows[i].total, expected[i].total) << i;
  }
  const auto japanese = store->accuracy(morse::kJapanese);
  ASSERT_EQ(japanese.size(), 1u);
  EXPECT_EQ(japanese[0].character, ne);
  EXPECT_EQ(japanese[0].total, 4);
}

TEST_F(QueriesTest, ConfusionsAreTheWrongPairsMostFrequentFirstUpToTheLimit) {
  add(morse::kEuropean, "B", "D", Verdict::Wrong, 3);
  add(morse::kEuropean, "A", "N", Verdict::Wrong, 1);
  add(morse::kEuropean, "S", "H", Verdict::Wrong, 5);
  add(morse::kEuropean, "S", "", Verdict::Missed, 8);
  add(morse::kEuropean, "S", "S", Verdict::Right, 8);
  const auto pairs = store->confusions(morse::kEuropean, 2);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].sent + pairs[0].answered, "SH");
  EXPECT_EQ(pairs[0].count, 5);
  EXPECT_EQ(pairs[1].sent + pairs[1].answered, "BD");
  EXPECT_EQ(pairs[1].count, 3);
}

TEST_F(QueriesTest, DaysGiveAccuracyMeanSpeedAndCharactersPerLocalDate) {
  add(morse::kEuropean, "A", "A", Verdict::Right, 3, kDay1, 80);
  add(morse::kEuropean, "A", "N", Verdict::Wrong, 1, kDay1 + 100, 120);
  add(morse::kEuropean, "", "E", Verdict::Extra, 1, kDay1 + 200, 100);
  add(morse::kEuropean, "K", "K", Verdict::Right, 2, kDay2, 150);
  const auto days = store->days(morse::kEuropean);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].day, "2023-11-15");
  EXPECT_EQ(days[0].right, 3);
  EXPECT_EQ(days[0].total, 4);
  EXPECT_DOUBLE_EQ(days[0].meanSpeedTempo, (3 * 80 + 120 + 100) / 5.0);
  EXPECT_EQ(days[1].day, "2023-11-16");
  EXPECT_EQ(days[1].total, 2);
  EXPECT_TRUE(store->days(morse::kJapanese).empty());
}

TEST(AnswersCsv, QuotesByTheRfcAndWritesKanaAsUtf8) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::vector<Answer> answers = {
      {1700006400, morse::kJapanese, 90, Source::CopyCheck, text::sjis("ﾈ"), text::sjis("ﾚ"), Verdict::Wrong},
      {1700006401, morse::kEuropean, 100, Source::Answering, ",", "\"", Verdict::Wrong},
      {1700006402, morse::kEuropean, 100, Source::Koch, "", "E", Verdict::Extra},
  };
  EXPECT_EQ(answersCsv(answers),
            "time,code,speed,source,sent,answered,verdict\r\n"
            "2023-11-15 00:00:00,wabun,90,copy,ﾈ,ﾚ,wrong\r\n"
            "2023-11-15 00:00:01,international,100,answering,\",\",\"\"\"\",wrong\r\n"
            "2023-11-15 00:00:02,international,100,koch,,E,extra\r\n");
}

}  // namespace
}  // namespace tambril::progress
