// The statistics the store computes, over a small set of answers whose figures are known.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "morse/language.h"
#include "progress/answers_csv.h"
#include "progress/store.h"
#include "text/sjis.h"

namespace tambril::progress {
namespace {

namespace fs = std::filesystem;

// Answers with known verdicts go into a temporary SQLite file, and the figures the store computes
// from them are compared with values worked out by hand. Each fixture test gets its own folder and
// store, fills it through add(), then queries it by code, so expected counts can be read straight
// off the add() calls. Time is pinned to UTC because dates are formed in local time. The CSV test
// at the end uses no store and formats a list of answers directly.
struct QueriesTest : ::testing::Test {
  fs::path dir;
  std::unique_ptr<Store> store;
  void SetUp() override {
    // Without a fixed zone the dates would depend on the machine: kDay1 is midnight UTC, so one
    // hour further west it still belongs to 14 November.
    setenv("TZ", "UTC", 1);
    tzset();
    std::string pattern = (fs::temp_directory_path() / "tambril-queries-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer, not a
    // literal or a temporary path's c_str().
    dir = mkdtemp(pattern.data());
    store = Store::open((dir / "p.sqlite").string()).store;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use store
    // without checking it.
    ASSERT_TRUE(store);
  }
  void TearDown() override {
    // The database is closed before its folder is deleted, so SQLite doesn't close onto files that
    // are already gone.
    store.reset();
    fs::remove_all(dir);
  }
  void add(morse::Language code, const std::string& sent, const std::string& answered, Verdict v, int times = 1,
           int64_t time = kDay1, int speed = 100) {
    // The copies are identical, timestamp included, and go in with one record() call. Effective
    // tempo is not given and keeps its default.
    std::vector<Answer> batch(times, Answer{time, code, speed, Source::Answering, sent, answered, v});
    // ASSERT_TRUE returns from add() only; the calling test is marked failed but runs on.
    ASSERT_TRUE(store->record(batch));
  }
  static constexpr int64_t kDay1 = 1700006400;  // 2023-11-15 00:00 UTC
  // One day and one hour later, which is 01:00 UTC on 16 November: clearly the next date, and more
  // than 24 hours after kDay1.
  static constexpr int64_t kDay2 = kDay1 + 86400 + 3600;
};

TEST_F(QueriesTest, AccuracyPutsTheWeakestFirstAndCountsNeitherExtrasNorTheOtherCode) {
  const std::string ne = text::sjis("ﾈ"), re = text::sjis("ﾚ");
  add(morse::kEuropean, "A", "A", Verdict::Right, 9);
  add(morse::kEuropean, "A", "N", Verdict::Wrong, 1);
  add(morse::kEuropean, "Q", "Q", Verdict::Right, 1);
  // A missed character counts against accuracy just as a wrong one does: 1 right and 3 missed give
  // Q 1 of 4.
  add(morse::kEuropean, "Q", "", Verdict::Missed, 3);
  add(morse::kEuropean, "B", "B", Verdict::Right, 1);
  add(morse::kEuropean, "B", "D", Verdict::Wrong, 3);  // as weak as Q, more answers: first
  add(morse::kEuropean, "", "E", Verdict::Extra, 5);
  add(morse::kJapanese, ne, re, Verdict::Wrong, 4);

  const auto rows = store->accuracy(morse::kEuropean);
  // Must stop the test on a mismatch, since the loop below indexes expected, which has three
  // entries, by the size of rows.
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
  // Rows are keyed by the character sent, so the answered kana gets no row of its own although it
  // was typed four times.
  const auto japanese = store->accuracy(morse::kJapanese);
  ASSERT_EQ(japanese.size(), 1u);
  EXPECT_EQ(japanese[0].character, ne);
  EXPECT_EQ(japanese[0].total, 4);
}

TEST_F(QueriesTest, ConfusionsAreTheWrongPairsMostFrequentFirstUpToTheLimit) {
  add(morse::kEuropean, "B", "D", Verdict::Wrong, 3);
  add(morse::kEuropean, "A", "N", Verdict::Wrong, 1);
  add(morse::kEuropean, "S", "H", Verdict::Wrong, 5);
  // These eight misses and the eight right answers below outnumber the real confusions; if either
  // were counted, it would head the list instead of S taken for H.
  add(morse::kEuropean, "S", "", Verdict::Missed, 8);
  add(morse::kEuropean, "S", "S", Verdict::Right, 8);
  // Three wrong pairs exist with counts 5, 3 and 1, so a limit of 2 has to drop A taken for N.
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
  // An extra has no sent character, so it stays out of right and total but still counts towards
  // the mean speed.
  add(morse::kEuropean, "", "E", Verdict::Extra, 1, kDay1 + 200, 100);
  add(morse::kEuropean, "K", "K", Verdict::Right, 2, kDay2, 150);
  const auto days = store->days(morse::kEuropean);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].day, "2023-11-15");
  EXPECT_EQ(days[0].right, 3);
  EXPECT_EQ(days[0].total, 4);
  // The mean is weighted by answers, not by distinct speeds: (240 + 120 + 100) / 5 = 92, while
  // total is 4 because the extra is left out there.
  EXPECT_DOUBLE_EQ(days[0].meanSpeedTempo, (3 * 80 + 120 + 100) / 5.0);
  EXPECT_EQ(days[1].day, "2023-11-16");
  EXPECT_EQ(days[1].total, 2);
  EXPECT_TRUE(store->days(morse::kJapanese).empty());
}

TEST_F(QueriesTest, RecentAccuracyTakesEachCharactersLastAnswersOrItsLastDaysWhicheverHoldMore) {
  // E: 300 old misses, then 200 right: the last 200 are all right, the old misses drop out.
  add(morse::kEuropean, "E", "", Verdict::Missed, 300, kDay1);
  add(morse::kEuropean, "E", "E", Verdict::Right, 200, kDay1 + 60);
  // T: 250 answers within the window, 50 of them wrong: all count, more than 200.
  add(morse::kEuropean, "T", "E", Verdict::Wrong, 50, kDay2);
  add(morse::kEuropean, "T", "T", Verdict::Right, 200, kDay2);
  // A: few answers, all kept whatever their age.
  add(morse::kEuropean, "A", "N", Verdict::Wrong, 3, kDay1);
  // Extras fall inside the window, yet must neither use up places in E's last 200 nor make a row
  // for the empty character.
  add(morse::kEuropean, "", "E", Verdict::Extra, 5, kDay2);
  // The window starts at kDay2 inclusive, as T's answers carry exactly that time. E has nothing in
  // it and falls back to its last 200. The result is ordered by share: A 0, T 0.8, E 1.
  const auto rows = store->recentAccuracy(morse::kEuropean, kDay2, 200);
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* character;
    int64_t right, total;
  } expected[] = {{"A", 0, 3}, {"T", 200, 250}, {"E", 200, 200}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].character, expected[i].character) << i;
    EXPECT_EQ(rows[i].right, expected[i].right) << i;
    EXPECT_EQ(rows[i].total, expected[i].total) << i;
  }
  // All time, E's old misses make it the weakest after A.
  EXPECT_EQ(store->accuracy(morse::kEuropean)[1].character, "E");
}

