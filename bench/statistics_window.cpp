// The statistics window opened over 100,000 stored answers: the store opened, the queries of the
// tab shown run, its table filled and its charts built and painted once (offscreen). Argument:
// the tab shown, 0 the characters (as the window opens), 2 the days.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

#include "filled_store.h"
#include "morse/language.h"
#include "platform/qt/statistics_window.h"

namespace {

void BM_OpenStatisticsWindow(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_statistics_window";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  const std::string& file = tambril::bench::filledFile();
  for (auto _ : state) {
    auto store = tambril::progress::Store::open(file).store;
    tambril::qt::StatisticsWindow window(store.get(), {}, tambril::morse::kJapanese);
    window.findChild<QTabWidget*>("StatisticsTabs")->setCurrentIndex(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_OpenStatisticsWindow)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
