#pragma once
// One writer publishes a small value that readers copy whole, never torn. The writer never
// waits; a reader that overlaps a write reads again, and after a few tries yields its time slice
// so that a writer preempted in the middle of a write can finish it. Threads: store() on one
// thread only (the writer), load() on any thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>

namespace tambril::morse {

template <typename T>
class Seqlock {
  static_assert(std::is_trivially_copyable_v<T>);
  static constexpr size_t kWords = (sizeof(T) + sizeof(uint64_t) - 1) / sizeof(uint64_t);
  // A write takes well under a microsecond: a reader that has retried this often is waiting for a
  // writer that lost the processor.
  static constexpr int kSpins = 64;

 public:
  explicit Seqlock(const T& initial = {}) { store(initial); }

  void store(const T& value) {
    std::array<uint64_t, kWords> words{};
    std::memcpy(words.data(), &value, sizeof(T));
    const uint64_t seq = seq_.load(std::memory_order_relaxed);
    seq_.store(seq + 1, std::memory_order_relaxed);  // odd: a write is under way
    // Release stores: a reader that sees a new word also sees the odd count before it.
    for (size_t i = 0; i < kWords; ++i) words_[i].store(words[i], std::memory_order_release);
    seq_.store(seq + 2, std::memory_order_release);
  }

  T load() const {
    std::array<uint64_t, kWords> words{};
    for (int tries = 1;; ++tries) {
      const uint64_t before = seq_.load(std::memory_order_acquire);
      // Acquire loads: the count is read again only after the words.
      for (size_t i = 0; i < kWords; ++i) words[i] = words_[i].load(std::memory_order_acquire);
      if ((before & 1) == 0 && seq_.load(std::memory_order_relaxed) == before) break;
      if (tries >= kSpins) std::this_thread::yield();
    }
    T value;
    std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
    return value;
  }

 private:
  std::atomic<uint64_t> seq_{0};
  std::array<std::atomic<uint64_t>, kWords> words_{};
};

}  // namespace tambril::morse
