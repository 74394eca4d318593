/*
 * Keeps answers and key-value pairs in one SQLite file, behind a connection that lives as long as
 * its Store. open() connects, then prepare() reads the schema version, refuses foreign files,
 * checks small ones, switches to WAL and migrates; a Damaged result makes open() move the file
 * aside and start again. attach() skips those steps and relies on open() having done them. Writes
 * report through fail(), which fills error_ and reason_, while the list reads return the rows they
 * got and set error_ if SQLite failed.
 */
#include "progress/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "progress/statement.h"

namespace tambril::progress {
namespace {

// Ordered: migration i brings a file from user_version i to i + 1. Append, never edit.
constexpr const char* kMigrations[] = {
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, code INTEGER NOT NULL,"
    " speed INTEGER NOT NULL, source INTEGER NOT NULL, sent BLOB NOT NULL, answered BLOB NOT NULL,"
    " verdict INTEGER NOT NULL);",
    "CREATE TABLE kept (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE INDEX answers_by_code_sent ON answers (code, sent, verdict);"
    "CREATE INDEX answers_by_code_time ON answers (code, time);",
    "CREATE TABLE koch_sessions (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, code INTEGER NOT NULL,"
    " level INTEGER NOT NULL, percent INTEGER NOT NULL, passed INTEGER NOT NULL);"
    "ALTER TABLE answers ADD COLUMN effective INTEGER NOT NULL DEFAULT 0;",
};
// migrate() indexes the array by the version it upgrades from, so a new migration and
// kSchemaVersion have to grow together; a mismatch stops the build here.
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

std::string levelKey(morse::Language code) { return "koch_level_" + std::to_string(static_cast<int>(code)); }

}  // namespace

std::string Store::defaultPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (data && *data == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/tambril/progress.sqlite";
}

bool Store::makeFolders(const std::string& path) {
  // Starting at index 1 skips the root slash, and the part after the last slash is never created:
  // /a/b/c.sqlite makes /a, then /a/b.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

namespace {

// Of the failed calls, only those with these two codes let open() move the file aside; a lock, a
// permission or a disk error must leave the learner's file in place.
bool isDamage(sqlite3* db) {
  const int rc = sqlite3_errcode(db);
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

int64_t sizeOf(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

bool exists(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// The first of progress.sqlite.damaged, .damaged.2, ... that is free: an earlier damaged file stays.
std::string freeDamagedPath(const std::string& path) {
  const std::string first = Store::damagedPath(path);
  std::string candidate = first;
  for (int n = 2; exists(candidate) && n < 1000; ++n) candidate = first + "." + std::to_string(n);
  return candidate;
}

// Moves the file and its log aside; a log left behind would be replayed into the new file.
bool moveAside(const std::string& path, const std::string& to) {
  // The main file goes first: if that fails nothing has moved, and errno is still there for open()
  // to report.
  if (std::rename(path.c_str(), to.c_str()) != 0) return false;
  const std::string wal = path + "-wal";
  if (exists(wal)) std::rename(wal.c_str(), (to + "-wal").c_str());
  std::remove((path + "-shm").c_str());
  return true;
}

}  // namespace

Store::Opened Store::connect(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return {nullptr, "成績ファイル " + path + " を開けません (" + why + ")", ""};
  }
  std::unique_ptr<Store> store(new Store(db));
  sqlite3_busy_timeout(db, 2000);
  return {std::move(store), "", ""};
}

Store::Opened Store::open(const std::string& path) {
  Opened opened = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!opened.store) return opened;
  const Check check = opened.store->prepare(path);
  if (check == Check::Usable) return opened;
  // The reason lives in the Store, so it is copied before reset() closes the connection; the
  // connection must be gone before the files are renamed.
  const std::string why = opened.store->error_;
  opened.store.reset();
  if (check == Check::Refused) return {nullptr, "成績ファイル " + path + " を使えません (" + why + ")", ""};
  const std::string aside = freeDamagedPath(path);
  if (!moveAside(path, aside))
    return {nullptr, "成績ファイル " + path + " が壊れていて、" + aside + " に移せません (" + std::strerror(errno) + ")", ""};
  Opened fresh = open(path);
  if (fresh.store)
    fresh.notice = "成績ファイル " + path + " が壊れていたので " + aside + " に移し、新しい成績ファイルで記録を始めます。";
  return fresh;
}

Store::Opened Store::attach(const std::string& path) {
  Opened opened = connect(path, SQLITE_OPEN_READWRITE);
  // WAL is recorded in the file but synchronous belongs to the connection, so it is set again
  // here. Without the CREATE flag above, a missing file is an error.
  if (opened.store && !opened.store->exec("PRAGMA synchronous=NORMAL")) {
    opened.error = "成績ファイル " + path + " を使えません (" + opened.store->error_ + ")";
    opened.store.reset();
  }
  return opened;
}

Store::~Store() { sqlite3_close(db_); }

void Store::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

void Store::interrupt() { sqlite3_interrupt(db_); }

// Must run before the next SQLite call on db_, which could replace the message. It returns false
// so that callers can write `call || fail(...)`.
bool Store::fail(const std::string& what) {
  reason_ = sqlite3_errmsg(db_);
  error_ = what + ": " + reason_;
  return false;
}

Store::Check Store::unreadable(const std::string& what) {
  fail(what);
  return isDamage(db_) ? Check::Damaged : Check::Refused;
}

bool Store::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail("SQL");
}

// The version and whether the file holds tables, read in one snapshot: another copy may commit
// its migration between two reads.
std::optional<Store::Schema> Store::schema() {
  Statement q(db_, "SELECT (SELECT user_version FROM pragma_user_version), (SELECT COUNT(*) FROM sqlite_master)");
  if (!q.row()) return std::nullopt;
  return Schema{q.integer(0), q.integer(1) > 0};
}

// Refuses what is not a store of this program or of a version it knows, before anything is written.
Store::Check Store::refuseUnknown(const Schema& found) {
  if (found.version > kSchemaVersion) {
    error_ = "新しい版の tambril で作られたファイルです (版 " + std::to_string(found.version) + ")";
    return Check::Refused;
  }
  if (found.version < 0) {
    error_ = "tambril の成績ファイルではありません (版 " + std::to_string(found.version) + ")";
    return Check::Refused;
  }
  // Version 0 is a new file: one with tables belongs to another program.
  if (found.version == 0 && found.hasTables) {
    error_ = "tambril の成績ファイルではない SQLite のファイルです";
    return Check::Refused;
  }
  return Check::Usable;
}

Store::Check Store::prepare(const std::string& path) {
  // sqlite3_open_v2 does not read the file's contents yet, so a file that is no database first
  // shows up here.
  const std::optional<Schema> found = schema();
  if (!found) return unreadable("読み込み");
  if (const Check c = refuseUnknown(*found); c != Check::Usable) return c;
  // The log counts toward the limit too, and a missing one counts as 0. quick_check(1) stops at
  // the first problem and gives the row "ok" when there is none, so getting a row is not enough.
  if (sizeOf(path) + sizeOf(path + "-wal") <= kCheckedBytes) {
    Statement check(db_, "PRAGMA quick_check(1)");
    const bool read = check.row();
    if (!read) return unreadable("検査");
    if (check.bytes(0) != "ok") {
      error_ = "検査: " + check.bytes(0);
      return Check::Damaged;
    }
  }
  // WAL: a writer killed at any moment leaves the last committed answer and a whole file.
  if (!turnToWal()) return unreadable("WAL");
  if (!exec("PRAGMA synchronous=NORMAL")) return Check::Refused;
  return found->version == kSchemaVersion || migrate() ? Check::Usable : Check::Refused;
}

// Switching the journal skips the busy handler: another copy switching the same new file at this
// moment makes it fail at once, so it is tried again for as long as the busy timeout would wait.
bool Store::turnToWal() {
  // 200 tries with 10 ms between them make the same 2 s that connect() sets as the busy timeout.
  constexpr int kTries = 200, kPauseMs = 10;
  for (int i = 0; i < kTries; ++i) {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (journal.row()) return journal.bytes(0) == "wal";
    if (sqlite3_errcode(db_) != SQLITE_BUSY) return false;
    sqlite3_sleep(kPauseMs);
  }
  return false;
}

bool Store::migrate() {
  // Another copy may be migrating the same file: the version read inside the write lock is the
  // one to start from.
  if (!exec("BEGIN IMMEDIATE")) return false;
  const auto rollback = [this] {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  const std::optional<Schema> found = schema();
  if (!found) {
    fail("読み込み");
    return rollback();
  }
  // The file may have changed since prepare() looked, even to a newer version. If another copy has
  // finished the same migration, the loop runs zero times and an empty transaction is committed.
  if (refuseUnknown(*found) != Check::Usable) return rollback();
  // A file at version 1 runs kMigrations[1], then kMigrations[2], and ends at user_version 3. The
  // version is set in the same transaction as the tables, so a failed step leaves both as they
  // were.
  for (int64_t v = found->version; v < kSchemaVersion; ++v) {
    const std::string step = std::string(kMigrations[v]) + "PRAGMA user_version=" + std::to_string(v + 1) + ";";
    if (sqlite3_exec(db_, step.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail("版 " + std::to_string(v + 1) + " への更新");
      return rollback();
    }
  }
  return exec("COMMIT") || rollback();
}

bool Store::record(const Answer& a) { return record(std::vector<Answer>{a}); }

// One failed insert undoes the whole batch. IMMEDIATE takes the write lock at the start, so
// waiting for another writer happens there and not halfway through.
bool Store::record(const std::vector<Answer>& answers) {
  if (!exec("BEGIN IMMEDIATE")) return false;
  Statement insert(db_,
                   "INSERT INTO answers (time, code, speed, source, sent, answered, verdict, effective)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  for (const Answer& a : answers) {
    // A stepped statement must be reset before it takes new bindings. If preparing failed, reset()
    // keeps ok_ false, so run() fails and the batch is rolled back.
    insert.reset();
    insert.bind(1, a.time).bind(2, static_cast<int>(a.code)).bind(3, a.speedTempo).bind(4, static_cast<int>(a.source));
    insert.bind(5, a.sent).bind(6, a.answered).bind(7, static_cast<int>(a.verdict)).bind(8, a.effectiveTempo);
    if (!insert.run()) {
      fail("書き込み");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  return exec("COMMIT");
}

std::optional<std::string> Store::value(const std::string& key) const {
  Statement q(db_, "SELECT value FROM kept WHERE key = ?");
  // Bound as text because the column is TEXT: SQLite never treats a blob as equal to a text, so
  // bind() would find no key.
  q.bindText(1, key);
  if (q.row()) return q.bytes(0);
  return std::nullopt;
}

bool Store::setValue(const std::string& key, const std::string& value) {
  Statement q(db_, "INSERT INTO kept (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  q.bindText(1, key).bindText(2, value);
  return q.run() || fail("書き込み");
}

std::optional<int> Store::level(morse::Language code) const {
  const auto v = value(levelKey(code));
  if (!v) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  // The whole text must be a number: an empty value fails the first test, "12x" the second.
  if (end == v->c_str() || *end) return std::nullopt;
  return static_cast<int>(n);
}

bool Store::setLevel(morse::Language code, int level) { return setValue(levelKey(code), std::to_string(level)); }

std::vector<CharacterAccuracy> Store::accuracy(morse::Language code, std::optional<Source> source) const {
  // Extra characters were never sent, so they have no accuracy.
  Statement q(db_,
              "SELECT sent, SUM(verdict = 0), COUNT(*) AS n FROM answers WHERE code = ? AND verdict != 3"
              " AND (?2 < 0 OR source = ?2)"
              " GROUP BY sent ORDER BY CAST(SUM(verdict = 0) AS REAL) / COUNT(*), n DESC, sent");
  // -1 switches the source filter off. In the query the CAST keeps the share fractional; as
  // integers, 3 right of 4 would divide to 0. A failed step ends the loop early, leaving the rows
  // read so far.
  q.bind(1, static_cast<int>(code)).bind(2, source ? static_cast<int64_t>(*source) : int64_t{-1});
  std::vector<CharacterAccuracy> out;
  while (q.row()) out.push_back({q.bytes(0), q.integer(1), q.integer(2)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

std::vector<Confusion> Store::confusions(morse::Language code, int limit) const {
  Statement q(db_,
              "SELECT sent, answered, COUNT(*) AS n FROM answers WHERE code = ? AND verdict = 1"
              " GROUP BY sent, answered ORDER BY n DESC, sent, answered LIMIT ?");
  q.bind(1, static_cast<int>(code)).bind(2, limit);
  std::vector<Confusion> out;
  while (q.row()) out.push_back({q.bytes(0), q.bytes(1), q.integer(2)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

std::vector<DayFigures> Store::days(morse::Language code) const {
  Statement q(db_,
              "SELECT date(time, 'unixepoch', 'localtime') AS day, SUM(verdict = 0), SUM(verdict != 3), AVG(speed)"
              " FROM answers WHERE code = ? GROUP BY day ORDER BY day");
  // A day with only extra characters (verdict 3) still gets a row, with total 0.
  q.bind(1, static_cast<int>(code));
  std::vector<DayFigures> out;
  while (q.row()) out.push_back({q.bytes(0), q.integer(1), q.integer(2), q.real(3)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

// Streams row by row in the order of insertion, not of `time`. The Answer passed to `each` lives
// only for that call. Stopping early still returns true; an SQLite error gives false, perhaps
// after some answers were delivered.
bool Store::eachAnswer(const std::function<bool(const Answer&)>& each) const {
  Statement q(db_, "SELECT time, code, speed, source, sent, answered, verdict, effective FROM answers ORDER BY id");
  while (q.row()) {
    const Answer a{q.integer(0),         static_cast<morse::Language>(q.integer(1)), static_cast<int>(q.integer(2)),
                   static_cast<Source>(q.integer(3)), q.bytes(4), q.bytes(5), static_cast<Verdict>(q.integer(6)),
                   static_cast<int>(q.integer(7))};
    if (!each(a)) return true;
  }
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return q.ok();
}

std::vector<Answer> Store::answers() const {
  std::vector<Answer> out;
  eachAnswer([&](const Answer& a) {
    out.push_back(a);
    return true;
  });
  return out;
}

int64_t Store::answerCount() const {
  Statement q(db_, "SELECT COUNT(*) FROM answers");
  return q.row() ? q.integer(0) : 0;
}

}  // namespace tambril::progress
