#pragma once
// Reads of the store on a thread of its own, so that a window stays live while a large store is
// queried or exported. Jobs run in the order posted, on a connection the worker opens, and see
// it only as a ProgressReader.
//
// Threads: the constructor, the destructor, post() and cancelAll() belong to one owner thread;
// jobs and `before` run on the worker's thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "progress/progress_reader.h"

namespace tambril::progress {

class Store;

class StoreWorker {
 public:
  // `reader` is null when the file cannot be opened (`error` says why); a job sees `cancelled`
  // turn true when the owner cancels or ends, and should stop early.
  using Job =
      std::function<void(const ProgressReader* reader, const std::string& error, const std::atomic<bool>& cancelled)>;

  // `before` runs once on the worker's thread before the file is opened (the writer catching up).
  explicit StoreWorker(std::string path, std::function<void()> before = nullptr);
  // Cancels as cancelAll() does and waits for the running job to return.
  ~StoreWorker();
  StoreWorker(const StoreWorker&) = delete;
  StoreWorker& operator=(const StoreWorker&) = delete;

  void post(Job job);
  // Drops the jobs not yet begun and interrupts the running one's statement.
  void cancelAll();

 private:
  void run();

  std::string path_;
  std::function<void()> before_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::unique_ptr<Store> store_;  // made and used on the worker's thread; interrupted from the owner's
  std::atomic<bool> cancelled_{false};
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace tambril::progress
