// The shipped game, headless with the software renderer, beside a bare SDL loop that replays the
// very draw calls the game made for the same frame (same textures, same quads), in one run:
// a steady board frame, a win-screen frame, and the level reload after the win screen's
// "Next level" up to the next board, each with its heap calls. bench/run.sh prints the ratios.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/board/Diagram.h"
#include "game/ui/UIManager.h"
#include "support/Autoplayer.h"
#include "support/DrawRecorder.h"
#include "support/HeapCalls.h"

namespace {

using testsupport::Autoplayer;

// Frames a screen is left to settle (tweens, pop-ins) before its steady frame is measured.
constexpr int kSettleFrames = 180;

struct Game {
  std::filesystem::path dir;
  std::unique_ptr<Autoplayer> player;

  Game() {
    static int runs = 0;
    dir = std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(++runs));
    std::filesystem::remove_all(dir);
    Autoplayer::Options options;
    options.dataDir = dir;
    options.render = true;
    player = std::make_unique<Autoplayer>(options);
    player->Boot();
  }
  ~Game() {
    player.reset();
    std::filesystem::remove_all(dir);
  }

  // Level 1's tutorial covers the board until the first drag: one piece placed, it is the board.
  void ToPlainBoard() {
    player->Place({player->SolutionPlan().front()});
    player->Step(kSettleFrames);
  }

  static bool WinShown() { return UIManager::Instance() && UIManager::Instance()->_winScreen->activeSelf(); }

  void ToWinScreen() {
    if (!WinShown()) player->PlayLevelToWin();
    player->Step(kSettleFrames);
  }

  // The frame's draws as SDL calls: the engine's own raster is off for it, so that the bare
  // loop draws what the game draws, all of it through SDL.
  bench::Recording RecordFrame() {
    engine::Renderer2D& renderer = engine::Engine::GetPlatform()->Renderer();
    renderer.UseEngineRaster(false);
    bench::DrawRecorder::Start();
    player->Step();
    bench::Recording recording = bench::DrawRecorder::Stop();
    renderer.UseEngineRaster(true);
    return recording;
  }
};

void PerFrame(benchmark::State& state, const bench::HeapCount& before, int quads) {
  const bench::HeapCount calls = bench::HeapCalls::Now() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["heap_calls"] = static_cast<double>(calls.all) / frames;
  state.counters["sdl_heap_calls"] = static_cast<double>(calls.sdl) / frames;
  state.counters["quads"] = quads;
}

bool Tracing() { return std::getenv("GAMEBENCH_TRACE") != nullptr; }

void SteadyGameFrames(benchmark::State& state, Game& game) {
  const int quads = game.RecordFrame().Quads();
  if (Tracing()) {
    bench::HeapCalls::StartTrace();
    game.player->Step(10);
    bench::HeapCalls::StopTraceAndReport(40);
  }
  const bench::HeapCount before = bench::HeapCalls::Now();
  for (auto _ : state) game.player->Step();
  PerFrame(state, before, quads);
}

void SteadyBareFrames(benchmark::State& state, const bench::Recording& recording) {
  const bench::HeapCount before = bench::HeapCalls::Now();
  for (auto _ : state) bench::DrawRecorder::Replay(recording, true);
  PerFrame(state, before, recording.Quads());
}

void BM_BoardFrame_Game(benchmark::State& state) {
  Game game;
  game.ToPlainBoard();
  SteadyGameFrames(state, game);
}
BENCHMARK(BM_BoardFrame_Game)->Unit(benchmark::kMillisecond);

void BM_BoardFrame_BareSdl(benchmark::State& state) {
  Game game;
  game.ToPlainBoard();
  SteadyBareFrames(state, game.RecordFrame());
}
BENCHMARK(BM_BoardFrame_BareSdl)->Unit(benchmark::kMillisecond);

void BM_WinFrame_Game(benchmark::State& state) {
  Game game;
  game.ToWinScreen();
  SteadyGameFrames(state, game);
}
BENCHMARK(BM_WinFrame_Game)->Unit(benchmark::kMillisecond);

void BM_WinFrame_BareSdl(benchmark::State& state) {
  Game game;
  game.ToWinScreen();
  SteadyBareFrames(state, game.RecordFrame());
}
BENCHMARK(BM_WinFrame_BareSdl)->Unit(benchmark::kMillisecond);

// The level reload: the frames after the tap on "Next level" up to the first frame that shows
// the next level's board (the scene load, the board built, and those frames' drawing). The tap's
// own two frames (press, release: the win screen drawn twice, the load only queued) are kept off
// the clock and reported apart as tap_ms, so the figure is the reload itself. The level before
// is played to its win screen between iterations, off the clock. With GAMEBENCH_TRACE set, each
// reload prints where its heap calls come from (and the steady frames, for ten frames before
// they are measured).
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Page faults of this thread so far (on this VM each costs about as much as 4.5 us of work).
int64_t PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<int64_t>(usage.ru_minflt + usage.ru_majflt);
}

// The tap and the reload apart, so that a profiler can collect inside either alone (valgrind --toggle-collect).
[[gnu::noinline]] void StepToNextBoard(Game& game, const Diagram* old) {
  game.player->StepUntil([&] { return game.player->Board() && game.player->Board() != old; }, 600);
}

[[gnu::noinline]] void TapNextLevel(Game& game, const engine::Button* next) { game.player->TapButton(next); }

void BM_LevelReload_Game(benchmark::State& state) {
  Game game;
  bench::HeapCount calls;
  int64_t frames = 0, faults = 0;
  double tapMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.ToWinScreen();
    const Diagram* old = game.player->Board();
    engine::Button* next = Autoplayer::FindButton(UIManager::Instance()->_winScreen.get(), "NextButton");
    const double tapStart = ThreadCpuMs();
    TapNextLevel(game, next);
    tapMs += ThreadCpuMs() - tapStart;
    const bench::HeapCount before = bench::HeapCalls::Now();
    const int startFrame = game.player->Frame();
    const int64_t faultsBefore = PageFaults();
    const bool trace = Tracing();
    if (trace) bench::HeapCalls::StartTrace();
    state.ResumeTiming();
    StepToNextBoard(game, old);
    const int64_t faultsAfter = PageFaults();
    state.PauseTiming();
    if (trace) bench::HeapCalls::StopTraceAndReport(40);
    faults += faultsAfter - faultsBefore;
    const bench::HeapCount used = bench::HeapCalls::Now() - before;
    calls.all += used.all;
    calls.sdl += used.sdl;
    frames += game.player->Frame() - startFrame;
    game.player->WaitUntilBoardReady();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["heap_calls"] = static_cast<double>(calls.all) / n;
  state.counters["sdl_heap_calls"] = static_cast<double>(calls.sdl) / n;
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["page_faults"] = static_cast<double>(faults) / n;
  state.counters["tap_ms"] = tapMs / n;
}
BENCHMARK(BM_LevelReload_Game)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
  bench::HeapCalls::Install();
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
