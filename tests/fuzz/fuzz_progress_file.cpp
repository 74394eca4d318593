// The progress store opening a damaged file: a real database with answers and a kept level,
// with the input's bytes written over it (each three bytes: a 16-bit place, a byte). The store
// either refuses with a message, works, or moves the file aside and starts a new one; no query,
// write or export may crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_check.h"
#include "morse/language.h"
#include "progress/answers_csv.h"
#include "progress/store.h"

namespace {

namespace fs = std::filesystem;
using namespace tambril;
using fuzz::require;

fs::path folder;
std::string image;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void removeFiles(const fs::path& file) {
  for (const char* tail : {"", "-wal", "-shm", ".damaged", ".damaged-wal"}) std::remove((file.string() + tail).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "tambril-fuzz-XXXXXX").string();
  folder = mkdtemp(pattern.data());
  const fs::path base = folder / "base.sqlite";
  {
    auto store = progress::Store::open(base.string()).store;
    require(store != nullptr);
    std::vector<progress::Answer> answers;
    for (int i = 0; i < 60; ++i)
      answers.push_back({1700000000 + i * 3600, i % 2 ? morse::kJapanese : morse::kEuropean, 100 + i,
                         progress::Source::Answering, std::string(1, static_cast<char>('A' + i % 26)),
                         std::string(1, static_cast<char>('A' + i % 7)),
                         i % 7 == i % 26 ? progress::Verdict::Right : progress::Verdict::Wrong});
    require(store->record(answers));
    require(store->setLevel(morse::kJapanese, 5));
  }
  image = bytesOf(base);  // the last connection has folded the journal into the file
  removeFiles(base);
  require(!image.empty());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string damaged = image;
  for (size_t i = 0; i + 2 < size; i += 3)
    damaged[((size_t{data[i]} << 8) | data[i + 1]) % damaged.size()] = static_cast<char>(data[i + 2]);
  const fs::path file = folder / "damaged.sqlite";
  removeFiles(file);
  std::ofstream(file, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));

  auto opened = progress::Store::open(file.string());
  if (!opened.store) {
    require(!opened.error.empty());
    return 0;
  }
  progress::Store& store = *opened.store;
  // A file found damaged is kept beside as it was, and the new one is empty.
  if (!opened.notice.empty()) {
    require(bytesOf(progress::Store::damagedPath(file.string())) == damaged);
    require(store.answerCount() == 0);
  }
  for (morse::Language code : {morse::kEuropean, morse::kJapanese}) {
    store.accuracy(code);
    store.confusions(code, 30);
    store.days(code);
    store.level(code);
    store.kochSessions(code);
    store.recentAccuracy(code, 1700000000, 200);
  }
  progress::answersCsv(store.answers());
  if (!store.record(progress::Answer{1700000000, morse::kEuropean, 100, progress::Source::Koch, "E", "T",
                                     progress::Verdict::Wrong}))
    require(!store.lastError().empty());
  store.setLevel(morse::kEuropean, 3);
  if (!store.recordKochSession({1700000000, morse::kEuropean, 3, 90, true})) require(!store.lastError().empty());
  return 0;
}
