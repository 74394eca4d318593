#pragma once
// The port through which the core keeps the learner's answers and reads back their accuracy.
// Called on the core's thread only, and only between characters.

#include <optional>
#include <vector>

#include "progress/answer.h"
#include "progress/progress_reader.h"

namespace tambril {

class ProgressLog {
 public:
  virtual ~ProgressLog() = default;
  // Keeps one judged answer; the log stamps it with the time.
  virtual void record(progress::Answer answer) = 0;
  // Per character sent in this code, weakest first; empty without statistics.
  virtual std::vector<progress::CharacterAccuracy> accuracy(morse::Language code) = 0;
  // The Koch course's level in this code as last kept; nullopt when none is.
  virtual std::optional<int> kochLevel(morse::Language code) = 0;
  virtual void setKochLevel(morse::Language code, int level) = 0;
  // A kept text of a practice (such as its table of best scores); nullopt when none is kept.
  // A log without a store keeps none.
  virtual std::optional<std::string> value(const std::string&) { return std::nullopt; }
  virtual void setValue(const std::string&, const std::string&) {}
  // Answers judged together (a checked copy), kept in one write.
  virtual void recordAll(std::vector<progress::Answer> answers) {
    for (progress::Answer& a : answers) record(std::move(a));
  }
  // As accuracy(), on each character's recent answers: its last kRecentAnswers or those of the
  // last kRecentDays, whichever are more.
  static constexpr int kRecentAnswers = 200, kRecentDays = 30;
  virtual std::vector<progress::CharacterAccuracy> recentAccuracy(morse::Language code) { return accuracy(code); }
  // The Koch course's sessions in this code, oldest first; the log stamps a new one with the time.
  virtual std::vector<progress::KochSession> kochSessions(morse::Language) { return {}; }
  virtual void recordKochSession(progress::KochSession) {}
};

// Without a database: nothing is kept, nothing is known.
class NoProgressLog final : public ProgressLog {
 public:
  void record(progress::Answer) override {}
  std::vector<progress::CharacterAccuracy> accuracy(morse::Language) override { return {}; }
  std::optional<int> kochLevel(morse::Language) override { return std::nullopt; }
  void setKochLevel(morse::Language, int) override {}
};

}  // namespace tambril
