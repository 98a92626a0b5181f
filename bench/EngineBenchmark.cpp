// Speed of the generation engine on the fixed instances: whole schemes per second (what the search
// does in scheme mode) and single sheet fills per second (its inner step, and sheet mode).
#include <benchmark/benchmark.h>

#include "bench/BenchmarkInstances.h"
#include "engine/CutWidth.h"
#include "engine/Scheme.h"

namespace {

// Settings as the generator window makes them for 15 % maximal off-cuts.
SchemeGenerationParams SearchParams(bool post_processing) {
  SchemeGenerationParams params;
  params.MinFillRatio = 0.85L;
  params.PostProcessing = post_processing;
  params.Sheet.MinFillRatio = 0.85L;
  return params;
}

// One scheme per iteration from the state a search run starts in (best sheet ratio 0.25). Later
// generations of a run start from a higher best sheet ratio and are much slower; see the report.
// The time of one generation varies by orders of magnitude (most end in milliseconds, some grind
// through millions of failed sheets before their threshold is relaxed enough), so each instance
// runs a fixed number of generations from a fixed seed: the figures are repeatable and comparable.
void SchemeGenerations(benchmark::State& state, bool post_processing) {
  const BenchmarkInstance& instance = BenchmarkInstances()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(instance.name);
  ScopedCutWidth kerf(instance.cut_width);
  InstanceFormats formats(instance);
  const SchemeGenerationParams params = SearchParams(post_processing);
  ShiftedRegistersRandom random({349, 52});
  random.SeedOutsideSource(1);
  random.Randomize();
  long double fill_sum = 0;
  for (auto _ : state) {
    long double best_sheet_ratio = 0.25L;
    Scheme scheme;
    scheme.RandomGenerate(random, formats.inputs, formats.outputs, params, best_sheet_ratio);
    fill_sum += scheme.FillRatio();
    benchmark::DoNotOptimize(scheme.Papers.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["mean_fill"] = static_cast<double>(fill_sum / static_cast<long double>(state.iterations()));
}

void BM_SchemeGeneration(benchmark::State& state) { SchemeGenerations(state, false); }
void BM_SchemeGenerationPostProcessed(benchmark::State& state) { SchemeGenerations(state, true); }

void BM_SheetFill(benchmark::State& state) {
  const BenchmarkInstance& instance = BenchmarkInstances()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(instance.name);
  ScopedCutWidth kerf(instance.cut_width);
  InstanceFormats formats(instance);
  FormatContainer outputs(formats.outputs);
  SheetGenerationParams params;  // threshold 0: every filled sheet is kept, then dropped
  ShiftedRegistersRandom random({349, 52});
  random.SeedOutsideSource(1);
  random.Randomize();
  std::size_t next_input = 0;
  for (auto _ : state) {
    Paper paper;
    auto* input = static_cast<InFormat*>(formats.inputs[next_input]);
    next_input = (next_input + 1) % formats.inputs.size();
    benchmark::DoNotOptimize(paper.Generate(random, input, outputs, params));
  }
  state.SetItemsProcessed(state.iterations());
}

// Generations per instance: enough to include the slow tails, few enough to finish in minutes.
BENCHMARK(BM_SchemeGeneration)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeGeneration)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeGeneration)->Arg(2)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeGenerationPostProcessed)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeGenerationPostProcessed)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeGenerationPostProcessed)->Arg(2)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetFill)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
