// Offline rendering speed of a 10,000-character practice text, as a multiple of real time: the
// clean tone, and under every band condition with the effective tempo and a tone shape.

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

void renderBenchmark(benchmark::State& state, const tambril::morse::RenderSettings& settings) {
  const std::string text = practiceText(10000);
  int64_t frames = 0;
  int64_t checksum = 0;
  for (auto _ : state) {
    frames = 0;
    tambril::morse::TextRenderer renderer(settings, [&](const int16_t* samples, size_t count) {
      frames += static_cast<int64_t>(count);
      checksum += samples[count / 2];
      return true;
    });
    renderer.play(text);
    renderer.finish();
    benchmark::DoNotOptimize(checksum);
  }
  const double audioSeconds = static_cast<double>(frames) / settings.sampleRate;
  state.counters["audio_s"] = audioSeconds;
  // Audio seconds made per second of work: the multiple of real time.
  state.counters["x_realtime"] =
      benchmark::Counter(audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderText(benchmark::State& state) {
  tambril::morse::RenderSettings settings;
  settings.tempo = static_cast<int>(state.range(0));
  renderBenchmark(state, settings);
}
BENCHMARK(BM_RenderText)->Arg(140)->Arg(255)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderTextUnderTheBand(benchmark::State& state) {
  tambril::morse::RenderSettings settings;
  settings.tempo = static_cast<int>(state.range(0));
  settings.effectiveTempo = settings.tempo * 2 / 3;
  settings.tone = {0.8, 0.007};
  settings.band.snrDb = 6;
  settings.band.fading = tambril::morse::BandSettings::Fading{60, 0.3};
  settings.band.secondStation = tambril::morse::BandSettings::SecondStation{};
  settings.band.staticCrashes = true;
  renderBenchmark(state, settings);
}
BENCHMARK(BM_RenderTextUnderTheBand)->Arg(140)->Arg(255)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
