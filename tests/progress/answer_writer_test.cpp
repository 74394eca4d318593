// The writer thread against a store that another connection keeps locked or that lacks its
// table: the owner never waits, the answers wait in order, the owner is told only after a minute,
// once, and writing resumes by itself. Time is a clock the test moves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "morse/language.h"
#include "progress/answer_writer.h"
#include "progress/store.h"

namespace tambril::progress {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Moves only when the test says; tells the test when the writer has begun a pause.
class ManualClock final : public WaitClock {
 public:
  Time now() override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, Time deadline,
                 const std::function<bool()>& done) override {
    {
      std::lock_guard own(mutex_);
      waiterMutex_ = lock.mutex();
      waiter_ = &wake;
      ++pauses_;
    }
    paused_.notify_all();
    wake.wait(lock, [&] { return done() || now() >= deadline; });
  }
  // Returns once the writer has begun its n-th pause.
  void awaitPause(int n) {
    std::unique_lock lock(mutex_);
    paused_.wait(lock, [&] { return pauses_ >= n; });
  }
  int pauses() {
    std::lock_guard lock(mutex_);
    return pauses_;
  }
  // Moves the clock and returns once the writer has tried again and begun its next pause.
  void advanceToNextPause(std::chrono::milliseconds by) {
    const int before = pauses();
    advance(by);
    awaitPause(before + 1);
  }
  void advance(std::chrono::milliseconds by) {
    std::mutex* waiterMutex = nullptr;
    std::condition_variable* waiter = nullptr;
    {
      std::lock_guard lock(mutex_);
      now_ += by;
      waiterMutex = waiterMutex_;
      waiter = waiter_;
    }
    if (!waiter) return;
    // Taking the writer's mutex orders the new time before its next look at the clock.
    { std::lock_guard writer(*waiterMutex); }
    waiter->notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable paused_;
  Time now_{};
  std::mutex* waiterMutex_ = nullptr;
  std::condition_variable* waiter_ = nullptr;
  int pauses_ = 0;
};

struct TempFile {
  fs::path dir, file;
  TempFile() {
    std::string pattern = (fs::temp_directory_path() / "tambril-writer-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    file = dir / "progress.sqlite";
  }
  ~TempFile() { fs::remove_all(dir); }
};

// Another program's connection to the file.
struct Other {
  sqlite3* db = nullptr;
  explicit Other(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  ~Other() { sqlite3_close(db); }
  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

constexpr const char* kHoldWrite = "BEGIN IMMEDIATE; INSERT INTO kept VALUES ('held', 'x');";

// A new store that another connection holds a write transaction on until release().
struct LockedStore {
  TempFile temp;
  std::unique_ptr<Store> store = Store::open(temp.file.string()).store;
  Other other{temp.file};
  LockedStore() { EXPECT_TRUE(store && other.exec(kHoldWrite)); }
  void release() { ASSERT_TRUE(other.exec("COMMIT")); }
};

struct Told {
  std::mutex mutex;
  std::vector<std::pair<AnswerWriter::Event, std::string>> notes;
  AnswerWriter::Tell callback() {
    return [this](AnswerWriter::Event e, const std::string& m) {
      std::lock_guard lock(mutex);
      notes.emplace_back(e, m);
    };
  }
  std::vector<AnswerWriter::Event> events() {
    std::lock_guard lock(mutex);
    std::vector<AnswerWriter::Event> out;
    for (const auto& n : notes) out.push_back(n.first);
    return out;
  }
};

Answer sent(const char* character) {
  return {1700000000, morse::kEuropean, 100, Source::Answering, character, character, Verdict::Right};
}

std::string sentInOrder(Store& store) {
  std::string out;
  for (const Answer& a : store.answers()) out += a.sent;
  return out;
}

TEST(AnswerWriter, AnUnusableStoreKeepsTheAnswersInOrderIsToldAfterAMinuteOnceAndTakesThemWhenFree) {
  struct Case {
    const char* name;
    std::function<void(Other&)> spoil, mend;
    const char* reason;  // in the note
  };
  const Case cases[] = {
      {"another program holds a write transaction",
       [](Other& o) { ASSERT_TRUE(o.exec(kHoldWrite)); },
       [](Other& o) { ASSERT_TRUE(o.exec("COMMIT")); }, "locked"},
      {"the table is gone until the file is mended",
       [](Other& o) { ASSERT_TRUE(o.exec("ALTER TABLE answers RENAME TO aside")); },
       [](Other& o) { ASSERT_TRUE(o.exec("ALTER TABLE aside RENAME TO answers")); }, "answers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile temp;
    auto opened = Store::open(temp.file.string());
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_TRUE(opened.store->record({sent("0")}));
    Other other(temp.file);
    c.spoil(other);
    ManualClock clock;
    Told told;
    AnswerWriter writer(std::move(opened.store), told.callback(), {}, &clock);
    writer.record({sent("A")});
    writer.record({sent("B"), sent("C")});
    writer.setLevel(morse::kEuropean, 5);
    writer.record({sent("D")});
    clock.awaitPause(1);
    // Under a minute of failing is not worth a word.
    for (int i = 0; i < 5; ++i) {
      clock.advanceToNextPause(10s);
    }
    EXPECT_TRUE(told.events().empty());
    EXPECT_FALSE(writer.waitWritten(0ms));
    for (int i = 0; i < 4; ++i) {
      clock.advanceToNextPause(20s);
    }
    ASSERT_EQ(told.events(), std::vector{AnswerWriter::Event::Unusable});
    EXPECT_NE(told.notes[0].second.find(c.reason), std::string::npos) << told.notes[0].second;
    EXPECT_EQ(told.notes[0].second.find('\n'), std::string::npos);

    writer.record({sent("E")});  // given while the store is still unusable
    c.mend(other);
    clock.advance(20s);
    ASSERT_TRUE(writer.waitWritten(10s));
    EXPECT_EQ(told.events(), (std::vector{AnswerWriter::Event::Unusable, AnswerWriter::Event::Usable}));
    auto check = Store::attach(temp.file.string());
    ASSERT_TRUE(check.store);
    EXPECT_EQ(sentInOrder(*check.store), "0ABCDE");
    EXPECT_EQ(check.store->level(morse::kEuropean), 5);
    EXPECT_EQ(writer.dropped(), 0u);
  }
}

TEST(AnswerWriter, AnswersBeyondTheQueuesBoundAreDroppedCountedAndNamedWhenWritingResumes) {
  LockedStore locked;
  ManualClock clock;
  Told told;
  AnswerWriter writer(std::move(locked.store), told.callback(), {.mostQueued = 3}, &clock);
  writer.record({sent("A"), sent("B")});
  writer.record({sent("C")});
  writer.record({sent("D"), sent("E")});  // would make 5
  writer.record({sent("F")});             // would make 4
  EXPECT_EQ(writer.dropped(), 3u);
  clock.awaitPause(1);
  clock.advanceToNextPause(61s);
  locked.release();
  clock.advance(20s);
  ASSERT_TRUE(writer.waitWritten(10s));
  auto check = Store::attach(locked.temp.file.string());
  ASSERT_TRUE(check.store);
  EXPECT_EQ(sentInOrder(*check.store), "ABC");
  std::lock_guard lock(told.mutex);
  ASSERT_EQ(told.notes.size(), 2u);
  EXPECT_NE(told.notes[1].second.find("3 字"), std::string::npos) << told.notes[1].second;
}

// The owner ends while the store is still locked: one last try, then the thread ends.
TEST(AnswerWriter, EndingWhileTheStoreIsLockedTriesOnceMoreAndDoesNotHang) {
  LockedStore locked;
  ManualClock clock;
  {
    AnswerWriter writer(std::move(locked.store), nullptr, {.endingWaitMs = 20}, &clock);
    writer.record({sent("A")});
    clock.awaitPause(1);
  }
  locked.release();
  auto check = Store::attach(locked.temp.file.string());
  ASSERT_TRUE(check.store);
  EXPECT_EQ(check.store->answerCount(), 0);
  // With the store free, the end writes what is queued.
  auto again = Store::attach(locked.temp.file.string());
  ASSERT_TRUE(again.store);
  {
    AnswerWriter writer(std::move(again.store), nullptr, {}, &clock);
    writer.record({sent("B")});
    writer.record({sent("C")});
  }
  EXPECT_EQ(sentInOrder(*check.store), "BC");
}

}  // namespace
}  // namespace tambril::progress
