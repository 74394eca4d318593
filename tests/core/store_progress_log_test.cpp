// The progress port over a real store file, and what it does when there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/store_progress_log.h"
#include "morse/language.h"
#include "scoped_current_dir.h"

namespace tambril::testing {
namespace {

namespace fs = std::filesystem;

progress::Answer wrongE() {
  return {.code = morse::kEuropean, .speedTempo = 100, .sent = "E", .answered = "T", .verdict = progress::Verdict::Wrong};
}

TEST(StoreProgressLog, KeepsStampedAnswersInAFolderItCreates) {
  ScopedCurrentDir dir;
  const std::string path = (fs::current_path() / "data" / "tambril" / "progress.sqlite").string();
  std::vector<std::string> told;
  const int64_t before = std::time(nullptr);
  {
    StoreProgressLog log(path, [&](const std::string& m) { told.push_back(m); });
    ASSERT_NE(log.store(), nullptr);
    log.record(wrongE());
    log.recordAll({wrongE(), wrongE()});
    const auto rows = log.accuracy(morse::kEuropean);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].total, 3);
    EXPECT_EQ(log.kochLevel(morse::kJapanese), std::nullopt);
    log.setKochLevel(morse::kJapanese, 3);
  }
  EXPECT_TRUE(told.empty());
  auto store = progress::Store::open(path).store;
  ASSERT_TRUE(store);
  const auto kept = store->answers();
  ASSERT_EQ(kept.size(), 3u);
  for (const progress::Answer& a : kept) {
    EXPECT_GE(a.time, before);
    EXPECT_LE(a.time, std::time(nullptr));
  }
  EXPECT_EQ(StoreProgressLog(path, nullptr).kochLevel(morse::kJapanese), 3);
}

TEST(StoreProgressLog, WithoutAUsableFileItTellsOnceAndTheTrainerGoesOn) {
  ScopedCurrentDir dir;
  std::ofstream("plain-file") << "x";
  std::ofstream("garbage.sqlite", std::ios::binary) << std::string(2048, '\x7f');
  const std::string folderIsAFile = (fs::current_path() / "plain-file" / "tambril" / "progress.sqlite").string();
  const std::string corrupt = (fs::current_path() / "garbage.sqlite").string();
  // Opens, but the first write fails: it has the schema's version without its tables.
  const std::string hollow = (fs::current_path() / "hollow.sqlite").string();
  {
    auto made = progress::Store::open(hollow).store;
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->setValue("x", "y"));
  }
  ASSERT_EQ(std::system(("sqlite3 '" + hollow + "' 'DROP TABLE answers'").c_str()), 0);
  for (const std::string& path : {folderIsAFile, corrupt, hollow}) {
    SCOPED_TRACE(path);
    std::vector<std::string> told;
    StoreProgressLog log(path, [&](const std::string& m) { told.push_back(m); });
    log.record(wrongE());
    log.recordAll({wrongE()});
    log.setKochLevel(morse::kEuropean, 2);
    EXPECT_EQ(log.kochLevel(morse::kEuropean), std::nullopt);
    EXPECT_EQ(log.store(), nullptr);
    EXPECT_TRUE(log.accuracy(morse::kEuropean).empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("成績は記録されません"), std::string::npos) << told[0];
    EXPECT_EQ(told[0], log.problem());
  }
}

}  // namespace
}  // namespace tambril::testing
