// The store on real files: creation and migration, refusals that lose nothing, a killed writer,
// the kept values.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "morse/language.h"
#include "progress/store.h"

namespace tambril::progress {
namespace {

namespace fs = std::filesystem;

// Real database files are created, damaged, raced for and interrupted in a temporary folder, then
// checked both through the store and from outside it. The helper sql() looks at a file over its
// own SQLite connection, and bytesOf() compares whole files to prove that a refusal or a move
// changed nothing. Tests that need a second process fork, and those children leave through _exit
// or a kill so that they never run the parent's cleanup. Stores are usually closed before a file
// is inspected, because in WAL mode recent changes may still sit in a separate log.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tambril-store-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // One test takes away write permission on the folder, and without it the entries inside could
    // not be deleted. The error_code overloads keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

// Runs SQL on a file directly, as another program (or an older trainer) would.
std::string sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  std::string out;
  // A lambda without captures converts to the C callback SQLite wants, so the output string
  // travels through the void pointer. Every value is followed by a bar and NULL becomes empty:
  // version 3 and journal mode wal read as "3|wal|". Returning 0 lets the query go on.
  auto collect = [](void* o, int n, char** values, char**) {
    for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(values[i] ? values[i] : "") + "|";
    return 0;
  };
  char* error = nullptr;
  // On failure the message replaces any rows already collected, so a comparison with expected
  // output can't pass by accident.
  if (sqlite3_exec(db, statements.c_str(), collect, &out, &error) != SQLITE_OK) out = std::string("error: ") + error;
  sqlite3_free(error);
  sqlite3_close(db);
  return out;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Answer answer(std::string sent, std::string answered, Verdict v, int64_t time = 1700000000) {
  return {time, morse::kEuropean, 100, Source::Answering, std::move(sent), std::move(answered), v};
}

TEST(Store, CreatesAFreshFileAndMigratesAVersionOneFileKeepingItsAnswers) {
  TempDir dir;
  const fs::path fresh = dir.path / "fresh.sqlite", old = dir.path / "old.sqlite";
  // The first schema as an older trainer left it, with one answer.
  sql(old,
      "CREATE TABLE answers (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, code INTEGER NOT NULL,"
      " speed INTEGER NOT NULL, source INTEGER NOT NULL, sent BLOB NOT NULL, answered BLOB NOT NULL,"
      " verdict INTEGER NOT NULL);"
      "INSERT INTO answers VALUES (1, 1700000000, 1, 90, 1, CAST('K' AS BLOB), CAST('R' AS BLOB), 1);"
      "PRAGMA user_version=1;");
  // Both files go through the same steps and must end up with the same schema, whether it was
  // created at once or reached by migration.
  for (const fs::path& file : {fresh, old}) {
    SCOPED_TRACE(file.filename().string());
    auto opened = Store::open(file.string());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.store->setLevel(morse::kJapanese, 4));
    Answer stretched = answer("A", "A", Verdict::Right);
    stretched.effectiveTempo = 84;
    EXPECT_TRUE(opened.store->record(stretched));
    EXPECT_TRUE(opened.store->recordKochSession({1700000000, morse::kEuropean, 2, 90, true}));
    opened.store.reset();
    // WAL mode is stored in the database file itself, which is why a separate connection sees it
    // too.
    EXPECT_EQ(sql(file, "PRAGMA user_version; PRAGMA journal_mode;"), "3|wal|");
    EXPECT_EQ(sql(file, "SELECT level, percent, passed FROM koch_sessions"), "2|90|1|");
    // Indexes that SQLite makes by itself for constraints have a NULL sql column, so this filter
    // leaves the ones created explicitly.
    EXPECT_EQ(sql(file, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
              "answers_by_code_sent|answers_by_code_time|");
  }
  auto reopened = Store::open(old.string());
  ASSERT_TRUE(reopened.store);
  const auto kept = reopened.store->answers();
  // One answer comes from the old file and one was recorded in the loop above.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].sent, "K");
  EXPECT_EQ(kept[0].answered, "R");
  EXPECT_EQ(kept[0].verdict, Verdict::Wrong);
  EXPECT_EQ(kept[0].speedTempo, 90);
  EXPECT_EQ(kept[0].effectiveTempo, 0);  // kept before effective speeds were
  EXPECT_EQ(kept[1].effectiveTempo, 84);
  EXPECT_EQ(reopened.store->level(morse::kJapanese), 4);
  // Levels are kept per code, and one that was never set is reported as absent, not as zero.
  EXPECT_EQ(reopened.store->level(morse::kEuropean), std::nullopt);
}

TEST(Store, RefusesWhatItCannotUseWithOneLineAndLeavesTheFileAsItWas) {
  TempDir dir;
  const fs::path foreign = dir.path / "foreign.sqlite", newer = dir.path / "newer.sqlite",
                 negative = dir.path / "negative.sqlite";
  // Another program's database at the store's path: version 0, but tables of its own.
  sql(foreign, "CREATE TABLE notes (x); INSERT INTO notes VALUES ('mine');");
  // Version 99 is above the schema version the store knows, and the error must name it.
  sql(newer, "CREATE TABLE future (x); PRAGMA user_version=99;");
  sql(negative, "CREATE TABLE other (x); PRAGMA user_version=-1;");
  // The bytes are taken before any open, so even a changed header field or journal mode would show
  // up at the end.
  const std::string foreignBytes = bytesOf(foreign), newerBytes = bytesOf(newer), negativeBytes = bytesOf(negative);
  const struct {
    fs::path file;
    std::string mentions;
  } cases[] = {{foreign, "SQLite"},
               {newer, "99"},
               {negative, "-1"},
               {dir.path / "no-folder" / "p.sqlite", "no-folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const auto opened = Store::open(c.file.string());
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find(c.mentions), std::string::npos) << opened.error;
    // The message has to fit on one line, so a line break from SQLite or a path must not get
    // through.
    EXPECT_EQ(opened.error.find('\n'), std::string::npos);
  }
  EXPECT_EQ(bytesOf(foreign), foreignBytes);
  EXPECT_EQ(bytesOf(newer), newerBytes);
  EXPECT_EQ(bytesOf(negative), negativeBytes);
  // A healthy database that belongs to something else must not be treated as damaged and moved
  // away.
  EXPECT_FALSE(fs::exists(Store::damagedPath(foreign.string())));
}

// A store with answers whose pages are then overwritten in the middle, as a failing disk does.
void damagePages(const fs::path& file) {
  {
    // The inner scope closes the store before the file is overwritten; otherwise the closing
    // connection could write good pages over the damage.
    auto store = Store::open(file.string()).store;
    ASSERT_TRUE(store);
    // Enough rows to make the file reach well past the region overwritten below.
    std::vector<Answer> many(3000, answer("E", "T", Verdict::Wrong));
    ASSERT_TRUE(store->record(many));
  }
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // the last connection folded the log in
  // Opening for both input and output keeps the existing contents; output alone would truncate the
  // file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // Bytes 12288 to 28671 are overwritten. The header at the start survives, so the file still
  // looks like a SQLite database and the damage shows only when later pages are read.
  f.seekp(4096 * 3);
  f << std::string(4096 * 4, '\x55');
}

TEST(Store, ADamagedFileIsMovedAsideWholeAndANewOneStartedWithANotice) {
  TempDir dir;
  const fs::path notADatabase = dir.path / "garbage.sqlite", brokenPages = dir.path / "pages.sqlite",
                 secondTime = dir.path / "again.sqlite";
  // The first bytes are not the SQLite header, so this file fails as a database from the start,
  // unlike the one with broken pages.
  std::ofstream(notADatabase, std::ios::binary) << std::string(4096, 'x') << "not a database";
  damagePages(brokenPages);
  // An earlier damaged file is kept too.
  std::ofstream(secondTime, std::ios::binary) << std::string(4096, 'y');
  // The usual name for a damaged file is already taken here, so the next one has to go to the same
  // name with .2 added.
  std::ofstream(Store::damagedPath(secondTime.string()), std::ios::binary) << "earlier";
  const struct {
    fs::path file;
    std::string aside;
  } cases[] = {{notADatabase, Store::damagedPath(notADatabase.string())},
               {brokenPages, Store::damagedPath(brokenPages.string())},
               {secondTime, Store::damagedPath(secondTime.string()) + ".2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    // Read before opening, because the open moves this file away and puts a new one at its path.
    const std::string damagedBytes = bytesOf(c.file);
    auto opened = Store::open(c.file.string());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_NE(opened.notice.find(c.aside), std::string::npos) << opened.notice;
    EXPECT_EQ(opened.notice.find('\n'), std::string::npos);
    EXPECT_EQ(opened.store->answerCount(), 0);
    EXPECT_TRUE(opened.store->record(answer("A", "A", Verdict::Right)));
    opened.store.reset();
    // Compared after the new store has been written to and closed, so this also shows that the
    // moved file is no longer in use.
    EXPECT_EQ(bytesOf(c.aside), damagedBytes);
    // The new file is whole and opens without a notice.
    const auto reopened = Store::open(c.file.string());
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.notice, "");
    EXPECT_EQ(reopened.store->answerCount(), 1);
  }
  EXPECT_EQ(bytesOf(Store::damagedPath(secondTime.string())), "earlier");
}

// Two copies starting at once on a new file: both must come up, the schema made once.
TEST(Store, CopiesStartingTogetherOnANewFileAllOpenIt) {
  TempDir dir;
  // Whether the copies collide depends on scheduling, so a single round proves little; each round
  // uses a new file name to repeat the first start.
  constexpr int kRounds = 150, kCopies = 3;
  for (int round = 0; round < kRounds; ++round) {
    const std::string file = (dir.path / ("p" + std::to_string(round) + ".sqlite")).string();
    // The pipe serves as a starting gate: nothing is ever written to it, and a read returns only
    // once every write end is closed.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[kCopies];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The child holds an inherited write end. If it kept it open, its own read and those of
        // its siblings would never see the end of the pipe.
        close(gate[1]);
        char c;
        [[maybe_unused]] const ssize_t released = read(gate[0], &c, 1);  // returns when the parent closes
        auto opened = Store::open(file);
        if (!opened.store) std::fprintf(stderr, "%s\n", opened.error.c_str());
        if (opened.store && !opened.store->record(answer("E", "E", Verdict::Right)))
          std::fprintf(stderr, "%s\n", opened.store->lastError().c_str());
        // _exit skips destructors, so the child doesn't delete the shared folder through its copy
        // of TempDir. Status 0 needs an opened store and an empty lastError(), so a failed
        // record() counts too.
        _exit(opened.store && opened.store->lastError().empty() ? 0 : 1);
      }
    }
    close(gate[0]);
    // Closing the parent's write end is what releases the children, after all of them have been
    // forked.
    close(gate[1]);
    int failed = 0;
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      // A child killed by a signal counts as failed, as does one with a nonzero status. The check
      // comes after the loop so that no child is left unwaited.
      failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(failed, 0) << "round " << round;
    // With schema version 3 and three copies the result is "3|3|": one answer from each copy, none
    // lost to the race.
    ASSERT_EQ(sql(file, "PRAGMA user_version; SELECT COUNT(*) FROM answers;"), std::to_string(progress::Store::kSchemaVersion) + "|" + std::to_string(kCopies) + "|");
  }
}

