// Objects hidden in the hierarchy: out of the scene's listing and of searches by name, while
// they go on working and searches by type still find them.
#include <gmock/gmock.h>

#include "CoreFixture.h"
#include "engine/core/Instantiate.h"

namespace enginetest {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (auto* go : objects) names.push_back(go->name());
  return names;
}

TEST_F(CoreTest, HiddenObjectsLeaveTheListingsButKeepWorking) {
  GameObject* shown = GameObject::Create("Shown");
  GameObject* hidden = GameObject::Create("Runner");
  GameObject* child = GameObject::Create("Worker");
  child->transform()->SetParent(hidden->transform());
  Recorder* recorder = CoreTest_AddRecorder(child, "W");
  hidden->setHideFlags(engine::HideFlags::HideInHierarchy);
  engine::Scene scene = engine::SceneManager::GetActiveScene();

  EXPECT_THAT(Names(scene.GetRootGameObjects()), ElementsAre("Shown"));
  EXPECT_EQ(scene.rootCount(), 1);
  EXPECT_THAT(Names(scene.GetRootGameObjects(true)), ElementsAre("Shown", "Runner"));
  // Everything under a hidden object is hidden with it.
  EXPECT_EQ(GameObject::Find("Runner"), nullptr);
  EXPECT_EQ(GameObject::Find("Worker"), nullptr);
  EXPECT_EQ(GameObject::Find("Shown"), shown);
  EXPECT_THAT(engine::FindObjectsOfType<Recorder>(), ElementsAre(recorder));
  engine::Engine::StepFrames(2);
  EXPECT_EQ(recorder->updates, 2);

  hidden->setHideFlags(engine::HideFlags::None);
  EXPECT_EQ(GameObject::Find("Worker"), child);
  EXPECT_THAT(Names(scene.GetRootGameObjects()), UnorderedElementsAre("Shown", "Runner"));
}

}  // namespace
}  // namespace enginetest
