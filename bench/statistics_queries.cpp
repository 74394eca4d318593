// The statistics of 100,000 stored answers: opening the file and running every query the
// statistics window runs for one code; and the cost of keeping one answer on the core's thread.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "morse/language.h"
#include "morse/random.h"
#include "progress/store.h"
#include "text/sjis.h"

namespace {

namespace fs = std::filesystem;
using tambril::progress::Answer;
using tambril::progress::Store;
using tambril::progress::Verdict;

constexpr int kAnswers = 100000;

// A temporary folder removed at exit.
struct Scratch {
  fs::path path;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "tambril-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(path); }
};

// A temporary file holding 100,000 answers over 200 days in both codes, made once.
const std::string& filledFile() {
  static const Scratch scratch;
  static const std::string path = [] {
    const std::string file = (scratch.path / "progress.sqlite").string();
    auto store = Store::open(file).store;
    const std::string latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string kana = tambril::text::sjis("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼﾋﾓｾｽﾝ");
    tambril::morse::Random random(1);
    std::vector<Answer> batch;
    for (int i = 0; i < kAnswers; ++i) {
      const bool japanese = i % 2 == 1;
      const std::string& set = japanese ? kana : latin;
      const auto pick = [&] { return set.substr(static_cast<size_t>(random.draw(static_cast<int>(set.size())) - 1), 1); };
      const std::string sent = pick(), answered = random.draw(10) <= 8 ? sent : pick();
      batch.push_back({1700000000 + i * 173, japanese ? tambril::morse::kJapanese : tambril::morse::kEuropean,
                       80 + random.draw(100), tambril::progress::Source::Answering, sent, answered,
                       sent == answered ? Verdict::Right : Verdict::Wrong});
      if (batch.size() == 1000) {
        store->record(batch);
        batch.clear();
      }
    }
    return file;
  }();
  return path;
}

void BM_OpenStatistics(benchmark::State& state) {
  const std::string& file = filledFile();
  size_t rows = 0;
  for (auto _ : state) {
    auto store = Store::open(file).store;
    const auto accuracy = store->accuracy(tambril::morse::kJapanese);
    const auto pairs = store->confusions(tambril::morse::kJapanese, 30);
    const auto days = store->days(tambril::morse::kJapanese);
    rows = accuracy.size() + pairs.size() + days.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
  auto store = Store::open(filledFile()).store;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = tambril::progress::answersCsv(store->answers()).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// One answer in its own transaction, as mode 5 keeps it between two characters.
void BM_RecordOneAnswer(benchmark::State& state) {
  auto store = Store::open(filledFile()).store;
  const Answer answer{1800000000, tambril::morse::kEuropean, 100, tambril::progress::Source::Answering, "E", "T",
                      Verdict::Wrong};
  for (auto _ : state) benchmark::DoNotOptimize(store->record(answer));
}
BENCHMARK(BM_RecordOneAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