// A file that claims the schema without holding it: every use fails with a message, none crashes.
TEST(Store, AFileWithoutItsTablesFailsEachUseWithAMessage) {
  TempDir dir;
  const fs::path file = dir.path / "hollow.sqlite";
  // With the current version number already set, open has no reason to create or migrate tables,
  // so their absence is noticed only on use.
  sql(file, "CREATE TABLE unrelated (x); PRAGMA user_version=" + std::to_string(Store::kSchemaVersion) + ";");
  auto opened = Store::open(file.string());
  ASSERT_TRUE(opened.store) << opened.error;
  Store& store = *opened.store;
  EXPECT_FALSE(store.record(answer("E", "T", Verdict::Wrong)));
  // The message must name the missing table, which tells this failure from others.
  EXPECT_NE(store.lastError().find("answers"), std::string::npos) << store.lastError();
  EXPECT_FALSE(store.setLevel(morse::kEuropean, 2));
  EXPECT_EQ(store.level(morse::kEuropean), std::nullopt);
  EXPECT_TRUE(store.accuracy(morse::kEuropean).empty());
  EXPECT_TRUE(store.confusions(morse::kEuropean, 5).empty());
  EXPECT_TRUE(store.days(morse::kEuropean).empty());
  EXPECT_TRUE(store.answers().empty());
  // Reads give the same result for a failure as for an empty store: no rows, no value or a count
  // of 0. Writes report failure through their return value.
  EXPECT_EQ(store.answerCount(), 0);
  EXPECT_FALSE(store.recordKochSession({1700000000, morse::kEuropean, 2, 90, true}));
  EXPECT_TRUE(store.kochSessions(morse::kEuropean).empty());
  EXPECT_TRUE(store.recentAccuracy(morse::kEuropean, 0, 200).empty());
}

