// Drawing the practice material: 100,000 calls from the shipped prefix table, and 1,000 QSO
// texts of each kind.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "material/callsign_generator.h"
#include "material/qso_generator.h"

namespace {

using namespace tambril;

material::CallsignGenerator shippedCalls() {
  const material::CallsignTable table =
      material::loadCallsignTable({std::filesystem::path(TAMBRIL_SOURCE_DIR) / "data" / "material"});
  // A table that reports a problem ends the whole program, so no timing is taken from incomplete
  // material.
  if (!table.problem.empty()) std::abort();
  return material::CallsignGenerator(table.blocks);
}

void Draw100000Calls(benchmark::State& state) {
  const material::CallsignGenerator calls = shippedCalls();
  // Seeded once outside the timed loop: successive iterations draw on through one sequence, which
  // starts the same in each call of this function.
  morse::Random random(1);
  for (auto _ : state) {
    size_t characters = 0;
    for (int n = 0; n < 100000; ++n) characters += calls.draw(random).call.size();
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(Draw100000Calls)->Unit(benchmark::kMillisecond);

void Make1000QsoTexts(benchmark::State& state) {
  const material::CallsignGenerator calls = shippedCalls();
  const auto kind = static_cast<material::QsoKind>(state.range(0));
  for (auto _ : state) {
    size_t bytes = 0;
    // The seeds restart at 0, so every iteration makes the same 1,000 texts.
    for (uint64_t seed = 0; seed < 1000; ++seed) bytes += material::makeQso(kind, calls, seed).size();
    benchmark::DoNotOptimize(bytes);
  }
}
// DenseRange includes both ends, hence the - 1: one benchmark for each kind from 0.
BENCHMARK(Make1000QsoTexts)->DenseRange(0, material::kQsoKinds - 1)->Unit(benchmark::kMillisecond);

}  // namespace
