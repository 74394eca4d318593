#pragma once
// The progress port over the store file. Answers and levels go to a writer thread, so the core
// never waits for the file; reads use a connection of their own. Without a usable file the
// trainer goes on, keeps nothing and the problem is told once; a store that refuses writes for a
// while keeps the answers until it takes them (the writer's notes say when that lasts).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/progress_log.h"
#include "progress/answer_writer.h"
#include "progress/store.h"

namespace tambril {

class StoreProgressLog final : public ProgressLog {
 public:
  using Tell = std::function<void(const std::string&)>;
  // `tell` gets the one message (UTF-8) of opening: the file cannot be used, or a damaged one was
  // moved aside. `note` gets the writer's notes, on the writer's thread.
  StoreProgressLog(const std::string& path, Tell tell, progress::AnswerWriter::Tell note = nullptr,
                   progress::WriterTiming timing = {}, progress::WaitClock* clock = nullptr);

  void record(progress::Answer answer) override;
  std::vector<progress::CharacterAccuracy> accuracy(morse::Language code) override;
  std::optional<int> kochLevel(morse::Language code) override;
  void setKochLevel(morse::Language code, int level) override;
  void recordAll(std::vector<progress::Answer> answers) override;
  std::vector<progress::CharacterAccuracy> recentAccuracy(morse::Language code) override;
  std::vector<progress::KochSession> kochSessions(morse::Language code) override;
  void recordKochSession(progress::KochSession session) override;
  std::optional<std::string> value(const std::string& key) override;
  void setValue(const std::string& key, const std::string& value) override;

  bool usable() const { return writer_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }
  // True once what was given so far is in the file, false after `timeout`; safe from any thread.
  bool waitWritten(std::chrono::milliseconds timeout);

 private:
  void give_up(const std::string& problem);
  // The reading connection once the writer has caught up, or waited briefly; null without one.
  const progress::Store* caughtUp();

  std::string path_;
  std::unique_ptr<progress::Store> reader_;
  std::unique_ptr<progress::AnswerWriter> writer_;
  std::map<int, int> levels_;  // set in this session, perhaps not yet written
  std::map<std::string, std::string> values_;  // the same for kept values
  std::string problem_;
  Tell tell_;
};

}  // namespace tambril
