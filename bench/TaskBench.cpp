// Cost of resuming 10,000 suspended tasks in one frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tasks/Tasks.h"

using namespace engine;

namespace {

// Goes up once for each coroutine that gets past its wait, in both kinds of task, and runs on
// across benchmarks.
int resumed = 0;

Task<void> WaitOneFrame() {
  co_await Tasks::NextFrame();
  ++resumed;
}

Task<void> WaitDelay() {
  // The delay is shorter than a 60 Hz frame of about 0.0167 seconds.
  co_await Tasks::Delay(0.01f);
  ++resumed;
}

// The coroutine is a template argument, so both waits share one measuring loop.
template <Task<void> (*Make)()>
void ResumeTenThousand(benchmark::State& state) {
  Engine::ResetForTests();
  for (auto _ : state) {
    state.PauseTiming();
    // Tasks are created with the clock paused, so the figure covers the step alone.
    for (int i = 0; i < 10000; ++i) Make().Forget();
    state.ResumeTiming();
    Engine::Step();
  }
  if (resumed < 10000) state.SkipWithError("tasks did not resume");
  state.SetItemsProcessed(state.iterations() * 10000);
  Engine::ResetForTests();
}

void BM_ResumeTenThousandNextFrame(benchmark::State& state) { ResumeTenThousand<WaitOneFrame>(state); }
BENCHMARK(BM_ResumeTenThousandNextFrame)->Unit(benchmark::kMillisecond);

void BM_ResumeTenThousandDelays(benchmark::State& state) { ResumeTenThousand<WaitDelay>(state); }
BENCHMARK(BM_ResumeTenThousandDelays)->Unit(benchmark::kMillisecond);

void BM_StartAndResumeTenThousand(benchmark::State& state) {
  Engine::ResetForTests();
  for (auto _ : state) {
    // Here creation is timed as well, so the gap to the next-frame benchmark shows roughly what
    // starting the tasks costs.
    for (int i = 0; i < 10000; ++i) WaitOneFrame().Forget();
    Engine::Step();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  Engine::ResetForTests();
}
BENCHMARK(BM_StartAndResumeTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