// Root writes anywhere, so the read-only case runs as an unprivileged user in a child.
TEST(Store, ARefusedFolderGivesAMessageInsteadOfAFile) {
  TempDir dir;
  // Read and execute stay on for others as well, since the child may run as a different user and
  // must still reach the folder; only writing is refused.
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string file = (dir.path / "p.sqlite").string();
  // Giving up root can't be undone in the same process, so it happens in a child and the parent
  // keeps its rights for the cleanup.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
    const auto opened = Store::open(file);
    // Status 1 means the store opened after all, 2 that the message doesn't name the file, and 3
    // above that root could not be given up.
    _exit(opened.store ? 1 : opened.error.find("p.sqlite") != std::string::npos ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(file));
}

TEST(Store, AWriterKilledAtAnyMomentLeavesAWholeFileWithEveryAnswerItReported) {
  TempDir dir;
  const std::string file = (dir.path / "p.sqlite").string();
  // The temporary store is closed at the end of this statement, before the fork. A SQLite
  // connection must not be carried into a child process.
  ASSERT_TRUE(Store::open(file).store);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    auto store = Store::open(file).store;
    for (int64_t n = 1;; ++n) {
      // The number is used as the answer's time and is reported only after record() has succeeded,
      // so a number in the pipe stands for an answer the store claimed to have kept.
      if (!store || !store->record(answer("E", "T", Verdict::Wrong, n))) _exit(1);
      if (write(pipeEnds[1], &n, sizeof n) != sizeof n) _exit(1);
    }
  }
  // Without this the parent would hold a write end itself, and the read loop after the kill would
  // wait forever.
  close(pipeEnds[1]);
  int64_t reported = 0, n = 0;
  while (reported < 300 && read(pipeEnds[0], &n, sizeof n) == sizeof n) reported = n;
  // SIGKILL can't be caught, so the writer gets no chance to finish or close anything. Reports
  // still in the pipe are read afterwards, as they were made before it died.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  while (read(pipeEnds[0], &n, sizeof n) == sizeof n) reported = n;
  close(pipeEnds[0]);
  // Fails if the writer stopped early by itself, in which case the kill would have tested nothing.
  ASSERT_GE(reported, 300);

  EXPECT_EQ(sql(file, "PRAGMA integrity_check"), "ok|");
  auto opened = Store::open(file);
  ASSERT_TRUE(opened.store) << opened.error;
  const int64_t count = opened.store->answerCount();
  // If 412 was the last number reported, the file holds 412 answers, or 413 when the kill fell
  // between recording and reporting.
  EXPECT_GE(count, reported);
  EXPECT_LE(count, reported + 1);  // at most the answer being written when it died
}