TEST_F(QueriesTest, KochSessionsAreKeptPerCodeOldestFirst) {
  const KochSession first{kDay1, morse::kEuropean, 2, 95, true}, second{kDay2, morse::kEuropean, 3, 72, false},
      wabun{kDay2, morse::kJapanese, 2, 90, true};
  // The Japanese session is recorded between the two European ones, so a query that ignored the
  // code would show it in the middle.
  for (const KochSession& s : {first, wabun, second}) ASSERT_TRUE(store->recordKochSession(s));
  EXPECT_EQ(store->kochSessions(morse::kEuropean), (std::vector<KochSession>{first, second}));
  EXPECT_EQ(store->kochSessions(morse::kJapanese), (std::vector<KochSession>{wabun}));
}

// This is a plain TEST without the fixture, so it has to set the time zone itself before times are
// formatted.
TEST(AnswersCsv, QuotesByTheRfcAndWritesKanaAsUtf8) {
  setenv("TZ", "UTC", 1);
  tzset();
  // Tempo 90 is 64 字/分 and 9 WPM; 140 with gaps stretched to tempo 84 is 100 字/分, 14 and 8.4 WPM.
  const std::vector<Answer> answers = {
      {1700006400, morse::kJapanese, 90, Source::CopyCheck, text::sjis("ﾈ"), text::sjis("ﾚ"), Verdict::Wrong},
      {1700006401, morse::kEuropean, 140, Source::Answering, ",", "\"", Verdict::Wrong},
      {1700006402, morse::kEuropean, 140, Source::Koch, "", "E", Verdict::Extra, 84},
  };
  // The text starts with the UTF-8 byte order mark and ends each line with CRLF. A comma is
  // wrapped in quotes, and a lone quote becomes four: two around it and itself doubled. The first
  // two answers set no effective tempo, so that column repeats the full speed; the third shows 8.4
  // from 84. The \xBF escape ends at the t of time only because t is no hex digit.
  EXPECT_EQ(answersCsv(answers),
            "\xEF\xBB\xBFtime,code,speed_cpm,speed_wpm,effective_wpm,source,sent,answered,verdict\r\n"
            "2023-11-15 00:00:00,wabun,64,9.0,9.0,copy,ﾈ,ﾚ,wrong\r\n"
            "2023-11-15 00:00:01,international,100,14.0,14.0,answering,\",\",\"\"\"\",wrong\r\n"
            "2023-11-15 00:00:02,international,100,14.0,8.4,koch,,E,extra\r\n");
}

}  // namespace
}  // namespace tambril::progress
