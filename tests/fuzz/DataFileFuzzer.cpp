// One data file from the fuzzer among the shipped assets, read the way the game reads it: an
// asset through Assets, a template through the template library and then placed in a scene, a
// scene checked as at start-up and then loaded. Built once per kind (DATA_FILE_KIND). Every input
// loads or throws one DataError naming a file; a failed load gives back every object it made.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLayer.h"
#include "engine/data/SceneFiles.h"
#include "engine/log/Log.h"
#include "engine/runtime/EngineRuntime.h"

using namespace engine;

namespace {

const std::string kKind = DATA_FILE_KIND;
const std::string kSceneName = "FuzzInput";

std::string InputPath() {
  if (kKind == "scene") return SceneFiles::PathOf(kSceneName);
  return "fuzz/input." + kKind + ".json";
}

void Expect(bool ok, const std::string& what) { fuzz::Expect(ok, what); }

void Load() {
  if (kKind == "asset") {
    Assets::LoadAsset(InputPath());
  } else if (kKind == "template") {
    Ref<GameObject> root = Assets::LoadTemplate(InputPath());
    Expect(root != nullptr, "a template that loads has a root object");
    Instantiate(root.get());
  } else {
    SceneFiles::Validate(kSceneName);
    // Validated, so the load itself must succeed.
    Expect(SceneManager::LoadSceneImmediate(kSceneName), "a scene that validates also loads");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  const auto root = fuzz::ScratchDir() / "assets";
  fuzz::MirrorTree(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets", root);
  std::filesystem::create_directories(root / "fuzz");
  EngineRuntime::Initialize(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(AssetPath::Absolute(InputPath()), data, size);
  const int64_t before = Object::LiveCount();
  bool loaded = false;
  try {
    Load();
    loaded = true;
  } catch (const DataError& e) {
    const std::string message = e.what();
    Expect(!e.file().empty() && message.rfind("assets/", 0) == 0, "the error names its file: " + message);
    Expect(!e.detail().empty(), "the error says what is wrong: " + message);
    if (std::getenv("FUZZ_SHOW_ERRORS")) std::fprintf(stderr, "refused: %s\n", message.c_str());
  } catch (const std::exception& e) {
    fuzz::Fail(std::string("a load failed with something other than a DataError: ") + e.what());
  }
  if (!loaded) {
    World::Sweep();
    Expect(Object::LiveCount() == before, "a failed load leaves no object behind (" +
                                              std::to_string(Object::LiveCount() - before) + " left)");
    Expect(!Assets::IsLoaded(InputPath()), "a failed asset stays out of the cache");
  }
  // Everything, loaded or not, must go again: no object may outlive the engine.
  Engine::ResetForTests();
  DataLayer::ForgetLoadedData();
  World::Sweep();
  Expect(Object::LiveCount() == 0, "no object outlives the engine (" + std::to_string(Object::LiveCount()) + " left)");
  return 0;
}
