// Destroys at the edges of the life cycle: before the first Start, from inside the destroy
// callbacks, and during a scene unload. Run under the sanitizers, these also show that no list
// of the engine's reaches a freed object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace enginetest {
namespace {

// Destroys its own object at once as soon as it is enabled.
class QuitsOnEnable : public Recorder {
 protected:
  void OnEnable() override {
    Recorder::OnEnable();
    Object::DestroyImmediate(gameObject());
  }
};

// Makes one object in its first Update, with a behaviour that never reaches its Start.
class Spawner : public Behaviour {
 public:
  bool immediate = false;
  Ref<GameObject> spawned;

 protected:
  void Update() override {
    if (spawned.IsSet()) return;
    auto* go = GameObject::Create("Spawned");
    spawned = go;
    if (immediate) {
      go->AddComponent<QuitsOnEnable>();
    } else {
      go->AddComponent<Recorder>();
      Object::Destroy(go);
    }
  }
};

TEST_F(CoreTest, ABehaviourDestroyedBeforeItsFirstStartNeverStarts) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate in its own OnEnable" : "Destroy in the Update that made it");
    Engine::ResetForTests();
    Journal().clear();
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    spawner->immediate = immediate;
    Engine::StepFrames(4);  // made in frame 2, freed by a sweep, then two more start passes
    EXPECT_TRUE(spawner->spawned.IsSet());
    EXPECT_TRUE(spawner->spawned == nullptr);
    EXPECT_THAT(Journal(), ElementsAre("Spawned.R:Awake", "Spawned.R:OnEnable", "Spawned.R:OnDisable",
                                       "Spawned.R:OnDestroy"));
  }
}

// Runs `act` on itself from the destroy callback it is told to.
class DestroyHook : public Recorder {
 public:
  enum class When { OnDisable, OnDestroy };
  When when = When::OnDestroy;
  std::function<void(DestroyHook*)> act;

 protected:
  void OnDisable() override {
    Recorder::OnDisable();
    if (when == When::OnDisable && act) act(this);
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (when == When::OnDestroy && act) act(this);
  }
};

DestroyHook* MakeHook(const std::string& name, DestroyHook::When when, std::function<void(DestroyHook*)> act) {
  WakeBatch batch;
  auto* hook = GameObject::Create(name)->AddComponent<DestroyHook>();
  hook->when = when;
  hook->act = std::move(act);
  return hook;
}

