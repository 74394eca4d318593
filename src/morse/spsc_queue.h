#pragma once
// A bounded single-producer single-consumer queue, without locks and without allocation after
// construction. Threads: tryPushAll on the producer's thread only; front and pop on
// the consumer's thread only. Neither side ever waits for the other.

#include <atomic>
#include <cstddef>
#include <memory>

namespace tambril::morse {

template <typename T, size_t Capacity>
class SpscQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  static constexpr size_t kCapacity = Capacity;

  SpscQueue() : slots_(std::make_unique<T[]>(Capacity)) {}

  // Producer: all `count` items, made visible to the consumer at once, or none of them (false)
  // when they do not fit.
  bool tryPushAll(const T* items, size_t count) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (count > Capacity - (tail - head_.load(std::memory_order_acquire))) return false;
    for (size_t i = 0; i < count; ++i) slots_[(tail + i) & (Capacity - 1)] = items[i];
    tail_.store(tail + count, std::memory_order_release);
    return true;
  }

  // Consumer: the oldest item, left in the queue, or nullptr when it is empty.
  const T* front() const {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return nullptr;
    return &slots_[head & (Capacity - 1)];
  }
  // Consumer: removes the oldest item (front() gave it).
  void pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

 private:
  std::unique_ptr<T[]> slots_;
  // Apart, so the two threads do not share a cache line for their own index.
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace tambril::morse
