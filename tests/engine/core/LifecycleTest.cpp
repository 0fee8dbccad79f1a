/*
 * Pins down the order in which behaviours wake, start, update and die, and how scene loads fit
 * into a frame. Recorder components write their callbacks to a shared journal; a test sets up
 * objects or registers scene builders, clears the journal, steps the engine and compares what was
 * written. Seen through these expectations, a frame first carries out a queued scene load, then
 * runs pending Starts, then Updates, then queued destroys. The journal is cleared before the step
 * under test, because creating an active object already writes its wake-up callbacks.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "CoreFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace enginetest {
namespace {

// Root(A active: X enabled, Y disabled) / Child / Hidden(inactive) / HiddenChild
void BuildSample(Scene) {
  auto* root = GameObject::Create("Root");
  CoreTest_AddRecorder(root, "X");
  CoreTest_AddRecorder(root, "Y", false);
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  CoreTest_AddRecorder(child, "X");
  auto* hidden = GameObject::Create("Hidden");
  hidden->transform()->SetParent(root->transform());
  // Switched off before it gets a recorder, so that recorder does not wake until the object is
  // activated.
  hidden->SetActive(false);
  CoreTest_AddRecorder(hidden, "X");
  auto* hiddenChild = GameObject::Create("HiddenChild");
  // HiddenChild is itself active; its inactive parent alone keeps it asleep.
  hiddenChild->transform()->SetParent(hidden->transform());
  CoreTest_AddRecorder(hiddenChild, "X");
}

TEST_F(CoreTest, SceneLoadWakesActiveObjectsInHierarchyOrderThenNotifies) {
  SceneManager::RegisterScene("Sample", BuildSample);
  SceneManager::sceneLoaded().Add(EventKey(), [](Scene s, LoadSceneMode) { Journal().push_back("loaded:" + s.name()); });
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Sample"));
  // Awake and OnEnable run in pairs, component by component, and not as two passes. Y wakes
  // because its object is active, but being disabled it gets no OnEnable. Nothing under Hidden
  // appears.
  EXPECT_THAT(Journal(), ElementsAre("Root.X:Awake", "Root.X:OnEnable", "Root.Y:Awake", "Child.X:Awake",
                                     "Child.X:OnEnable", "loaded:Sample"));
}

TEST_F(CoreTest, StartRunsOnceBeforeTheFirstUpdateOfEachComponent) {
  SceneManager::RegisterScene("Sample", BuildSample);
  SceneManager::LoadSceneImmediate("Sample");
  Journal().clear();
  Engine::Step();
  // Every pending Start runs before the first Update, so a component can rely on the others having
  // started. Y is disabled and gets neither.
  EXPECT_THAT(Journal(), ElementsAre("Root.X:Start", "Child.X:Start", "Root.X:Update", "Child.X:Update"));
  Journal().clear();
  Engine::Step();
  EXPECT_THAT(Journal(), ElementsAre("Root.X:Update", "Child.X:Update"));
}

TEST_F(CoreTest, ActivatingAnInactiveObjectWakesItAndItsChildrenFirst) {
  SceneManager::RegisterScene("Sample", BuildSample);
  SceneManager::LoadSceneImmediate("Sample");
  Engine::Step();
  Journal().clear();
  // Reached through its parent, whose transform also finds inactive children.
  GameObject::Find("Root")->transform()->Find("Hidden")->gameObject()->SetActive(true);
  // The activated object comes before its child, and each has its Awake followed directly by its
  // OnEnable.
  EXPECT_THAT(Journal(), ElementsAre("Hidden.X:Awake", "Hidden.X:OnEnable", "HiddenChild.X:Awake", "HiddenChild.X:OnEnable"));
  Journal().clear();
  Engine::Step();
  // The filter matches both hidden objects by name and drops the updates of Root and Child.
  EXPECT_THAT(Filter("Hidden"), ElementsAre("Hidden.X:Start", "HiddenChild.X:Start", "Hidden.X:Update", "HiddenChild.X:Update"));
}

TEST_F(CoreTest, ComponentEnabledDuringUpdateStartsNextFrameWithoutAnUpdateNow) {
  auto* go = GameObject::Create("Go");
  // The object is active, so this component has its Awake right away even though it is disabled;
  // the journal is cleared after that.
  auto* late = CoreTest_AddRecorder(go, "Late", false);
  struct Enabler : Behaviour {
    Behaviour* target = nullptr;
    void Update() override {
      if (target) target->setEnabled(true);
      target = nullptr;
    }
  };
  go->AddComponent<Enabler>()->target = late;
  Journal().clear();
  Engine::Step();
  // The Starts of this frame are over by the time an Update enables the component. It must not be
  // updated before it has started, so both wait for the next frame.
  EXPECT_THAT(Journal(), ElementsAre("Go.Late:OnEnable"));
  Journal().clear();
  Engine::Step();
  EXPECT_THAT(Journal(), ElementsAre("Go.Late:Start", "Go.Late:Update"));
}

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto* parent = GameObject::Create("Parent");
  CoreTest_AddRecorder(parent);
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  Ref<Recorder> childRecorder = CoreTest_AddRecorder(child);
  Ref<GameObject> parentRef = parent;
  Engine::Step();
  Journal().clear();

  Object::Destroy(parent);
  EXPECT_TRUE(parentRef != nullptr) << "still alive until the end of the frame";
  EXPECT_THAT(Journal(), IsEmpty());
  Engine::Step();
  // An object waiting to be destroyed still gets this frame's Update. Then the whole subtree is
  // disabled, parent first, before the first OnDestroy runs, so an OnDestroy never meets a
  // relative that is still enabled.
  EXPECT_THAT(Journal(), ElementsAre("Parent.R:Update", "Child.R:Update", "Parent.R:OnDisable", "Child.R:OnDisable",
                                     "Parent.R:OnDestroy", "Child.R:OnDestroy"));
  // A reference to a destroyed object compares equal to null and yields a null pointer, yet still
  // counts as set, and going through it throws. That is how a lost object differs from a reference
  // that was never assigned.
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_TRUE(childRecorder == nullptr);
  EXPECT_TRUE(parentRef.IsSet()) << "the plain test still sees the reference";
  EXPECT_EQ(childRecorder.get(), nullptr);
  EXPECT_THROW(childRecorder->label, MissingReferenceException);
  Journal().clear();
  Engine::Step();
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(CoreTest, DestroyImmediateRunsCallbacksAtOnceAndDestroyTwiceIsHarmless) {
  auto* go = GameObject::Create("Go");
  Ref<Recorder> r = CoreTest_AddRecorder(go);
  Journal().clear();
  Object::Destroy(go);
  // Overtakes the queued destroy of the same object. The queue entry left behind must do nothing
  // when the next frame reaches it, or the callbacks would show up twice.
  Object::DestroyImmediate(go);
  EXPECT_THAT(Journal(), ElementsAre("Go.R:OnDisable", "Go.R:OnDestroy"));
  EXPECT_TRUE(r == nullptr);
  Engine::Step();
  EXPECT_THAT(Journal(), ElementsAre("Go.R:OnDisable", "Go.R:OnDestroy"));
}

TEST_F(CoreTest, ObjectThatNeverWokeGetsNoDestroyCallback) {
  auto* go = GameObject::Create("Go");
  // Inactive before the recorder is added, so Awake never runs, and a component that never woke
  // gets neither OnDisable nor OnDestroy.
  go->SetActive(false);
  CoreTest_AddRecorder(go);
  Object::DestroyImmediate(go);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(CoreTest, DeactivatingStopsHostedWorkButDisablingOnlyStopsUpdates) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  auto* r = CoreTest_AddRecorder(child);
  std::vector<Behaviour*> stopped;
  Behaviour::HostStopped().Add(EventKey(), [&](Behaviour* b) { stopped.push_back(b); });
  Engine::Step();

  // Disabling a component does not raise HostStopped; only the loss of its active object does.
  r->setEnabled(false);
  EXPECT_TRUE(stopped.empty());
  r->setEnabled(true);
  Journal().clear();
  parent->SetActive(false);
  EXPECT_THAT(Journal(), ElementsAre("Child.R:OnDisable"));
  EXPECT_THAT(stopped, ElementsAre(r));
  // The child goes inactive through its parent, while its own flag stays on for when the parent
  // returns.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  int updates = r->updates;
  Engine::Step();
  EXPECT_EQ(r->updates, updates);
  // The handler refers to a vector local to this test, so it must be gone before the test returns.
  Behaviour::HostStopped().Clear();
}

TEST_F(CoreTest, ExceptionsInCallbacksAreLoggedWithTheirContextAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto* a = GameObject::Create("A");
  a->AddComponent<Thrower>();
  // Made after the throwing object, so its one update shows that the frame went on past the
  // exception.
  auto* r = CoreTest_AddRecorder(GameObject::Create("B"));
  LogCapture log;
  Engine::Step();
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Entries()[0].message.find("boom"), std::string::npos);
  // The log entry names the object whose behaviour threw.
  EXPECT_EQ(log.Entries()[0].contextName, "A");
  EXPECT_EQ(r->updates, 1);
}

TEST_F(CoreTest, SingleSceneLoadOrderAndKeptObjects) {
  SceneManager::RegisterScene("First", [](Scene) { CoreTest_AddRecorder(GameObject::Create("Old")); });
  SceneManager::RegisterScene("Second", [](Scene) { CoreTest_AddRecorder(GameObject::Create("New")); });
  SceneManager::sceneUnloaded().Add(EventKey(), [](Scene s) {
    // The root count goes into the entry, so unloaded:First:0 shows that the scene's objects are
    // gone by the time of the notification.
    Journal().push_back("unloaded:" + s.name() + ":" + std::to_string(s.GetRootGameObjects().size()));
  });
  SceneManager::sceneLoaded().Add(EventKey(), [](Scene s, LoadSceneMode) { Journal().push_back("loaded:" + s.name()); });
  SceneManager::LoadSceneImmediate("First");
  auto* kept = GameObject::Create("Kept");
  CoreTest_AddRecorder(kept);
  DontDestroyOnLoad(kept);
  Engine::Step();
  Journal().clear();

  SceneManager::LoadScene("Second");
  EXPECT_THAT(Journal(), IsEmpty()) << "a load is carried out at the next frame";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  Engine::Step();
  // The filter keeps callbacks beginning with On and leaves out Awake, Start, Update and the scene
  // entries, whose count is a digit zero and not a letter. Nothing of Kept appears, so the load
  // did not touch it.
  EXPECT_THAT(Filter(":O"), ElementsAre("Old.R:OnDisable", "Old.R:OnDestroy", "New.R:OnEnable"));
  auto order = Journal();
  // Compares places in the journal, not its whole content: the old object dies, the unload is
  // announced, the new one wakes, the load is announced, and only then does Start run.
  auto pos = [&](const std::string& s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
  EXPECT_LT(pos("Old.R:OnDestroy"), pos("unloaded:First:0"));
  EXPECT_LT(pos("unloaded:First:0"), pos("New.R:Awake"));
  EXPECT_LT(pos("New.R:OnEnable"), pos("loaded:Second"));
  EXPECT_LT(pos("loaded:Second"), pos("New.R:Start"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_EQ(kept->scene(), SceneManager::DontDestroyOnLoadScene());
}

// A session loads a scene for every level: what the manager keeps of the scenes it unloaded must
// not grow with them, and a handle kept from an unloaded scene reads as no scene.
TEST_F(CoreTest, UnloadedScenesLeaveNoRecordBehindAndTheirHandlesReadAsNoScene) {
  SceneManager::RegisterScene("Level", [](Scene) {
    for (int i = 0; i < 20; ++i) GameObject::Create("Root");
  });
  // Made while a scene goes away: it lands in a scene of its own, which the next load unloads.
  SceneManager::sceneUnloaded().Add(EventKey(), [](Scene s) {
    Journal().push_back("unloaded:" + s.name() + ":" + std::to_string(s.GetRootGameObjects().size()));
    GameObject::Create("MadeWhileUnloading");
  });
  SceneManager::LoadSceneImmediate("Level");
  const Scene first = SceneManager::GetActiveScene();
  const Ref<GameObject> firstRoot(first.GetRootGameObjects().front());
  auto* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  for (int i = 0; i < 200; ++i) {
    SceneManager::LoadScene("Level");
    // LoadScene only queues the load, so each one needs a frame to be carried out before the next
    // is asked for.
    Engine::Step();
  }
  // The scene's name can still be read here, although its roots are already gone.
  ASSERT_EQ(Journal().front(), "unloaded:Level:0") << "the unload notification still sees the scene";
  EXPECT_FALSE(first.IsValid());
  EXPECT_FALSE(first.isLoaded());
  EXPECT_EQ(first.name(), "");
  EXPECT_EQ(first.buildIndex(), -1);
  EXPECT_THAT(first.GetRootGameObjects(), IsEmpty());
  EXPECT_EQ(firstRoot, nullptr);
  // The level, the one made while unloading, the kept objects' scene.
  EXPECT_EQ(SceneManager::RecordCount(), 3u);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 20);
  EXPECT_EQ(GameObject::Find("MadeWhileUnloading")->scene().name(), "Untitled");
  // The kept object and the latest objects still go cleanly.
  Object::DestroyImmediate(kept);
  SceneManager::LoadScene("Level");
  Engine::Step();
  // The count is unchanged although the kept object is gone, because the scene for kept objects
  // stays on record when empty.
  EXPECT_EQ(SceneManager::RecordCount(), 3u);
}

TEST_F(CoreTest, AsyncLoadCompletesInALaterFrameAfterTheLoadedNotification) {
  SceneManager::SetBuildList({"First", "Second"});
  SceneManager::RegisterScene("First", [](Scene) {});
  SceneManager::RegisterScene("Second", [](Scene) { CoreTest_AddRecorder(GameObject::Create("New")); });
  SceneManager::sceneLoaded().Add(EventKey(), [](Scene s, LoadSceneMode) { Journal().push_back("loaded:" + s.name()); });
  Engine::Boot();
  Engine::Step();
  Journal().clear();
  // Indexes count from zero in the build list, so 1 is Second.
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(op);
  op->OnCompleted([] { Journal().push_back("completed"); });
  EXPECT_FALSE(op->isDone());
  Engine::Step();
  EXPECT_TRUE(op->isDone());
  // The operation completes in the frame that carries out the load, after the loaded notification
  // and before any Start. A completion handler therefore meets objects that have woken but not
  // started.
  EXPECT_THAT(Journal(), ElementsAre("New.R:Awake", "New.R:OnEnable", "loaded:Second", "completed", "New.R:Start",
                                     "New.R:Update"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(CoreTest, UnknownSceneIsReportedAndNothingIsUnloaded) {
  SceneManager::RegisterScene("First", [](Scene) { GameObject::Create("Stays"); });
  SceneManager::LoadSceneImmediate("First");
  LogCapture log;
  // The name is checked before anything is unloaded, so a failed load leaves the current scene as
  // it was.
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Nowhere"));
  EXPECT_TRUE(log.ContainsSubstring("Nowhere"));
  EXPECT_NE(GameObject::Find("Stays"), nullptr);
  // An index outside the build list gives a null operation, so callers have to test the result.
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
}

TEST_F(CoreTest, ApplicationQuitReachesEveryLiveBehaviourThenEverythingIsDestroyed) {
  auto* a = GameObject::Create("A");
  CoreTest_AddRecorder(a);
  Engine::Step();
  Journal().clear();
  Engine::Shutdown();
  // The quit callback comes while the behaviour is still enabled; the usual disable and destroy
  // follow.
  EXPECT_THAT(Journal(), ElementsAre("A.R:OnApplicationQuit", "A.R:OnDisable", "A.R:OnDestroy"));
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST_F(CoreTest, DestroyingALoneBehaviourTakesItOutOfTheFrame) {
  auto* go = GameObject::Create("Go");
  Ref<Recorder> r = CoreTest_AddRecorder(go);
  Engine::Step();
  // Destroys the component alone; its object lives on without it.
  Object::Destroy(r.get());
  Engine::Step();  // destroyed at the end of this frame, freed by its sweep
  Journal().clear();
  Engine::StepFrames(2);
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_TRUE(r == nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(CoreTest, AFailingSceneLoadedHandlerIsLoggedAndTheOthersStillRun) {
  SceneManager::RegisterScene("S", [](Scene) {});
  int after = 0;
  // Added first, so it throws before the counting handler has its turn. A plain event would let
  // the exception out and skip the rest, but here it is logged, the other handler runs and the
  // load still reports success.
  SceneManager::sceneLoaded().Add(EventKey(), [](Scene, LoadSceneMode) { throw std::runtime_error("handler broke"); });
  SceneManager::sceneLoaded().Add(EventKey(), [&](Scene, LoadSceneMode) { ++after; });
  LogCapture log;
  EXPECT_TRUE(SceneManager::LoadSceneImmediate("S"));
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.ContainsSubstring("handler broke"));
}

}  // namespace
}  // namespace enginetest
