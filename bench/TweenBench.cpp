// Frame cost of the tween phase with 1,000 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Tweens.h"

using namespace engine;

namespace {

void BM_ThousandTweensPerFrame(benchmark::State& state) {
  Engine::ResetForTests();
  for (int i = 0; i < 1000; ++i) {
    Transform* t = GameObject::Create("Piece")->transform();
    // Endless yoyo loops keep all 1,000 tweens running however many iterations the library
    // chooses; a finite tween would end after half a second of game time and leave little to
    // measure.
    Tweens::LocalPosition(t, Vector3(static_cast<float>(i), 1, 0), 0.5f)
        .SetEase(Ease::OutBack)
        .SetLoops(-1, LoopType::Yoyo);
  }
  Engine::Step();  // the tweens start stepping from the next frame
  // Calls the tween phase directly, leaving the rest of the frame out of the figure.
  for (auto _ : state) Tweens::RunFrame();
  state.SetItemsProcessed(state.iterations() * 1000);
  Engine::ResetForTests();
}
BENCHMARK(BM_ThousandTweensPerFrame);

void BM_ThousandCurveTweensFullFrame(benchmark::State& state) {
  Engine::ResetForTests();
  AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  for (int i = 0; i < 1000; ++i) {
    Transform* t = GameObject::Create("Piece")->transform();
    Tweens::LocalScale(t, 1.2f, 0.5f).SetEase(curve).SetLoops(-1, LoopType::Yoyo);
  }
  // Steps the whole engine, so this figure includes the other frame phases and is not directly
  // comparable with the one above.
  for (auto _ : state) Engine::Step();
  state.SetItemsProcessed(state.iterations() * 1000);
  Engine::ResetForTests();
}
BENCHMARK(BM_ThousandCurveTweensFullFrame);

}  // namespace

BENCHMARK_MAIN();
