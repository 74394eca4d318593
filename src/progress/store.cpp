#include "progress/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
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
};
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

std::string levelKey(int code) { return "koch_level_" + std::to_string(code); }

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
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

Store::Opened Store::open(const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return {nullptr, "成績ファイル " + path + " を開けません (" + why + ")"};
  }
  std::unique_ptr<Store> store(new Store(db));
  sqlite3_busy_timeout(db, 2000);
  if (!store->migrate()) return {nullptr, "成績ファイル " + path + " を使えません (" + store->error_ + ")"};
  return {std::move(store), ""};
}

Store::~Store() { sqlite3_close(db_); }

bool Store::fail(const std::string& what) {
  error_ = what + ": " + sqlite3_errmsg(db_);
  return false;
}

bool Store::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail("SQL");
}

bool Store::migrate() {
  int64_t found = 0;
  {
    Statement version(db_, "PRAGMA user_version");
    if (!version.row()) return fail("読み込み");
    found = version.integer(0);
  }
  if (found > kSchemaVersion) {
    error_ = "新しい版の tambril で作られたファイルです (版 " + std::to_string(found) + ")";
    return false;
  }
  if (found < 0) {
    error_ = "tambril の成績ファイルではありません (版 " + std::to_string(found) + ")";
    return false;
  }
  // WAL: a writer killed at any moment leaves the last committed answer and a whole file.
  {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.row() || journal.bytes(0) != "wal") return fail("WAL");
  }
  if (!exec("PRAGMA synchronous=NORMAL")) return false;
  for (int64_t v = found; v < kSchemaVersion; ++v) {
    const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[v] + "PRAGMA user_version=" +
                             std::to_string(v + 1) + ";COMMIT;";
    if (sqlite3_exec(db_, step.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail("版 " + std::to_string(v + 1) + " への更新");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  return true;
}

bool Store::record(const Answer& a) { return record(std::vector<Answer>{a}); }

bool Store::record(const std::vector<Answer>& answers) {
  if (!exec("BEGIN")) return false;
  Statement insert(db_,
                   "INSERT INTO answers (time, code, speed, source, sent, answered, verdict)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const Answer& a : answers) {
    insert.reset();
    insert.bind(1, a.time).bind(2, a.code).bind(3, a.speedTempo).bind(4, static_cast<int>(a.source));
    insert.bind(5, a.sent).bind(6, a.answered).bind(7, static_cast<int>(a.verdict));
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
  q.bindText(1, key);
  if (q.row()) return q.bytes(0);
  return std::nullopt;
}

bool Store::setValue(const std::string& key, const std::string& value) {
  Statement q(db_, "INSERT INTO kept (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  q.bindText(1, key).bindText(2, value);
  return q.run() || fail("書き込み");
}

std::optional<int> Store::level(int code) const {
  const auto v = value(levelKey(code));
  if (!v) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  if (end == v->c_str() || *end) return std::nullopt;
  return static_cast<int>(n);
}

bool Store::setLevel(int code, int level) { return setValue(levelKey(code), std::to_string(level)); }

std::vector<CharacterAccuracy> Store::accuracy(int code, std::optional<Source> source) const {
  // Extra characters were never sent, so they have no accuracy.
  Statement q(db_,
              "SELECT sent, SUM(verdict = 0), COUNT(*) AS n FROM answers WHERE code = ? AND verdict != 3"
              " AND (?2 < 0 OR source = ?2)"
              " GROUP BY sent ORDER BY CAST(SUM(verdict = 0) AS REAL) / COUNT(*), n DESC, sent");
  q.bind(1, code).bind(2, source ? static_cast<int64_t>(*source) : int64_t{-1});
  std::vector<CharacterAccuracy> out;
  while (q.row()) out.push_back({q.bytes(0), q.integer(1), q.integer(2)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

std::vector<Confusion> Store::confusions(int code, int limit) const {
  Statement q(db_,
              "SELECT sent, answered, COUNT(*) AS n FROM answers WHERE code = ? AND verdict = 1"
              " GROUP BY sent, answered ORDER BY n DESC, sent, answered LIMIT ?");
  q.bind(1, code).bind(2, limit);
  std::vector<Confusion> out;
  while (q.row()) out.push_back({q.bytes(0), q.bytes(1), q.integer(2)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

std::vector<DayFigures> Store::days(int code) const {
  Statement q(db_,
              "SELECT date(time, 'unixepoch', 'localtime') AS day, SUM(verdict = 0), SUM(verdict != 3), AVG(speed)"
              " FROM answers WHERE code = ? GROUP BY day ORDER BY day");
  q.bind(1, code);
  std::vector<DayFigures> out;
  while (q.row()) out.push_back({q.bytes(0), q.integer(1), q.integer(2), q.real(3)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

std::vector<Answer> Store::answers() const {
  Statement q(db_, "SELECT time, code, speed, source, sent, answered, verdict FROM answers ORDER BY id");
  std::vector<Answer> out;
  while (q.row()) {
    out.push_back({q.integer(0), static_cast<int>(q.integer(1)), static_cast<int>(q.integer(2)),
                   static_cast<Source>(q.integer(3)), q.bytes(4), q.bytes(5), static_cast<Verdict>(q.integer(6))});
  }
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

int64_t Store::answerCount() const {
  Statement q(db_, "SELECT COUNT(*) FROM answers");
  return q.row() ? q.integer(0) : 0;
}

}  // namespace tambril::progress
