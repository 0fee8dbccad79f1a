// The world's list of objects, the pooled handle blocks and the kinds the engine's loops test:
// what they must keep through destroys made from callbacks, sweeps and reuse. Run under the
// sanitizers, these also show that no freed handle block or object is reached.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "CoreFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace engine;
using ::testing::ElementsAre;

namespace enginetest {
namespace {

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (GameObject* go : World::AllObjects()) out.push_back(go->name());
  return out;
}

// Runs `act` from its OnDestroy.
class OnDestroyDoes : public Behaviour {
 public:
  std::function<void()> act;

 protected:
  void OnDestroy() override {
    if (act) act();
  }
};

TEST_F(CoreTest, TheObjectListKeepsCreationOrderThroughDestroysFromCallbacksAndSweeps) {
  std::vector<GameObject*> made;
  for (auto* name : {"A", "B", "C", "D", "E"}) made.push_back(GameObject::Create(name));
  GameObject* b = made[1];
  GameObject* d = made[3];
  Ref<GameObject> refB = b;
  Ref<GameObject> refD = d;
  // B's destroy takes D with it at once and makes F, while B's own destroy is under way.
  b->AddComponent<OnDestroyDoes>()->act = [d] {
    Object::DestroyImmediate(d);
    GameObject::Create("F");
  };
  Object::Destroy(b);
  EXPECT_THAT(Names(), ElementsAre("A", "B", "C", "D", "E"));
  Engine::Step();  // the end of the frame destroys B (and D from its callback)
  EXPECT_TRUE(refB == nullptr);
  EXPECT_TRUE(refD == nullptr);
  EXPECT_THAT(Names(), ElementsAre("A", "C", "E", "F"));
  World::Sweep();
  EXPECT_THAT(Names(), ElementsAre("A", "C", "E", "F"));
  GameObject::Create("G");
  Object::DestroyImmediate(made[0]);
  EXPECT_THAT(Names(), ElementsAre("C", "E", "F", "G"));
  Engine::Step();
  GameObject::Create("H");
  EXPECT_THAT(Names(), ElementsAre("C", "E", "F", "G", "H"));
  ASSERT_NE(GameObject::Find("E"), nullptr);
  EXPECT_EQ(GameObject::Find("E"), made[4]) << "found through the list after two sweeps";
}

// Runs `act` from its Awake, after noting it.
class OnAwakeDoes : public Recorder {
 public:
  std::function<void()> act;

 protected:
  void Awake() override {
    Recorder::Awake();
    if (act) act();
  }
};

TEST_F(CoreTest, ActivatingAHierarchyWalksTheChildrenItFoundThoughAWakeDestroysOrAddsSome) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  std::vector<GameObject*> children;
  for (auto* name : {"A", "B", "C"}) {
    auto* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    children.push_back(child);
  }
  Ref<GameObject> b = children[1];
  // A's wake destroys its sibling B at once and gives the parent a new child D, which wakes as
  // it arrives; B never wakes, C still does.
  auto* a = children[0]->AddComponent<OnAwakeDoes>();
  a->act = [&] {
    Object::DestroyImmediate(children[1]);
    auto* d = GameObject::Create("D");
    CoreTest_AddRecorder(d);
    d->transform()->SetParent(parent->transform(), false);
  };
  CoreTest_AddRecorder(children[1]);
  CoreTest_AddRecorder(children[2]);
  Journal().clear();
  parent->SetActive(true);
  EXPECT_TRUE(b == nullptr);
  EXPECT_THAT(Journal(), ElementsAre("A.R:Awake", "D.R:Awake", "D.R:OnEnable", "A.R:OnEnable", "C.R:Awake",
                                     "C.R:OnEnable"));
  Engine::Step();
  EXPECT_EQ(parent->transform()->childCount(), 3);
}

struct Marked : Behaviour {};

TEST_F(CoreTest, HandlesOfSweptObjectsStayTheirOwnWhileTheirBlocksAreReused) {
  auto* first = GameObject::Create("First");
  Ref<GameObject> oldObject = first;
  Ref<Behaviour> oldComponent = first->AddComponent<Marked>();
  const uint64_t oldId = first->GetInstanceID();
  Object::DestroyImmediate(first);
  World::Sweep();
  // More objects than one block of the pool holds, made and destroyed twice over, so that freed
  // blocks are handed out again.
  std::vector<Ref<GameObject>> made;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 400; ++i) made.emplace_back(GameObject::Create("Many"));
    for (size_t i = 0; i < made.size(); i += 2)
      if (GameObject* go = made[i].get()) Object::DestroyImmediate(go);
    World::Sweep();
  }
  EXPECT_TRUE(oldObject == nullptr);
  EXPECT_TRUE(oldObject.IsSet());
  EXPECT_TRUE(oldComponent.Is<Marked>()) << "a swept object's type answers stay in its own handle";
  std::set<uint64_t> ids{oldId};
  size_t alive = 0;
  for (auto& ref : made) {
    EXPECT_FALSE(ref.SameAs(oldObject));
    if (GameObject* go = ref.get()) {
      ++alive;
      EXPECT_TRUE(ids.insert(go->GetInstanceID()).second) << "every live object has an id of its own";
    }
  }
  EXPECT_EQ(alive, 400u);
}

TEST_F(CoreTest, KindCastsAnswerAsDynamicCastsDo) {
  auto* go = GameObject::Create("Go");
  Object* object = go;
  Object* transform = go->transform();
  Object* behaviour = go->AddComponent<Marked>();
  struct Row {
    Object* object;
    bool gameObject, component, behaviour, transform;
  };
  for (const Row& row : {Row{object, true, false, false, false}, Row{transform, false, true, false, true},
                         Row{behaviour, false, true, true, false}}) {
    SCOPED_TRACE(typeid(*row.object).name());
    EXPECT_EQ(KindCast<GameObject>(row.object), dynamic_cast<GameObject*>(row.object));
    EXPECT_EQ(KindCast<Component>(row.object), dynamic_cast<Component*>(row.object));
    EXPECT_EQ(KindCast<Behaviour>(row.object), dynamic_cast<Behaviour*>(row.object));
    EXPECT_EQ(KindCast<Transform>(row.object), dynamic_cast<Transform*>(row.object));
    EXPECT_EQ(KindCast<GameObject>(row.object) != nullptr, row.gameObject);
    EXPECT_EQ(KindCast<Component>(row.object) != nullptr, row.component);
    EXPECT_EQ(KindCast<Behaviour>(row.object) != nullptr, row.behaviour);
    EXPECT_EQ(KindCast<Transform>(row.object) != nullptr, row.transform);
  }
  EXPECT_EQ(KindCast<Behaviour>(static_cast<Object*>(nullptr)), nullptr);
  EXPECT_EQ(go->GetComponent<Behaviour>(), behaviour);
  EXPECT_EQ(go->GetComponent<Transform>(), transform);
}

TEST_F(CoreTest, ACloneMapFindsEachOriginalsLatestCopy) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  auto* c = GameObject::Create("C");
  CloneMap map;
  EXPECT_EQ(map.Find(a), nullptr);
  map.Add(a, b);
  map.Add(b, c);
  EXPECT_EQ(map.Find(a), b);
  map.Add(a, c);  // added after a lookup sorted the list
  EXPECT_EQ(map.Find(a), c);
  EXPECT_EQ(map.Find(b), c);
  EXPECT_EQ(map.Find(c), nullptr);
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
}  // namespace enginetest