TEST(Store, KeptValuesOutliveTheStoreAndTakeAnyText) {
  TempDir dir;
  const std::string file = (dir.path / "p.sqlite").string();
  {
    auto store = Store::open(file).store;
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->setLevel(morse::kEuropean, 2));
    // The second call replaces the first, so the reopened store must give 7.
    EXPECT_TRUE(store->setLevel(morse::kEuropean, 7));
    // The quote and semicolons would break or end a statement built by joining strings; the text
    // has to come back unchanged.
    EXPECT_TRUE(store->setValue("note", "it's; DROP TABLE kept; --"));
    EXPECT_TRUE(store->setValue("bad_level", "x"));
  }
  auto store = Store::open(file).store;
  ASSERT_TRUE(store);
  EXPECT_EQ(store->level(morse::kEuropean), 7);
  EXPECT_EQ(store->value("note"), "it's; DROP TABLE kept; --");
  EXPECT_EQ(store->value("missing"), std::nullopt);
}

TEST(Store, TheDataFolderFollowsXdgAndIsCreatedPrivate) {
  const char* savedData = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards the
  // pointer only tells whether the variable was set.
  const std::string saved = savedData ? savedData : "";
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  setenv("HOME", "/home/u", 1);
  const struct {
    const char* data;
    const char* expected;
  } cases[] = {{"/data", "/data/tambril/progress.sqlite"},
               {"", "/home/u/.local/share/tambril/progress.sqlite"},
               {"relative", "/home/u/.local/share/tambril/progress.sqlite"}};
  // Only an absolute XDG_DATA_HOME is followed; an empty or relative one leads to .local/share
  // under HOME.
  for (const auto& c : cases) {
    setenv("XDG_DATA_HOME", c.data, 1);
    EXPECT_EQ(Store::defaultPath(), c.expected) << c.data;
  }
  savedData ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  setenv("HOME", home.c_str(), 1);

  TempDir dir;
  const fs::path file = dir.path / "a" / "tambril" / "progress.sqlite";
  // The argument is the path of the file, and only the folders above it are created. Two levels
  // are missing here, so both have to be made.
  ASSERT_TRUE(Store::makeFolders(file.string()));
  for (const fs::path& folder : {dir.path / "a", dir.path / "a" / "tambril"}) {
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask removes the file type bits from st_mode. The parent folder must be private too, not
    // just the last one.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_TRUE(Store::open(file.string()).store);
}

}  // namespace
}  // namespace tambril::progress
