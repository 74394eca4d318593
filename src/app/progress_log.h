#pragma once
// The port through which the core keeps the learner's answers and reads back their accuracy.
// Called on the core's thread only, and only between characters.

#include <optional>
#include <vector>

#include "progress/answer.h"
#include "progress/store.h"

namespace tambril {

class ProgressLog {
 public:
  virtual ~ProgressLog() = default;
  // Keeps one judged answer; the log stamps it with the time.
  virtual void record(progress::Answer answer) = 0;
  // Per character sent in this code, weakest first; empty without statistics.
  virtual std::vector<progress::CharacterAccuracy> accuracy(int code) = 0;
  // Answers judged together (a checked copy), kept in one write.
  virtual void recordAll(std::vector<progress::Answer> answers) {
    for (progress::Answer& a : answers) record(std::move(a));
  }
  // The course level kept for a code; nullopt when none is kept.
  virtual std::optional<int> level(int /*code*/) { return std::nullopt; }
  virtual void setLevel(int /*code*/, int /*level*/) {}
};

// Without a database: nothing is kept, nothing is known.
class NoProgressLog final : public ProgressLog {
 public:
  void record(progress::Answer) override {}
  std::vector<progress::CharacterAccuracy> accuracy(int) override { return {}; }
};

}  // namespace tambril
