#pragma once
// The learner's answers and a few kept values (the Koch level per code) in one SQLite file.
// Not thread-safe: one Store per thread; several Stores (even processes) may share a file.
// Every write is its own transaction in WAL mode with synchronous=NORMAL: a killed program loses
// at most the answer being written and the file stays whole (only a power cut may lose the last
// few commits, still without corrupting it), and no fsync delays the caller.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/answer.h"
#include "progress/koch_session.h"
#include "progress/progress_reader.h"

struct sqlite3;

namespace tambril::progress {

class Store final : public ProgressReader {
 public:
  struct Opened;
  // Opens or creates the file, checks it when it is small enough to check within the start-up
  // time, and brings its schema up to date. A damaged file is moved aside to `damagedPath(path)`
  // and a new one started (`Opened::notice` says so); an SQLite file of another program, a newer
  // schema or an unreadable file is left as it is. On failure the store is null and the message
  // (UTF-8, one line) says why.
  static Opened open(const std::string& path);
  // Another connection to a file that open() has already checked and brought up to date.
  static Opened attach(const std::string& path);
  static std::string damagedPath(const std::string& path) { return path + ".damaged"; }
  // Files up to this size are checked on opening: about 300,000 answers, checked in about 0.1 s.
  static constexpr int64_t kCheckedBytes = 16ll << 20;
  // $XDG_DATA_HOME/tambril/progress.sqlite, or ~/.local/share/tambril/progress.sqlite.
  static std::string defaultPath();
  // Creates the folders of `path` that are missing, with 0700; false if that fails.
  static bool makeFolders(const std::string& path);

  ~Store() override;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  static constexpr int kSchemaVersion = 3;

  // How long a statement waits for another connection's lock before it fails.
  void setBusyTimeout(int milliseconds);
  // Ends the statement running on another thread, which then fails; safe from any thread.
  void interrupt();

  // False when the write failed; lastError() says why.
  bool record(const Answer& answer);
  bool record(const std::vector<Answer>& answers);  // one transaction

  bool setValue(const std::string& key, const std::string& value);
  bool setLevel(int code, int level);
  // The Koch course's sessions (store_history.cpp, as kochSessions()).
  bool recordKochSession(const KochSession& session);

  // The reads, as ProgressReader says; sources() in store_sources.cpp.
  std::optional<std::string> value(const std::string& key) const override;
  std::optional<int> level(int code) const override;
  std::vector<CharacterAccuracy> accuracy(int code, std::optional<Source> source = std::nullopt) const override;
  std::vector<CharacterAccuracy> recentAccuracy(int code, int64_t since, int lastAnswers) const override;
  std::vector<Confusion> confusions(int code, int limit) const override;
  std::vector<SourceFigures> sources(int code) const override;
  std::vector<DayFigures> days(int code) const override;
  std::vector<KochSession> kochSessions(int code) const override;
  int64_t answerCount() const override;
  bool eachAnswer(const std::function<bool(const Answer&)>& each) const override;
  std::vector<Answer> answers() const;  // all, oldest first

  const std::string& lastError() const override { return error_; }
  // A failed read leaves lastError() set.
  void clearError() const override { error_.clear(); }
  // SQLite's own words for the last failure, without what was being done.
  const std::string& lastReason() const { return reason_; }

 private:
  enum class Check { Usable, Refused, Damaged };
  explicit Store(sqlite3* db) : db_(db) {}
  static Opened connect(const std::string& path, int flags);
  Check prepare(const std::string& path);
  struct Schema {
    int64_t version = 0;
    bool hasTables = false;
  };
  std::optional<Schema> schema();
  Check refuseUnknown(const Schema& found);
  Check unreadable(const std::string& what);  // damaged when SQLite says so
  bool turnToWal();
  bool migrate();
  bool exec(const char* sql);
  bool fail(const std::string& what);

  sqlite3* db_;
  mutable std::string error_;
  std::string reason_;
};

struct Store::Opened {
  std::unique_ptr<Store> store;
  std::string error;
  std::string notice;  // UTF-8, one line: a damaged file was moved aside
};

}  // namespace tambril::progress
