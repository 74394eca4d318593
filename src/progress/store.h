#pragma once
// The learner's answers and a few kept values (the Koch level per code) in one SQLite file.
// Not thread-safe: one Store per thread; several Stores (even processes) may share a file.
// Every write is its own transaction in WAL mode with synchronous=NORMAL: a killed program loses
// at most the answer being written and the file stays whole (only a power cut may lose the last
// few commits, still without corrupting it), and no fsync delays the caller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/answer.h"

struct sqlite3;

namespace tambril::progress {

struct CharacterAccuracy {
  std::string character;  // Shift-JIS
  int64_t right = 0, total = 0;
};

struct Confusion {
  std::string sent, answered;  // Shift-JIS
  int64_t count = 0;
};

struct SourceFigures {
  Source source = Source::Answering;
  int64_t right = 0, total = 0;
  double meanSpeedTempo = 0;
};

struct DayFigures {
  std::string day;  // local date, YYYY-MM-DD
  int64_t right = 0, total = 0;
  double meanSpeedTempo = 0;
};

class Store {
 public:
  struct Opened;
  // Opens or creates the file and brings its schema up to date. On failure the store is null
  // and the message (UTF-8, one line) says why.
  static Opened open(const std::string& path);
  // $XDG_DATA_HOME/tambril/progress.sqlite, or ~/.local/share/tambril/progress.sqlite.
  static std::string defaultPath();
  // Creates the folders of `path` that are missing, with 0700; false if that fails.
  static bool makeFolders(const std::string& path);

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  static constexpr int kSchemaVersion = 2;

  // False when the write failed; lastError() says why.
  bool record(const Answer& answer);
  bool record(const std::vector<Answer>& answers);  // one transaction

  std::optional<std::string> value(const std::string& key) const;
  bool setValue(const std::string& key, const std::string& value);
  std::optional<int> level(int code) const;
  bool setLevel(int code, int level);

  // Per character sent, weakest first (lowest share right, then most answers, then the bytes).
  // With a source, of the answers of that practice only.
  std::vector<CharacterAccuracy> accuracy(int code, std::optional<Source> source = std::nullopt) const;
  // Wrong answers by (sent, answered), most frequent first.
  std::vector<Confusion> confusions(int code, int limit) const;
  // Per practice that judged the answers, in the order of their numbers (store_sources.cpp).
  std::vector<SourceFigures> sources(int code) const;
  // Per local day, oldest first.
  std::vector<DayFigures> days(int code) const;
  std::vector<Answer> answers() const;  // all, oldest first
  int64_t answerCount() const;

  const std::string& lastError() const { return error_; }

 private:
  explicit Store(sqlite3* db) : db_(db) {}
  bool migrate();
  bool exec(const char* sql);
  bool fail(const std::string& what);

  sqlite3* db_;
  mutable std::string error_;
};

struct Store::Opened {
  std::unique_ptr<Store> store;
  std::string error;
};

// The answers as CSV (RFC 4180, UTF-8, CRLF line ends), a header line first.
std::string answersCsv(const std::vector<Answer>& answers);

}  // namespace tambril::progress
