#include "app/store_progress_log.h"

#include <ctime>
#include <filesystem>

namespace tambril {
namespace {

// Reads on the core's thread wait no longer than this for another program's lock or for the
// writer to catch up.
constexpr int kReadWaitMs = 50;

}  // namespace

StoreProgressLog::StoreProgressLog(const std::string& path, Tell tell, progress::AnswerWriter::Tell note,
                                   progress::WriterTiming timing, progress::WaitClock* clock)
    : path_(std::filesystem::absolute(path).string()), tell_(std::move(tell)) {
  if (!progress::Store::makeFolders(path_)) {
    give_up("成績を記録するフォルダを作れません: " + path.substr(0, path.rfind('/')));
    return;
  }
  auto opened = progress::Store::open(path_);
  if (!opened.store) {
    give_up(opened.error);
    return;
  }
  auto reader = progress::Store::attach(path_);
  if (!reader.store) {
    give_up(reader.error);
    return;
  }
  reader_ = std::move(reader.store);
  reader_->setBusyTimeout(kReadWaitMs);
  writer_ = std::make_unique<progress::AnswerWriter>(std::move(opened.store), std::move(note), timing, clock);
  if (!opened.notice.empty() && tell_) tell_(opened.notice);
}

void StoreProgressLog::give_up(const std::string& problem) {
  problem_ = problem + "。成績は記録されません。";
  if (tell_) tell_(problem_);
}

void StoreProgressLog::record(progress::Answer answer) { recordAll({std::move(answer)}); }

void StoreProgressLog::recordAll(std::vector<progress::Answer> answers) {
  if (!writer_) return;
  const auto now = static_cast<int64_t>(std::time(nullptr));
  for (progress::Answer& a : answers) a.time = now;
  writer_->record(std::move(answers));
}

bool StoreProgressLog::waitWritten(std::chrono::milliseconds timeout) {
  return writer_ && writer_->waitWritten(timeout);
}

const progress::Store* StoreProgressLog::caughtUp() {
  // What was just given counts when the file takes it at once.
  if (reader_) writer_->waitWritten(std::chrono::milliseconds(kReadWaitMs));
  return reader_.get();
}

std::vector<progress::CharacterAccuracy> StoreProgressLog::accuracy(morse::Language code) {
  const progress::Store* store = caughtUp();
  return store ? store->accuracy(code) : std::vector<progress::CharacterAccuracy>{};
}

std::optional<int> StoreProgressLog::kochLevel(morse::Language code) {
  if (const auto set = levels_.find(code); set != levels_.end()) return set->second;
  return reader_ ? reader_->level(code) : std::nullopt;
}

void StoreProgressLog::setKochLevel(morse::Language code, int level) {
  if (!writer_) return;
  levels_[code] = level;
  writer_->setLevel(code, level);
}

std::vector<progress::CharacterAccuracy> StoreProgressLog::recentAccuracy(morse::Language code) {
  const progress::Store* store = caughtUp();
  if (!store) return {};
  const auto since = static_cast<int64_t>(std::time(nullptr)) - int64_t{kRecentDays} * 86400;
  return store->recentAccuracy(code, since, kRecentAnswers);
}

std::vector<progress::KochSession> StoreProgressLog::kochSessions(morse::Language code) {
  const progress::Store* store = caughtUp();
  return store ? store->kochSessions(code) : std::vector<progress::KochSession>{};
}

void StoreProgressLog::recordKochSession(progress::KochSession session) {
  if (!writer_) return;
  session.time = static_cast<int64_t>(std::time(nullptr));
  writer_->recordKochSession(session);
}

std::optional<std::string> StoreProgressLog::value(const std::string& key) {
  if (const auto set = values_.find(key); set != values_.end()) return set->second;
  return reader_ ? reader_->value(key) : std::nullopt;
}

void StoreProgressLog::setValue(const std::string& key, const std::string& value) {
  if (!writer_) return;
  values_[key] = value;
  writer_->setValue(key, value);
}

}  // namespace tambril
