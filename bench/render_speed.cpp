// Offline rendering speed of a 10,000-character practice text, as a multiple of real time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "morse/offline_render.h"
#include "morse/random.h"

namespace {

// Random letters and digits in groups of five, as a random-group run plays them.
std::string practiceText(size_t length) {
  static const std::string kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  tambril::morse::Random random(1);
  std::string text;
  while (text.size() < length)
    text += (text.size() % 6 == 5) ? ' ' : kCharacters[random.draw(static_cast<int>(kCharacters.size())) - 1];
  return text;
}

void BM_RenderText(benchmark::State& state) {
  const std::string text = practiceText(10000);
  tambril::morse::RenderSettings settings;
  settings.tempo = static_cast<int>(state.range(0));
  int64_t frames = 0;
  int64_t checksum = 0;
  for (auto _ : state) {
    frames = 0;
    tambril::morse::renderText(text, settings, [&](const int16_t* samples, size_t count) {
      frames += static_cast<int64_t>(count);
      checksum += samples[count / 2];
      return true;
    });
    benchmark::DoNotOptimize(checksum);
  }
  const double audioSeconds = static_cast<double>(frames) / settings.sampleRate;
  state.counters["audio_s"] = audioSeconds;
  // Audio seconds made per second of work: the multiple of real time.
  state.counters["x_realtime"] =
      benchmark::Counter(audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderText)->Arg(140)->Arg(255)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
