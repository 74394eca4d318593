// The statistics of 100,000 stored answers: opening the file and running every query the
// statistics window runs for one code; and the cost of keeping one answer on the core's thread.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "filled_store.h"
#include "morse/language.h"
#include "progress/answers_csv.h"

namespace {

using tambril::progress::Answer;
using tambril::progress::Store;
using tambril::progress::Verdict;
using tambril::bench::filledFile;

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

// Opening the store as the trainer does at start-up, with its check of a file small enough to be
// checked (16 MiB, about 300,000 answers); larger files open unchecked. Argument: answers stored.
void BM_OpenAtStartUp(benchmark::State& state) {
  const std::string& file = filledFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Store::open(file).store);
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_OpenAtStartUp)->Arg(100000)->Arg(280000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Each query alone, for one code: 0 accuracy, 1 confused pairs, 2 days.
void BM_Query(benchmark::State& state) {
  auto store = Store::open(filledFile()).store;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: benchmark::DoNotOptimize(store->accuracy(tambril::morse::kJapanese)); break;
      case 1: benchmark::DoNotOptimize(store->confusions(tambril::morse::kJapanese, 30)); break;
      default: benchmark::DoNotOptimize(store->days(tambril::morse::kJapanese)); break;
    }
  }
}
BENCHMARK(BM_Query)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
