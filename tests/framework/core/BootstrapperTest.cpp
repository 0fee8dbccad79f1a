/*
 * Checks that a registered bootstrapper wakes the objects from resources/Systems.template.json
 * before the first scene's own objects and keeps them across scene loads. The fixture points the
 * data layer at a temporary folder and registers a one-object scene, and each probe component
 * appends its object's name to a shared list when it wakes. That list is the evidence for order
 * and repetition. Register has to come before Engine::Boot, which runs the bootstrapper and loads
 * the scene.
 */
#include "framework/core/Bootstrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLayer.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "support/Statics.h"
#include "support/TempDataFolder.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string>& Woken() {
  static std::vector<std::string> woken;
  return woken;
}

class WakeProbe : public engine::Behaviour {
 protected:
  void Awake() override { Woken().push_back(gameObject()->name()); }
};
ENGINE_REGISTER_TYPE(WakeProbe, engine::Behaviour)

class BootstrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    Woken().clear();
    fs::create_directories(root_ / "resources");
    engine::DataLayer::Initialize(root_);
    // The builder runs again on every load, so each load of the scene adds one more "Entry" to the
    // woken list.
    engine::SceneManager::RegisterScene("First", [](engine::Scene) {
      engine::GameObject::Create("Entry")->AddComponent<WakeProbe>();
    });
    engine::SceneManager::SetBuildList({"First"});
  }
  void TearDown() override { testsupport::ResetStatics(); }

  void WriteSystems(const std::string& text) { folder_.Write("resources/Systems.template.json", text); }

  testsupport::TempDataFolder folder_{"bootstrap-assets"};
  const fs::path root_ = folder_.path();
};

TEST_F(BootstrapperTest, SystemsCopyWakesBeforeTheFirstSceneAndIsKeptAcrossLoads) {
  WriteSystems(R"({"objects": [{"id": 1, "name": "Systems", "components": [{"id": 2, "type": "WakeProbe"}]}]})");
  Solvane::Bootstrapper::Register();
  // The second registration must not produce a second copy, which would show as another "Systems"
  // in the list and another kept root.
  Solvane::Bootstrapper::Register();

  engine::Engine::Boot();
  engine::SceneManager::LoadSceneImmediate("First");

  // Boot gives "Systems" and the first "Entry"; the explicit reload gives the second "Entry"
  // without waking the kept object again.
  EXPECT_THAT(Woken(), ElementsAre("Systems", "Entry", "Entry"));
  auto kept = engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front()->name(), "Systems");
}

TEST_F(BootstrapperTest, WithoutSystemsResourceNothingHappensAndTheFirstSceneLoads) {
  Solvane::Bootstrapper::Register();
  engine::LogCapture log;

  engine::Engine::Boot();

  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_THAT(Woken(), ElementsAre("Entry"));
  EXPECT_THAT(engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects(), IsEmpty());
}

}  // namespace
}  // namespace coretest
