#include "app/store_progress_log.h"

#include <ctime>

namespace tambril {

StoreProgressLog::StoreProgressLog(const std::string& path, std::function<void(const std::string&)> tell)
    : tell_(std::move(tell)) {
  if (!progress::Store::makeFolders(path)) {
    give_up("成績を記録するフォルダを作れません: " + path.substr(0, path.rfind('/')));
    return;
  }
  auto opened = progress::Store::open(path);
  if (!opened.store) {
    give_up(opened.error);
    return;
  }
  store_ = std::move(opened.store);
}

void StoreProgressLog::give_up(const std::string& problem) {
  store_.reset();
  problem_ = problem + "。成績は記録されません。";
  if (tell_) tell_(problem_);
}

void StoreProgressLog::writeFailed() { give_up("成績を書き込めません (" + store_->lastError() + ")"); }

void StoreProgressLog::record(progress::Answer answer) { recordAll({std::move(answer)}); }

void StoreProgressLog::recordAll(std::vector<progress::Answer> answers) {
  if (!store_) return;
  const auto now = static_cast<int64_t>(std::time(nullptr));
  for (progress::Answer& a : answers) a.time = now;
  if (!store_->record(answers)) writeFailed();
}

std::vector<progress::CharacterAccuracy> StoreProgressLog::accuracy(int code) {
  return store_ ? store_->accuracy(code) : std::vector<progress::CharacterAccuracy>{};
}

std::optional<int> StoreProgressLog::kochLevel(int code) { return store_ ? store_->level(code) : std::nullopt; }

void StoreProgressLog::setKochLevel(int code, int level) {
  if (store_ && !store_->setLevel(code, level)) writeFailed();
}

std::optional<std::string> StoreProgressLog::value(const std::string& key) {
  return store_ ? store_->value(key) : std::nullopt;
}

void StoreProgressLog::setValue(const std::string& key, const std::string& value) {
  if (store_ && !store_->setValue(key, value)) writeFailed();
}

}  // namespace tambril
