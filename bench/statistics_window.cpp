// The statistics window over a large store (offscreen): from the window made until the tab shown
// has its figures and is painted (the characters' table and chart; the days' charts), and the longest time the GUI thread did not come back to its
// event loop meanwhile (counter `longest_stall_ms`). Arguments: the answers stored, the tab shown
// (0 the characters, as the window opens; 2 the days). BM_ExportCsvFromWindow: the CSV export of
// every answer, with the longest stall while it runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "filled_store.h"
#include "morse/language.h"
#include "platform/qt/statistics_window.h"

namespace {

using tambril::qt::StatisticsWindow;

QApplication& application() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_statistics_window";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// Measures the longest gap between two turns of the event loop while it lives.
class StallMeter {
 public:
  StallMeter() {
    tick_.setInterval(0);
    QObject::connect(&tick_, &QTimer::timeout, [this] { longest_ = std::max(longest_, gap_.restart()); });
    gap_.start();
    tick_.start();
  }
  double longestMs() { return static_cast<double>(std::max(longest_, gap_.elapsed())); }

 private:
  QTimer tick_;
  QElapsedTimer gap_;
  qint64 longest_ = 0;
};

void settle(StatisticsWindow& window) {
  QEventLoop loop;
  QObject::connect(&window, &StatisticsWindow::settled, &loop, &QEventLoop::quit);
  if (window.busy()) loop.exec();
}

// Runs the events until the tab shown has its figures.
void awaitTab(StatisticsWindow& window, int tab) {
  const auto filled = [&] {
    if (tab == 0) return window.findChild<QTableWidget*>("AccuracyTable")->rowCount() > 0;
    return !window.findChild<QChartView*>("CountChart")->chart()->series().isEmpty();
  };
  QEventLoop loop;
  QObject::connect(&window, &StatisticsWindow::figuresShown, &loop, [&] {
    if (filled()) loop.quit();
  });
  if (!filled()) loop.exec();
}

void BM_StatisticsWindowShowsItsTab(benchmark::State& state) {
  application();
  const std::string& file = tambril::bench::filledFile(static_cast<int>(state.range(0)));
  double longest = 0;
  for (auto _ : state) {
    StallMeter stalls;
    StatisticsWindow window(file, {}, tambril::morse::kJapanese);
    window.findChild<QTabWidget*>("StatisticsTabs")->setCurrentIndex(static_cast<int>(state.range(1)));
    window.show();
    awaitTab(window, static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(window.grab());
    longest = std::max(longest, stalls.longestMs());
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_StatisticsWindowShowsItsTab)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportCsvFromWindow(benchmark::State& state) {
  application();
  const std::string& file = tambril::bench::filledFile(static_cast<int>(state.range(0)));
  const tambril::bench::Scratch out;
  double longest = 0;
  for (auto _ : state) {
    StatisticsWindow window(file, {}, tambril::morse::kJapanese);
    window.show();
    settle(window);
    StallMeter stalls;
    window.askCsvPath = [&] { return QString::fromStdString((out.path / "answers.csv").string()); };
    window.exportCsv();
    settle(window);
    longest = std::max(longest, stalls.longestMs());
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_ExportCsvFromWindow)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
