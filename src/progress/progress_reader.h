#pragma once
// What the statistics window reads of the learner's progress: figures per code and the kept
// values, never a write. Store is the one reader; the window sees only this.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/answer.h"
#include "progress/koch_session.h"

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

class ProgressReader {
 public:
  virtual ~ProgressReader() = default;

  virtual std::optional<std::string> value(const std::string& key) const = 0;
  virtual std::optional<int> level(morse::Language code) const = 0;
  // Per character sent, weakest first (lowest share right, then most answers, then the bytes).
  // With a source, of the answers of that practice only.
  virtual std::vector<CharacterAccuracy> accuracy(morse::Language code, std::optional<Source> source = std::nullopt) const = 0;
  // As accuracy(), on each character's recent answers only: its last `lastAnswers` or those since
  // `since` (seconds since 1970), whichever are more.
  virtual std::vector<CharacterAccuracy> recentAccuracy(morse::Language code, int64_t since, int lastAnswers) const = 0;
  // Wrong answers by (sent, answered), most frequent first.
  virtual std::vector<Confusion> confusions(morse::Language code, int limit) const = 0;
  // Per practice that judged the answers, in the order of their numbers.
  virtual std::vector<SourceFigures> sources(morse::Language code) const = 0;
  // Per local day, oldest first.
  virtual std::vector<DayFigures> days(morse::Language code) const = 0;
  // The Koch course's sessions, oldest first.
  virtual std::vector<KochSession> kochSessions(morse::Language code) const = 0;
  virtual int64_t answerCount() const = 0;
  // Each answer, oldest first, until `each` returns false; false when the reading failed.
  virtual bool eachAnswer(const std::function<bool(const Answer&)>& each) const = 0;

  // Why the last read failed; clearError() before a read whose failure is to be told.
  virtual const std::string& lastError() const = 0;
  virtual void clearError() const = 0;
};

}  // namespace tambril::progress
