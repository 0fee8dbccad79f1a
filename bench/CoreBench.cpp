// Cost of the object model's per-frame work and of copying templates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataLayer.h"
#include "engine/data/Registration.h"

namespace {

class Spinner : public engine::Behaviour {
 protected:
  // Reads and writes the local position, so the measured frame includes the transform's getter and
  // setter beside the update call itself.
  void Update() override { transform()->setLocalPosition(transform()->localPosition() + engine::Vector3(0.01f, 0, 0)); }
};

void BM_FrameOf1000UpdatingBehaviours(benchmark::State& state) {
  engine::Engine::ResetForTests();
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  // One step off the clock keeps any first-frame work of the new components out of the measured
  // frames.
  engine::Engine::Step();
  for (auto _ : state) engine::Engine::Step();
  engine::Engine::ResetForTests();
}
BENCHMARK(BM_FrameOf1000UpdatingBehaviours);

// A board-like piece of content: a root, 7 rows of 7 children, each child pointing at its row.
class Link : public engine::Behaviour {
 public:
  // The template gives this as the id of the cell's row, so the 42 cells carry 42 references to
  // objects inside the same template.
  engine::Ref<engine::GameObject> target;
  int value = 0;
};
// The type and field names here must match the strings in the JSON written below: "Link", "target"
// and "value".
ENGINE_REGISTER_TYPE(Link, engine::Behaviour, FIELD(target), FIELD(value))

std::filesystem::path WriteFiftyObjectTemplate() {
  auto root = std::filesystem::temp_directory_path() / ("core-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::string objects = R"({"id": 1, "name": "Root"})";
  // Ids run on in creation order: the root is 1, the first row 2, its cells 3 to 8, the next row
  // 9. One root, 7 rows and 42 cells make 50 objects.
  int id = 2;
  for (int row = 0; row < 7; ++row) {
    int rowId = id++;
    objects += ",{\"id\": " + std::to_string(rowId) + ", \"name\": \"Row\", \"parent\": 1}";
    for (int col = 0; col < 6; ++col) {
      objects += ",{\"id\": " + std::to_string(id++) + ", \"name\": \"Cell\", \"parent\": " +
                 std::to_string(rowId) + ", \"components\": [{\"type\": \"Link\", \"fields\": {\"target\": " +
                 std::to_string(rowId) + ", \"value\": " + std::to_string(col) + "}}]}";
    }
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the caller loads it.
  std::ofstream(root / "fifty.template.json") << "{\"objects\": [" << objects << "]}";
  return root;
}

void BM_InstantiateAndDestroyFiftyObjectTemplate(benchmark::State& state) {
  engine::Engine::ResetForTests();
  auto root = WriteFiftyObjectTemplate();
  engine::DataLayer::Initialize(root);
  engine::Ref<engine::GameObject> prefab = engine::Assets::LoadTemplate("fifty.template.json");
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(prefab.get());
    engine::Object::DestroyImmediate(copy);
    // Sweeping inside the loop puts its cost into each measured copy-and-destroy cycle.
    engine::World::Sweep();
  }
  engine::Engine::ResetForTests();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateAndDestroyFiftyObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