// A dying object ignores what its own callbacks ask of it: another destroy, or a wake-up.
TEST_F(CoreTest, ADestroyAskedForFromADestroyCallbackIsIgnoredAndTheFrameGoesOn) {
  using When = DestroyHook::When;
  auto selfObject = [](DestroyHook* h) { Object::DestroyImmediate(h->gameObject()); };
  auto selfComponent = [](DestroyHook* h) { Object::DestroyImmediate(h); };
  struct Case {
    const char* name;
    std::function<std::vector<Ref<GameObject>>()> make;
  };
  const std::vector<Case> cases = {
      {"OnDisable destroys its own object", [&] { return std::vector<Ref<GameObject>>{
           MakeHook("A", When::OnDisable, selfObject)->gameObject()}; }},
      {"OnDestroy destroys its own object", [&] { return std::vector<Ref<GameObject>>{
           MakeHook("A", When::OnDestroy, selfObject)->gameObject()}; }},
      {"OnDisable destroys its own component", [&] { return std::vector<Ref<GameObject>>{
           MakeHook("A", When::OnDisable, selfComponent)->gameObject()}; }},
      {"OnDisable switches its own object off and on", [&] { return std::vector<Ref<GameObject>>{
           MakeHook("A", When::OnDisable, [](DestroyHook* h) {
             h->gameObject()->SetActive(false);
             h->gameObject()->SetActive(true);
           })->gameObject()}; }},
      {"two objects destroy each other in OnDestroy", [] {
         auto* ha = MakeHook("A", When::OnDestroy, nullptr);
         auto* hb = MakeHook("B", When::OnDestroy, nullptr);
         Ref<GameObject> a = ha->gameObject(), b = hb->gameObject();
         ha->act = [b](DestroyHook*) { Object::DestroyImmediate(b.get()); };
         hb->act = [a](DestroyHook*) { Object::DestroyImmediate(a.get()); };
         return std::vector<Ref<GameObject>>{a, b};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ResetForTests();
    Journal().clear();
    auto victims = c.make();
    Ref<GameObject> bystander = GameObject::Create("Bystander");
    CoreTest_AddRecorder(bystander.get());
    Engine::Step();
    Journal().clear();
    LogCapture log;

    for (auto& v : victims) Object::Destroy(v.get());
    Object::Destroy(bystander.get());
    EXPECT_NO_THROW(Engine::Step());
    for (auto& v : victims) EXPECT_TRUE(v == nullptr);
    EXPECT_TRUE(bystander == nullptr) << "a destroy queued after the others is not lost";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const char* name : {"A", "B", "Bystander"}) {
      std::string prefix = std::string(name) + ".R:On";
      auto lines = Filter(prefix);
      if (lines.empty()) continue;
      EXPECT_THAT(lines, ElementsAre(prefix + "Disable", prefix + "Destroy")) << "each callback once";
    }
  }
}

// Makes an object with a recorder from its OnDestroy.
class LeavesSomethingBehind : public Behaviour {
 public:
  static inline Ref<GameObject> made;

 protected:
  void OnDestroy() override {
    made = GameObject::Create("Orphan");
    CoreTest_AddRecorder(made.get());
  }
};

TEST_F(CoreTest, AnObjectMadeDuringASceneUnloadGoesWithTheUnloadingScene) {
  SceneManager::RegisterScene("First", [](Scene) { GameObject::Create("Old")->AddComponent<LeavesSomethingBehind>(); });
  SceneManager::RegisterScene("Second", [](Scene) { CoreTest_AddRecorder(GameObject::Create("New")); });
  SceneManager::LoadSceneImmediate("First");
  auto* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  Engine::Step();

  SceneManager::LoadScene("Second");
  Engine::Step();
  ASSERT_TRUE(LeavesSomethingBehind::made.IsSet());
  EXPECT_TRUE(LeavesSomethingBehind::made == nullptr);
  EXPECT_THAT(Filter("Orphan"), ElementsAre("Orphan.R:Awake", "Orphan.R:OnEnable", "Orphan.R:OnDisable",
                                            "Orphan.R:OnDestroy"));
  EXPECT_EQ(GameObject::Find("Orphan"), nullptr);
  EXPECT_EQ(GameObject::Find("Kept"), kept) << "kept objects are found";
  EXPECT_NE(GameObject::Find("New"), nullptr);
  Engine::StepFrames(2);
  EXPECT_THAT(Filter("Orphan.R:Update"), IsEmpty());
  LeavesSomethingBehind::made.reset();
}

// A child given to a dying object by its own callback, and a child that its callback moves
// out: neither may be left pointing at the freed parent.
class Rearranges : public Behaviour {
 public:
  static inline Ref<GameObject> adopted;
  static inline Ref<GameObject> escaped;

 protected:
  void OnDestroy() override {
    adopted = GameObject::Create("Adopted");
    adopted->transform()->SetParent(transform());
    escaped->transform()->SetParent(nullptr);
  }
};

TEST_F(CoreTest, ChildrenThatDestroyCallbacksAddOrMoveOutLeaveNothingDangling) {
  auto* parent = GameObject::Create("Parent");
  Rearranges::escaped = GameObject::Create("Escaped");
  Rearranges::escaped->transform()->SetParent(parent->transform());
  parent->AddComponent<Rearranges>();
  Scene scene = parent->scene();
  Engine::Step();

  Object::Destroy(parent);
  Engine::StepFrames(2);  // the second frame runs after the sweep
  EXPECT_TRUE(Rearranges::adopted == nullptr) << "a child added while dying dies with its parent";
  EXPECT_TRUE(Rearranges::escaped == nullptr) << "the subtree was taken when the destroy began";
  EXPECT_THAT(scene.GetRootGameObjects(), IsEmpty());
  Rearranges::adopted.reset();
  Rearranges::escaped.reset();
}

}  // namespace
}  // namespace enginetest
