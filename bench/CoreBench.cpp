// Cost of the object model's per-frame work and of copying templates.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

class Spinner : public engine::Behaviour {
 protected:
  void Update() override { transform()->setLocalPosition(transform()->localPosition() + engine::Vector3(0.01f, 0, 0)); }
};

void BM_FrameOf1000UpdatingBehaviours(benchmark::State& state) {
  engine::Engine::ResetForTests();
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  engine::Engine::Step();
  for (auto _ : state) engine::Engine::Step();
  engine::Engine::ResetForTests();
}
BENCHMARK(BM_FrameOf1000UpdatingBehaviours);

}  // namespace

BENCHMARK_MAIN();
