#pragma once
// The progress port over the store file: without a usable file, or after a write fails, it keeps
// nothing and the trainer goes on; the problem is told once.

#include <functional>
#include <memory>
#include <string>

#include "app/progress_log.h"
#include "progress/store.h"

namespace tambril {

class StoreProgressLog final : public ProgressLog {
 public:
  // `tell` gets the one message (UTF-8) of the first problem: the file cannot be used, or a write failed.
  StoreProgressLog(const std::string& path, std::function<void(const std::string&)> tell);

  void record(progress::Answer answer) override;
  std::vector<progress::CharacterAccuracy> accuracy(int code) override;
  std::optional<int> kochLevel(int code) override;
  void setKochLevel(int code, int level) override;
  void recordAll(std::vector<progress::Answer> answers) override;
  std::optional<std::string> value(const std::string& key) override;
  void setValue(const std::string& key, const std::string& value) override;

  // The open store, or null; for the statistics window on the same thread.
  progress::Store* store() const { return store_.get(); }
  const std::string& problem() const { return problem_; }

 private:
  void give_up(const std::string& problem);
  void writeFailed();  // the store refused a write: tell why and stop recording

  std::unique_ptr<progress::Store> store_;
  std::string problem_;
  std::function<void(const std::string&)> tell_;
};

}  // namespace tambril
