/*
 * Calls from the owner become jobs in a queue guarded by one mutex, and a single thread runs them
 * against the store from the front. A job leaves the queue only after its write succeeds, so a
 * failing one holds back those behind it and order is kept. Two counters, jobs queued and jobs
 * finished, let a caller wait for everything queued before its call.
 */
#include "progress/answer_writer.h"

#include <algorithm>

namespace tambril::progress {

AnswerWriter::AnswerWriter(std::unique_ptr<Store> store, Tell tell, WriterTiming timing, WaitClock* clock)
    : store_(std::move(store)), tell_(std::move(tell)), timing_(timing), clock_(clock ? *clock : steady_) {
  store_->setBusyTimeout(timing_.busyWaitMs);
  thread_ = std::thread([this] { run(); });
}

AnswerWriter::~AnswerWriter() {
  {
    // Setting the flag under the mutex keeps the writer from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AnswerWriter::push(Job job) {
  {
    std::lock_guard lock(mutex_);
    // A batch is taken or dropped whole: with 99990 answers queued and a bound of 100000, 10 more
    // fit, but 20 are all dropped. Jobs that count 0 answers always pass.
    if (queuedAnswers_ + job.answers > timing_.mostQueued) {
      dropped_ += job.answers;
      return;
    }
    queuedAnswers_ += job.answers;
    queue_.push_back(std::move(job));
    ++pushed_;
  }
  wake_.notify_all();
}

void AnswerWriter::record(std::vector<Answer> answers) {
  if (answers.empty()) return;
  const size_t n = answers.size();
  push({n, [answers = std::move(answers)](Store& s) { return s.record(answers); }});
}

void AnswerWriter::setLevel(morse::Language code, int level) {
  push({0, [code, level](Store& s) { return s.setLevel(code, level); }});
}

void AnswerWriter::recordKochSession(const KochSession& session) {
  push({0, [session](Store& s) { return s.recordKochSession(session); }});
}

void AnswerWriter::setValue(const std::string& key, const std::string& value) {
  push({0, [key, value](Store& s) { return s.setValue(key, value); }});
}

bool AnswerWriter::waitWritten(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Fixed at the call, so jobs pushed during the wait do not prolong it.
  const uint64_t target = pushed_;
  return written_.wait_for(lock, timeout, [&] { return done_ >= target; });
}

size_t AnswerWriter::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void AnswerWriter::run() {
  std::unique_lock lock(mutex_);
  std::chrono::milliseconds pause = timing_.firstPause;
  bool failing = false;
  WaitClock::Time failingSince{};
  bool told = false;
  for (;;) {
    wake_.wait(lock, [&] { return !queue_.empty() || ending_; });
    if (queue_.empty()) break;
    if (ending_) store_->setBusyTimeout(timing_.endingWaitMs);
    // Only this thread takes jobs off the queue, and a deque keeps its elements in place as the
    // owner appends: the front stays valid unlocked.
    const Job& job = queue_.front();
    // The write runs unlocked, so push() never waits for the file.
    lock.unlock();
    const bool ok = job.write(*store_);
    lock.lock();
    if (ok) {
      queuedAnswers_ -= job.answers;
      queue_.pop_front();
      ++done_;
      written_.notify_all();
      pause = timing_.firstPause;
      failing = false;
      if (told) {
        told = false;
        const size_t dropped = dropped_;
        lock.unlock();
        std::string message = "成績の記録を再開しました。";
        if (dropped > 0) message += "待ちきれなかった " + std::to_string(dropped) + " 字分は記録されていません。";
        if (tell_) tell_(Event::Usable, message);
        lock.lock();
      }
      continue;
    }
    if (ending_) break;  // tried once more at the end: what is left is lost
    const WaitClock::Time now = clock_.now();
    if (!failing) failingSince = now;
    failing = true;
    if (!told && now - failingSince >= timing_.toldAfter) {
      told = true;
      const std::string why = store_->lastReason();
      lock.unlock();
      if (tell_)
        tell_(Event::Unusable, "1 分以上成績を書き込めません (" + why + ")。書けるまで取っておきます。");
      lock.lock();
    }
    // Only the end cuts the pause short; a new job does not. By default the pauses run 200, 400,
    // 800 and so on to 6400 ms, then stay at 10000.
    clock_.waitUntil(lock, wake_, now + pause, [&] { return ending_; });
    pause = std::min(pause * 2, timing_.longestPause);
  }
  // What could not be written counts as done, so no one waits for it.
  done_ = pushed_;
  written_.notify_all();
}

}  // namespace tambril::progress
