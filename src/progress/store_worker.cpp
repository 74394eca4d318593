/*
 * Runs posted jobs one at a time on a single thread with its own store connection. mutex_ guards
 * the queue, ending_ and the store_ pointer, but is released while a job runs, so the owner can
 * post or cancel meanwhile.
 */
#include "progress/store_worker.h"

#include "progress/store.h"

namespace tambril::progress {

StoreWorker::StoreWorker(std::string path, std::function<void()> before)
    : path_(std::move(path)), before_(std::move(before)), thread_([this] { run(); }) {}

StoreWorker::~StoreWorker() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  cancelAll();
  wake_.notify_all();
  thread_.join();
}

void StoreWorker::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

void StoreWorker::cancelAll() {
  std::lock_guard lock(mutex_);
  jobs_.clear();
  cancelled_ = true;
  if (store_) store_->interrupt();
}

void StoreWorker::run() {
  if (before_) before_();
  std::string error;
  {
    Store::Opened opened = Store::attach(path_);
    std::lock_guard lock(mutex_);
    store_ = std::move(opened.store);
    error = opened.error;
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return !jobs_.empty() || ending_; });
    if (ending_) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    cancelled_ = false;
    lock.unlock();
    job(store_.get(), error, cancelled_);
    lock.lock();
  }
  // Closed under the mutex, since cancelAll() may call interrupt() through store_ from the owner's
  // thread.
  store_.reset();
}

}  // namespace tambril::progress
