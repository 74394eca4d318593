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

// The one ProgressReader: its reads are declared again below, with their overrides.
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

  std::optional<std::string> value(const std::string& key) const override;
  bool setValue(const std::string& key, const std::string& value);
  std::optional<int> level(morse::Language code) const override;
  bool setLevel(morse::Language code, int level);

  // Per character sent, weakest first (lowest share right, then most answers, then the bytes).
  // With a source, of the answers of that practice only.
  std::vector<CharacterAccuracy> accuracy(morse::Language code, std::optional<Source> source = std::nullopt) const override;
  // Wrong answers by (sent, answered), most frequent first.
  std::vector<Confusion> confusions(morse::Language code, int limit) const override;
  // Per practice that judged the answers, in the order of their numbers (store_sources.cpp).
  std::vector<SourceFigures> sources(morse::Language code) const override;
  // Per local day, oldest first.
  std::vector<DayFigures> days(morse::Language code) const override;
  std::vector<Answer> answers() const;  // all, oldest first
  // Each answer, oldest first, until `each` returns false; false when the reading failed.
  bool eachAnswer(const std::function<bool(const Answer&)>& each) const override;

  // The Koch course's sessions (store_history.cpp).
  bool recordKochSession(const KochSession& session);
  std::vector<KochSession> kochSessions(morse::Language code) const override;  // oldest first
  // As accuracy(), on each character's recent answers only: its last `lastAnswers` or those since
  // `since` (seconds since 1970), whichever are more.
  std::vector<CharacterAccuracy> recentAccuracy(morse::Language code, int64_t since, int lastAnswers) const override;
  int64_t answerCount() const override;

  const std::string& lastError() const override { return error_; }
  // Before a read whose failure is to be told: a failed read leaves lastError() set.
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
