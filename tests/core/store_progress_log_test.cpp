// The progress port over a real store file, and what it does when there is none.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// The time is left unset, so the stamps checked later must come from the log.
progress::Answer wrongE() {
  return {.code = morse::kEuropean, .speedTempo = 100, .sent = "E", .answered = "T", .verdict = progress::Verdict::Wrong};
}

TEST(StoreProgressLog, KeepsStampedAnswersInAFolderItCreates) {
  ScopedCurrentDir dir;
  const std::string path = (fs::current_path() / "data" / "tambril" / "progress.sqlite").string();
  std::vector<std::string> told;
  const int64_t before = std::time(nullptr);
  {
    // The inner scope destroys the log before the file is opened separately, so the later checks
    // see what is kept on disk and not what the log holds in memory.
    StoreProgressLog log(path, [&](const std::string& m) { told.push_back(m); });
    ASSERT_TRUE(log.usable());
    log.record(wrongE());
    log.recordAll({wrongE(), wrongE()});
    const auto rows = log.accuracy(morse::kEuropean);
    ASSERT_EQ(rows.size(), 1u);
    // One row, because the three answers are for the same character; they are expected here
    // without a call to waitWritten.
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

// The sqlite3 program holding a write transaction on `path` until released.
class OtherProgram {
 public:
  // The INSERT in hold() needs the table `kept`, so the store must already have been created at
  // this path.
  explicit OtherProgram(const std::string& path) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // With its own copy of the write end open, the child would never see the end of its input,
      // and the waitpid in release() would hang.
      close(in[1]);
      close(out[0]);
      execlp("sqlite3", "sqlite3", path.c_str(), static_cast<char*>(nullptr));
      // Reached only if sqlite3 could not be started; _exit leaves without running the test
      // program's exit handlers in the child.
      _exit(127);
    }
    close(in[0]);
    // While the parent kept this end open, the read in hold() could not see end of file if the
    // child died, and would block.
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  // True once the program says it holds the lock.
  bool hold() {
    // IMMEDIATE takes the write lock at once instead of at the first write. The print comes last,
    // so "held" is heard only after both statements have been run.
    say("BEGIN IMMEDIATE; INSERT INTO kept VALUES ('held', 'x');\n.print held\n");
    std::string heard;
    char c;
    while (heard.find("held") == std::string::npos && read(from_, &c, 1) == 1) heard += c;
    return heard.find("held") != std::string::npos;
  }
  void release() {
    say("COMMIT;\n");
    // End of input makes sqlite3 exit, and waiting for that exit means the commit is over when
    // release() returns. Setting to_ to -1 keeps the destructor from releasing twice.
    close(to_);
    to_ = -1;
    waitpid(child_, nullptr, 0);
  }
  ~OtherProgram() {
    if (to_ >= 0) release();
    close(from_);
  }

 private:
  // A failed ASSERT leaves only this function; the caller goes on.
  void say(const std::string& text) { ASSERT_EQ(write(to_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  pid_t child_ = -1;
  int to_ = -1, from_ = -1;
};

// Another program holds a write transaction: the core goes on, nothing is told (it has not lasted
// a minute), and the answers are in the file once it lets go.
TEST(StoreProgressLog, AStoreHeldByAnotherProgramDelaysTheAnswersWithoutLosingThem) {
  ScopedCurrentDir dir;
  const std::string path = (fs::current_path() / "progress.sqlite").string();
  std::vector<std::string> told;
  int notes = 0;
  {
    StoreProgressLog log(path, [&](const std::string& m) { told.push_back(m); },
                         [&](progress::AnswerWriter::Event, const std::string&) { ++notes; });
    ASSERT_TRUE(log.usable());
    // Declared after the log and so destroyed before it: if an assertion ends the test early, the
    // lock is let go before the log shuts down.
    OtherProgram other(path);
    ASSERT_TRUE(other.hold());
    log.record(wrongE());
    log.recordAll({wrongE(), wrongE()});
    log.setKochLevel(morse::kEuropean, 6);
    // The level is answered although it cannot be in the file yet, so a pending level must be
    // visible to its reader.
    EXPECT_EQ(log.kochLevel(morse::kEuropean), 6);
    EXPECT_TRUE(log.accuracy(morse::kEuropean).empty());  // not in the file yet, and no wait for it
    EXPECT_FALSE(log.waitWritten(std::chrono::milliseconds(0)));
    other.release();
    EXPECT_TRUE(log.waitWritten(std::chrono::seconds(30)));
    EXPECT_EQ(log.accuracy(morse::kEuropean).size(), 1u);
  }
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(notes, 0);
  auto store = progress::Store::open(path).store;
  ASSERT_TRUE(store);
  EXPECT_EQ(store->answerCount(), 3);
  EXPECT_EQ(store->level(morse::kEuropean), 6);
}

TEST(StoreProgressLog, WithoutAUsableFileItTellsOnceAndTheTrainerGoesOn) {
  ScopedCurrentDir dir;
  std::ofstream("plain-file") << "x";
  const std::string folderIsAFile = (fs::current_path() / "plain-file" / "tambril" / "progress.sqlite").string();
  const std::string foreign = (fs::current_path() / "foreign.sqlite").string();
  ASSERT_EQ(std::system(("sqlite3 '" + foreign + "' 'CREATE TABLE notes (x)'").c_str()), 0);
  // The first path fails because a plain file stands where a folder is needed. The second is a
  // valid database with somebody else's table, which is refused and not taken over.
  for (const std::string& path : {folderIsAFile, foreign}) {
    SCOPED_TRACE(path);
    std::vector<std::string> told;
    StoreProgressLog log(path, [&](const std::string& m) { told.push_back(m); });
    log.record(wrongE());
    log.recordAll({wrongE()});
    log.setKochLevel(morse::kEuropean, 2);
    // Unlike a store that is merely locked, an unusable one does not hold the level in memory
    // either.
    EXPECT_EQ(log.kochLevel(morse::kEuropean), std::nullopt);
    EXPECT_FALSE(log.usable());
    EXPECT_TRUE(log.accuracy(morse::kEuropean).empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("成績は記録されません"), std::string::npos) << told[0];
    EXPECT_EQ(told[0], log.problem());
  }
}

TEST(StoreProgressLog, ADamagedFileIsToldOnceAndRecordingGoesOnInANewOne) {
  ScopedCurrentDir dir;
  const std::string path = (fs::current_path() / "progress.sqlite").string();
  // These bytes lack the SQLite header, so the file is no database at all. Unlike the foreign
  // database, it is moved aside and the log stays usable.
  std::ofstream(path, std::ios::binary) << std::string(4096, '\x7f');
  std::vector<std::string> told;
  {
    StoreProgressLog log(path, [&](const std::string& m) { told.push_back(m); });
    ASSERT_TRUE(log.usable());
    log.record(wrongE());
    log.setKochLevel(morse::kEuropean, 4);
    EXPECT_EQ(log.kochLevel(morse::kEuropean), 4);  // before the writer has written it, too
    EXPECT_EQ(log.accuracy(morse::kEuropean).size(), 1u);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("progress.sqlite.damaged"), std::string::npos) << told[0];
  EXPECT_TRUE(fs::exists(path + ".damaged"));
  told.clear();
  // A second log on the same path finds the replacement an ordinary store: nothing is told and the
  // level is read back from disk.
  StoreProgressLog again(path, [&](const std::string& m) { told.push_back(m); });
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(again.kochLevel(morse::kEuropean), 4);
}

}  // namespace
}  // namespace tambril::testing
