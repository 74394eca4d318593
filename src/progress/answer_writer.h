#pragma once
// Writes the learner's answers and kept values to the store on a thread of its own, in the order
// they were given, so that the caller never waits for the file. A write that fails (another
// program holds the file, the disk is full) is tried again with growing pauses and everything
// after it waits in the queue; when the store has been unusable for a minute the owner is told
// once, and again when writing works again.
//
// Threads: the constructor, the destructor and the writes belong to one owner thread;
// waitWritten() and dropped() may be called from any thread; `tell` runs on the writer's thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "progress/answer.h"
#include "progress/store.h"
#include "progress/wait_clock.h"

namespace tambril::progress {

struct WriterTiming {
  std::chrono::milliseconds firstPause{200};  // after the first failed write, doubled each time
  std::chrono::milliseconds longestPause{10000};
  std::chrono::milliseconds toldAfter{60000};  // unusable this long: the owner is told
  int busyWaitMs = 50;                          // each try waits this long for another's lock
  int endingWaitMs = 1000;                      // and this long once the owner ends
  size_t mostQueued = 100000;                   // answers waiting; later ones are dropped and counted
};

class AnswerWriter {
 public:
  enum class Event { Unusable, Usable };
  // `message` is UTF-8, one line: why the store is unusable, or that recording goes on.
  using Tell = std::function<void(Event, const std::string& message)>;

  AnswerWriter(std::unique_ptr<Store> store, Tell tell, WriterTiming timing = {}, WaitClock* clock = nullptr);
  // Tries once more to write what is queued, then ends the thread; what cannot be written is lost.
  ~AnswerWriter();
  AnswerWriter(const AnswerWriter&) = delete;
  AnswerWriter& operator=(const AnswerWriter&) = delete;

  void record(std::vector<Answer> answers);  // one transaction
  void setLevel(morse::Language code, int level);
  void recordKochSession(const KochSession& session);
  void setValue(const std::string& key, const std::string& value);
  // True once everything queued so far is written, false if `timeout` passed first (steady time).
  bool waitWritten(std::chrono::milliseconds timeout);
  size_t dropped() const;

 private:
  // One write to the store, tried until it succeeds; `answers` counts toward the queue's bound.
  struct Job {
    size_t answers = 0;
    std::function<bool(Store&)> write;
  };
  void push(Job job);
  void run();

  std::unique_ptr<Store> store_;
  Tell tell_;
  WriterTiming timing_;
  SteadyClock steady_;
  WaitClock& clock_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // a job or the end for the writer
  std::condition_variable written_;  // progress for waitWritten()
  std::deque<Job> queue_;
  size_t queuedAnswers_ = 0;
  size_t dropped_ = 0;
  uint64_t pushed_ = 0, done_ = 0;  // jobs given and jobs finished
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace tambril::progress
