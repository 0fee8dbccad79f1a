/*
 * Exercises the Helpers functions against a running engine: delays and repeats, camera and UI
 * queries, hierarchy edits, and small collection and rounding utilities. The fixture resets the
 * engine statics around each test and registers an empty scene, so each test builds the objects it
 * needs. Frames advance when a test calls Engine::Step or StepFrames, which lets it state exactly
 * on which frame a callback is due; DelayTask counts real time instead, so its test polls.
 * Destruction depends on whether the application is playing, and the two tests that need the
 * playing state call Engine::Boot halfway through.
 */
#include "framework/helpers/Helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <list>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/Statics.h"

namespace generalhelperstest {

// Test types live outside the anonymous namespace so the registry can name them.
class CloneProbeSO : public engine::ScriptableObject {
 public:
  // Differs from the 2.5 set in the clone test, so a clone that lost its fields would show up as
  // 1.
  float speed = 1;
  std::vector<int> steps;
};
ENGINE_REGISTER_TYPE(CloneProbeSO, engine::ScriptableObject, FIELD(speed), FIELD(steps))

namespace {

using Solvane::Helpers::Helpers;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Marker and Other are unrelated empty behaviours, so a lookup by type can hit one and miss the
// other.
class Marker : public engine::Behaviour {};
class Other : public engine::Behaviour {};
// Deliberately not an engine type: GetObjectsInArea is asked for it to show that components are
// matched by an interface they implement.
struct Touchable {
  virtual ~Touchable() = default;
};
// Touchable is a second base here, so a pointer to it needs a conversion from the component
// pointer before the two can be compared.
class TouchTarget : public engine::Behaviour, public Touchable {};

enum class Mood { Calm, Busy, Angry };

class HelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // The locals of the test body are already gone at this point, and many callbacks capture them by
  // reference, so no frame may be stepped from here on.
  void TearDown() override { Reset(); }
  static void Reset() {
    testsupport::ResetStatics();
    // Registered after the reset so that LoadScene("Next") finds its scene in whichever test asks
    // for it. The builder adds nothing.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
  }

  // The caller does not own the returned transform, and the pointer goes stale once its object is
  // destroyed.
  static engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    auto* t = engine::GameObject::Create(name)->transform();
    if (parent) t->SetParent(parent, false);
    return t;
  }
  // Keeps the order of the input, so ElementsAre on the result checks the traversal order as well
  // as the members.
  static std::vector<std::string> Names(const std::vector<engine::Transform*>& ts) {
    std::vector<std::string> names;
    for (auto* t : ts) names.push_back(t->gameObject()->name());
    return names;
  }
};

// ---- delays and the holder ----

TEST_F(HelpersTest, DelayFramesRunsItsCallbackAfterExactlyThatManyFrames) {
  struct Case {
    int frames;
    int framesUntilCalled;
  };
  // For 0 and -3 the inner loop makes no step, so the callback must already have run by the time
  // DelayFrames returns.
  for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{3, 3}}) {
    int calls = 0;
    Helpers::DelayFrames(c.frames, [&] { ++calls; });
    for (int f = 0; f < c.framesUntilCalled; ++f) {
      // Checked before each step: with 3 frames the count is still 0 after 0, 1 and 2 steps and
      // must become 1 on the third.
      EXPECT_EQ(calls, 0) << c.frames << " frames, after " << f;
      engine::Engine::Step();
    }
    EXPECT_EQ(calls, 1) << c.frames << " frames";
    // Two spare frames would expose a routine that fires again after it has finished.
    engine::Engine::StepFrames(2);
    EXPECT_EQ(calls, 1) << "runs once";
  }
}

TEST_F(HelpersTest, TheHolderIsOneObjectNamedAsyncHolderThatChainsStartSideBySide) {
  std::vector<std::string> calls;
  // The overload that takes a callback returns the holder; the one without a callback, used
  // further down, returns a task to await.
  Helpers::AsyncHolder* holder = Helpers::Delay(1.0f, [&] { calls.push_back("a"); });
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->gameObject()->name(), "Async_Holder");
  EXPECT_EQ(holder->Delay(2.0f, [&] { calls.push_back("b"); }), holder);
  // The null callback is accepted, and its five frames run out during the steps below, so
  // finishing without anything to call is covered too.
  EXPECT_EQ(Helpers::DelayFrames(5, nullptr), holder) << "the next start reuses the holder";
  // The condition never holds, so this routine stays pending beside the others for the rest of the
  // test.
  EXPECT_EQ(Helpers::WaitUntil([] { return false; }, nullptr), holder);

  engine::Engine::StepFrames(45);  // 0.75 s at 60 frames a second
  EXPECT_TRUE(calls.empty());
  engine::Engine::StepFrames(30);  // 1.25 s
  EXPECT_THAT(calls, ElementsAre("a"));
  engine::Engine::StepFrames(60);  // 2.25 s: b waited 2 s from the start, not 3
  EXPECT_THAT(calls, ElementsAre("a", "b"));
}

TEST_F(HelpersTest, WaitUntilRunsTheCallbackOnceTheConditionHolds) {
  bool open = false;
  int calls = 0;
  Helpers::WaitUntil([&] { return open; }, [&] { ++calls; });
  engine::Engine::StepFrames(3);
  EXPECT_EQ(calls, 0);
  open = true;
  // The exact frame is left open. Stepping twice gives a condition that stays true a chance to
  // fire the callback again, which the count of 1 rules out.
  engine::Engine::StepFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(HelpersTest, ASceneLoadKillsTheHolderAndItsRoutinesAndTheNextStartMakesANewOne) {
  int before = 0;
  int after = 0;
  // A raw pointer would dangle after the scene load, while a Ref compares equal to null once its
  // object is destroyed.
  engine::Ref<Helpers::AsyncHolder> first = Helpers::DelayFrames(3, [&] { ++before; });
  engine::SceneManager::LoadScene("Next");
  // Five frames go past the three-frame delay, so a routine that outlived its holder would have
  // raised the counter.
  engine::Engine::StepFrames(5);
  EXPECT_TRUE(first == nullptr);
  EXPECT_EQ(before, 0) << "the routine died with its holder";

  Helpers::AsyncHolder* second = Helpers::DelayFrames(1, [&] { ++after; });
  // The first reference already reads as null, so a plain inequality would hold for any new
  // holder. SameAs is used to tell the two objects apart.
  EXPECT_FALSE(first.SameAs(second));
  EXPECT_EQ(second->gameObject()->name(), "Async_Holder");
  engine::Engine::Step();
  EXPECT_EQ(after, 1);
}

TEST_F(HelpersTest, GetWaitSharesOneWaitPerValue) {
  // Addresses are compared, not values: repeated calls with one duration must hand out the same
  // object.
  EXPECT_EQ(&Helpers::GetWait(0.25f), &Helpers::GetWait(0.25f));
  EXPECT_NE(&Helpers::GetWait(0.25f), &Helpers::GetWait(0.5f));
  EXPECT_EQ(Helpers::GetWait(0.5f).seconds(), 0.5f);
  // NaN is not equal to itself, so a cache that relied on plain float equality would add another
  // entry at each call.
  EXPECT_EQ(&Helpers::GetWait(std::nanf("")), &Helpers::GetWait(std::nanf(""))) << "NaN keeps one entry too";
}

TEST_F(HelpersTest, AwaitableDelayRoundsToWholeMillisecondsOfGameTime) {
  // With half a millisecond per frame, 0 ms completes on the next frame and 1 ms on the second.
  struct Case {
    float secs;
    int frames;
  };
  // In milliseconds, 0.4 rounds to 0, 0.5 to 1, 1.4 to 1 and 1.6 to 2. At half a millisecond a
  // frame that makes 1, 2, 2 and 4 frames.
  for (const Case c : {Case{0.0004f, 1}, Case{0.0005f, 2}, Case{0.0014f, 2}, Case{0.0016f, 4}}) {
    engine::Task<void> delay = Helpers::Delay(c.secs);
    // Starting at 1 leaves out the last step, which is made below and has to be the one that
    // completes the task.
    for (int f = 1; f < c.frames; ++f) {
      engine::Engine::Step(0.0005);
      EXPECT_FALSE(delay.IsDone()) << c.secs << " s after " << f << " frames";
    }
    engine::Engine::Step(0.0005);
    EXPECT_TRUE(delay.IsDone()) << c.secs << " s";
  }
}

TEST_F(HelpersTest, AwaitableDelayFollowsTheTimeScale) {
  engine::Time::setTimeScale(0.5f);
  engine::Task<void> delay = Helpers::Delay(0.1f);
  engine::Engine::StepFrames(9);  // 0.075 s of game time
  EXPECT_FALSE(delay.IsDone());
  // Thirteen frames are 13/120, about 0.108 s of game time, just past the delay. Without the time
  // scale the first nine would have been 0.15 s and already enough.
  engine::Engine::StepFrames(4);
  EXPECT_TRUE(delay.IsDone());
}

TEST_F(HelpersTest, DelayTaskRunsItsActionOnTheMainThreadAfterRealTime) {
  const auto mainThread = std::this_thread::get_id();
  bool ran = false;
  bool onMain = false;
  // Both flags are plain bools read by the loop below, which works because the action is expected
  // to run on this thread inside Step.
  Helpers::DelayTask(0.001f, [&] {
    ran = true;
    onMain = std::this_thread::get_id() == mainThread;
  });
  Helpers::DelayTask(0.0f, nullptr);  // a missing action is skipped
  // Real time does not follow the frame count, so the loop steps and sleeps 1 ms at a time, gives
  // up after 2000 rounds and ends early once the action has run.
  for (int i = 0; i < 2000 && !ran; ++i) {
    engine::Engine::Step();
    if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(ran);
  EXPECT_TRUE(onMain);
}

// ---- repeats and completion ----

TEST_F(HelpersTest, RepeatCallsInOrderAndNotAtAllForZeroOrLess) {
  std::vector<int> seen;
  Helpers::Repeat(3, [&](int i) { seen.push_back(i); });
  EXPECT_THAT(seen, ElementsAre(0, 1, 2));
  int plain = 0;
  // A callable without a parameter selects the overload that does not pass the index.
  Helpers::Repeat(4, [&] { ++plain; });
  Helpers::Repeat(0, [&] { ++plain; });
  Helpers::Repeat(-2, [&](int) { ++plain; });
  // All four come from the first call, so the counts 0 and -2 added nothing.
  EXPECT_EQ(plain, 4);
  // A count of 1 is needed here: the exception comes from invoking the empty function, which a
  // count of 0 would never do.
  EXPECT_THROW(Helpers::Repeat(1, Helpers::Callback{}), std::bad_function_call) << "no presence check";
}

TEST_F(HelpersTest, RepeatAsyncStartsEachCallOnlyAfterThePreviousTaskCompleted) {
  std::vector<std::string> journal;
  // A coroutine lambda reaches its captures through the closure object, so RepeatAsync has to keep
  // the function alive while its tasks are suspended.
  engine::Task<void> all = Helpers::RepeatAsync(2, [&](int i) -> engine::Task<void> {
    journal.push_back("start " + std::to_string(i));
    co_await engine::Tasks::NextFrame();
    journal.push_back("end " + std::to_string(i));
  });
  // The first call starts before RepeatAsync returns; no frame is needed to get it going.
  EXPECT_THAT(journal, ElementsAre("start 0"));
  engine::Engine::Step();
  // One step both ends call 0 and starts call 1, so two calls of one frame each take two steps in
  // all.
  EXPECT_THAT(journal, ElementsAre("start 0", "end 0", "start 1"));
  EXPECT_FALSE(all.IsDone());
  engine::Engine::Step();
  EXPECT_TRUE(all.IsDone());
  EXPECT_FALSE(all.IsFailed());

  int calls = 0;
  engine::Task<void> none = Helpers::RepeatAsync(0, [&]() -> engine::Task<void> {
    ++calls;
    co_return;
  });
  EXPECT_TRUE(none.IsDone()) << "a count of 0 completes at once";
  EXPECT_EQ(calls, 0);
}

TEST_F(HelpersTest, RepeatAsyncStopsAtTheFirstFailureAndFaultsItsTask) {
  int calls = 0;
  engine::Task<void> all = Helpers::RepeatAsync(3, [&]() -> engine::Task<void> {
    ++calls;
    co_await engine::Tasks::NextFrame();
    throw std::runtime_error("step broke");
  });
  // The first step raises the exception. The two further frames would let another call begin, so a
  // count of 1 shows that the sequence stopped.
  engine::Engine::StepFrames(3);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(all.IsFailed());
  // The exception is stored in the task and comes out again when the result is asked for.
  EXPECT_THROW(all.Result(), std::runtime_error);

  // Unlike Repeat, which throws straight at its caller, the empty function is reported through the
  // returned task.
  engine::Task<void> missing = Helpers::RepeatAsync(1, std::function<engine::Task<void>()>{});
  EXPECT_TRUE(missing.IsFailed()) << "a missing function faults the task";
  EXPECT_THROW(missing.Result(), std::bad_function_call);
}

TEST_F(HelpersTest, OnCompleteRunsOnlyAfterSuccessAndLeavesFailuresToTheTaskLog) {
  // Must exist before the frames are stepped, since the failure is logged while they run.
  engine::LogCapture log;
  int calls = 0;
  auto succeeds = []() -> engine::Task<void> { co_await engine::Tasks::NextFrame(); };
  auto fails = []() -> engine::Task<void> {
    co_await engine::Tasks::NextFrame();
    throw std::runtime_error("lost the board");
  };
  Helpers::OnComplete(succeeds(), [&] { ++calls; });
  // Adding 100 keeps the two mistakes apart: a callback after the failure gives 101, a doubled one
  // after the success gives 2.
  Helpers::OnComplete(fails(), [&] { calls += 100; });
  EXPECT_EQ(calls, 0);
  engine::Engine::StepFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.ContainsSubstring("lost the board"));
}

// ---- camera and UI ----

TEST_F(HelpersTest, MainCameraIsCachedUntilItIsDestroyed) {
  // The null answer must not be cached, because the same call has to find the camera created next.
  EXPECT_EQ(Helpers::mainCamera(), nullptr);
  auto* first = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  first->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Helpers::mainCamera(), first);
  auto* second = engine::GameObject::Create("Cam2")->AddComponent<engine::Camera>();
  second->gameObject()->setTag("MainCamera");
  engine::Object::Destroy(second->gameObject());
  EXPECT_EQ(Helpers::mainCamera(), first) << "the live cache is not asked again";
  // Lets the requested destruction of the second camera go through, so that the third will be the
  // only candidate once the first is gone.
  engine::Engine::Step();

  // The cached camera dies here without a frame in between, so the cache has to notice a dead
  // entry at the next query and search again.
  engine::Object::DestroyImmediate(first->gameObject());
  auto* third = engine::GameObject::Create("Cam3")->AddComponent<engine::Camera>();
  third->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Helpers::mainCamera(), third);
}

TEST_F(HelpersTest, WorldToCanvasPositionCentresTheCanvasOnTheView) {
  // Creating the object with a RectTransform as its transform is what makes the static_cast valid.
  auto* rt = static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>("C")->transform());
  rt->setSizeDelta({1080, 1920});
  // Has to come before the camera is created, as it checks the case without one.
  EXPECT_THROW(Helpers::WorldToCanvasPosition({0, 0, 0}, rt), std::logic_error) << "needs a main camera";

  auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  camera->gameObject()->setTag("MainCamera");
  camera->setOrthographicSize(5);
  engine::Vector2 centre = Helpers::WorldToCanvasPosition({0, 0, 0}, rt);
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  // An orthographic size of 5 puts the upper edge at y = 5, which is viewport y 1, and 1 * 1920 -
  // 960 = 960.
  engine::Vector2 top = Helpers::WorldToCanvasPosition({0, 5, 0}, rt);
  EXPECT_NEAR(top.y, 960, 1e-2) << "the top of the view is half the canvas height up";
  // Viewport coordinates run from 0 to 1, so half the canvas size is subtracted to put 0 in the
  // middle. Taking them from the camera keeps the expected x right for whatever aspect ratio it
  // has.
  const engine::Vector3 viewport = camera->WorldToViewportPoint({1, -2, 0});
  engine::Vector2 p = Helpers::WorldToCanvasPosition({1, -2, 0}, rt);
  EXPECT_NEAR(p.x, viewport.x * 1080 - 540, 1e-2);
  EXPECT_NEAR(p.y, viewport.y * 1920 - 960, 1e-2);
}

TEST_F(HelpersTest, IsOverUIFollowsThePointerOverARaycastTarget) {
  auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* imageObject = engine::GameObject::Create<engine::RectTransform>("Panel");
  auto* rt = static_cast<engine::RectTransform*>(imageObject->transform());
  rt->SetParent(canvasObject->transform(), false);
  // The anchors span the left half of the canvas at full height, and the zero size delta adds
  // nothing to that. A pointer at x = 10 is therefore over the panel, and one 10 short of the
  // right edge is not.
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0.5f, 1});
  rt->setSizeDelta({0, 0});
  imageObject->AddComponent<engine::UIImage>();

  engine::Input::SetScreenHeight(engine::Screen::height());
  engine::Input::OnPointerEvent({engine::PointerAction::Move, 10, 100});
  EXPECT_TRUE(Helpers::IsOverUI());
  engine::Input::OnPointerEvent({engine::PointerAction::Move, engine::Screen::width() - 10.0f, 100});
  EXPECT_FALSE(Helpers::IsOverUI());
}

// ---- objects and hierarchies ----

TEST_F(HelpersTest, FamilyTreeIsDepthFirstAndChildrenAreDirectOnly) {
  engine::Transform* root = Node("root");
  engine::Transform* a = Node("A", root);
  Node("A1", a);
  Node("B", root);
  // The root itself is left out, and A1 comes before B because the subtree of a child is listed
  // before its next sibling.
  EXPECT_THAT(Names(Helpers::GetFamilyTree(root)), ElementsAre("A", "A1", "B"));
  EXPECT_THAT(Names(Helpers::GetAllChildren(root)), ElementsAre("A", "B"));
  EXPECT_TRUE(Helpers::GetFamilyTree(Node("leaf")).empty());
}

TEST_F(HelpersTest, DeleteAllChildrenIsDeferredWhilePlayingAndImmediateOtherwise) {
  engine::Transform* editorRoot = Node("editor");
  // Three children catch a forward index walk over a shrinking list: after a is removed, index 1
  // is c, and b would be left behind.
  for (const char* n : {"a", "b", "c"}) Node(n, editorRoot);
  ASSERT_FALSE(engine::Application::isPlaying());
  Helpers::DeleteAllChildren(editorRoot);
  EXPECT_EQ(editorRoot->childCount(), 0);

  // From here on the application is playing, so the same helper call takes the deferred path.
  engine::Engine::Boot();
  ASSERT_TRUE(engine::Application::isPlaying());
  engine::Transform* root = Node("playing");
  engine::Ref<engine::GameObject> child = Node("x", root)->gameObject();
  Node("y", root);
  Helpers::DeleteAllChildren(root);
  EXPECT_EQ(root->childCount(), 2) << "children stay until the end of the frame";
  EXPECT_FALSE(child == nullptr);
  engine::Engine::Step();
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_TRUE(child == nullptr);
}

TEST_F(HelpersTest, ChangeObjectLayerSkipsDescendantsOnInactiveObjects) {
  engine::Transform* root = Node("root");
  engine::Transform* active = Node("active", root);
  engine::Transform* hidden = Node("hidden", root);
  engine::Transform* underHidden = Node("underHidden", hidden);
  // Only this object is switched off. The one below it keeps its own active flag and is still
  // skipped because of its parent.
  hidden->gameObject()->SetActive(false);
  Helpers::ChangeObjectLayer(root, 5);
  EXPECT_EQ(root->gameObject()->layer(), 5);
  EXPECT_EQ(active->gameObject()->layer(), 5);
  EXPECT_EQ(hidden->gameObject()->layer(), 0);
  EXPECT_EQ(underHidden->gameObject()->layer(), 0);
}

TEST_F(HelpersTest, ResetTransformRestoresTheIdentityPose) {
  engine::Transform* parent = Node("parent");
  // With the parent off the origin, local and world position differ: resetting the world position
  // would leave (-4, -4, -4) locally and fail.
  parent->setLocalPosition({4, 4, 4});
  engine::Transform* t = Node("t", parent);
  t->setLocalPosition({1, 2, 3});
  t->setLocalEulerAngles({10, 20, 30});
  t->setLocalScale({2, 2, 2});
  Helpers::ResetTransform(t);
  EXPECT_TRUE(t->localPosition() == engine::Vector3::zero);
  EXPECT_TRUE(t->localRotation() == engine::Quaternion::identity);
  EXPECT_TRUE(t->localScale() == engine::Vector3::one);
}

TEST_F(HelpersTest, FindComponentInParentRecursiveTakesTheNearestUpToTheRoot) {
  engine::Transform* root = Node("root");
  engine::Transform* mid = Node("mid", root);
  engine::Transform* leaf = Node("leaf", mid);
  EXPECT_EQ(Helpers::FindComponentInParentRecursive<Marker>(leaf), nullptr);
  // Components are added from the root downwards, so the later one on mid has to take over from
  // the farther match.
  auto* onRoot = root->gameObject()->AddComponent<Marker>();
  EXPECT_EQ(Helpers::FindComponentInParentRecursive<Marker>(leaf), onRoot);
  auto* onMid = mid->gameObject()->AddComponent<Marker>();
  EXPECT_EQ(Helpers::FindComponentInParentRecursive<Marker>(leaf), onMid);
  // The search includes the object it starts from, here the root, which has no parent to move on
  // to.
  EXPECT_EQ(Helpers::FindComponentInParentRecursive<Marker>(root), onRoot);
}

TEST_F(HelpersTest, ComponentLookupsFollowTheEngineRules) {
  engine::GameObject* go = engine::GameObject::Create("go");
  auto* added = Helpers::GetOrAddComponent<Marker>(go);
  EXPECT_EQ(Helpers::GetOrAddComponent<Marker>(go), added);
  // Guards against a second component being added while the first one is returned.
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);

  Other* found = nullptr;
  EXPECT_FALSE(Helpers::TryGetComponentInChildren(added, found));
  engine::Transform* child = Node("child", go->transform());
  auto* other = child->gameObject()->AddComponent<Other>();
  EXPECT_TRUE(Helpers::TryGetComponentInChildren(added, found));
  EXPECT_EQ(found, other);
  child->gameObject()->SetActive(false);
  EXPECT_FALSE(Helpers::TryGetComponentInChildren(added, found)) << "inactive children are not searched";

  Marker* any = nullptr;
  EXPECT_TRUE(Helpers::TryFindObjectOfType(any));
  // There is a single Marker at this point, so the result does not depend on the search order.
  EXPECT_EQ(any, added);
  Other* none = nullptr;
  // The one Other that exists sits on the child deactivated above.
  EXPECT_FALSE(Helpers::TryFindObjectOfType(none)) << "only active objects count";
}

TEST_F(HelpersTest, DestroyIsImmediateOutsidePlayAndDeferredWhilePlaying) {
  engine::Ref<engine::GameObject> editorObject = engine::GameObject::Create("e");
  Helpers::Destroy(editorObject.get());
  EXPECT_TRUE(editorObject == nullptr);

  engine::Engine::Boot();
  engine::GameObject* root = engine::GameObject::Create("root");
  Node("child", root->transform());
  // Destroying the child and keeping the root lets childCount show both states: 1 until the frame
  // is stepped, 0 afterwards.
  Helpers::Destroy(root->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(root->transform()->childCount(), 1);
  engine::Engine::Step();
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(HelpersTest, CloneSOCopiesTheFieldsIntoANewAsset) {
  auto original = engine::MakeObject<CloneProbeSO>();
  original->setName("Tuning");
  original->speed = 2.5f;
  original->steps = {1, 2};
  std::shared_ptr<CloneProbeSO> copy = Helpers::CloneSO(original.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), original.get());
  EXPECT_EQ(copy->name(), "Tuning");
  EXPECT_EQ(copy->speed, 2.5f);
  EXPECT_THAT(copy->steps, ElementsAre(1, 2));
  // Growing the copy shows that the vector was duplicated and is not shared between the two
  // assets.
  copy->steps.push_back(3);
  EXPECT_THAT(original->steps, ElementsAre(1, 2)) << "the asset itself is untouched";
}

TEST_F(HelpersTest, GetObjectsInAreaListsMatchingBehavioursOncePerCollider) {
  engine::GameObject* near = engine::GameObject::Create("near");
  near->AddComponent<engine::SphereCollider>();
  // The second collider makes the same behaviour turn up twice in the result, so callers that need
  // distinct objects must remove duplicates themselves.
  near->AddComponent<engine::SphereCollider>();
  auto* target = near->AddComponent<TouchTarget>();
  near->AddComponent<Marker>();
  engine::GameObject* far = engine::GameObject::Create("far");
  // This object also carries a collider and a TouchTarget, so distance is the only thing that
  // keeps it out of the radius of 1.
  far->transform()->setPosition({50, 0, 0});
  far->AddComponent<engine::SphereCollider>();
  far->AddComponent<TouchTarget>();

  EXPECT_THAT(Helpers::GetObjectsInArea<Touchable>({0, 0, 0}, 1.0f),
              ElementsAre(static_cast<Touchable*>(target), static_cast<Touchable*>(target)));
  // The mask 1 << 3 admits layer 3 alone, while both objects were left on their default layer.
  EXPECT_TRUE(Helpers::GetObjectsInArea<Touchable>({0, 0, 0}, 1.0f, 1 << 3).empty()) << "the layer mask filters";
}

TEST_F(HelpersTest, CombineObjectsKeepsEachLiveEngineObjectOnce) {
  engine::Object* x = engine::GameObject::Create("x");
  engine::Object* y = engine::GameObject::Create("y")->AddComponent<Marker>();
  std::vector<engine::Object*> first{x, y};
  // Of these four entries only y counts, and it is already in the first list; the string, the
  // empty any and the null pointer are dropped. Since y is declared as engine::Object*, that is
  // the exact type the any holds.
  std::vector<std::any> second{y, std::string("text"), std::any{}, static_cast<engine::Object*>(nullptr)};
  std::vector<std::string> words{"a", "b"};
  auto set = Helpers::CombineObjects(first, second, words);
  std::vector<engine::Object*> items;
  for (const auto& r : set) items.push_back(r.get());
  EXPECT_THAT(items, UnorderedElementsAre(x, y));
}

// ---- collections and values ----

TEST_F(HelpersTest, CaseChainsOverAnEnumValue) {
  std::vector<std::string> calls;
  // The text pointer is captured by value because the parameter ends with the call, while the
  // literal it points to lives on.
  auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  const Mood first = Helpers::Case(Mood::Busy, Mood::Calm, note("calm"));
  const Mood second = Helpers::Case(first, Mood::Busy, note("busy"));
  // Case hands back the value it was given whether it matched or not, which is what allows
  // nesting. An earlier match does not end the chain, so Busy fires twice.
  const Mood result = Helpers::Case(Helpers::Case(second, Mood::Angry, note("angry")), Mood::Busy, note("busy again"));
  EXPECT_EQ(first, Mood::Busy);
  EXPECT_EQ(result, Mood::Busy);
  EXPECT_THAT(calls, ElementsAre("busy", "busy again"));
}

TEST_F(HelpersTest, ChooseWarnsOnNoOptionsAndPicksFromTheArray) {
  engine::LogCapture log;
  EXPECT_EQ(Helpers::Choose(std::vector<int>{}), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Choose called with no options."));
  EXPECT_EQ(Helpers::Choose(std::vector<std::string>{"only"}), "only");
  std::vector<int> seen;
  // With an even draw, the chance that 3 is missing from 200 picks is (2/3)^200, so the check is
  // random but will not fail in practice.
  for (int i = 0; i < 200; ++i) seen.push_back(Helpers::Choose(std::vector<int>{1, 2, 3}));
  EXPECT_THAT(seen, ::testing::Each(::testing::AnyOf(1, 2, 3)));
  EXPECT_THAT(seen, ::testing::Contains(3)) << "the last element can be chosen";
}

TEST_F(HelpersTest, GetRandomReturnsTheDefaultForAnEmptyCollectionSilently) {
  engine::LogCapture log;
  // A std::list has no index operator, so this also covers containers that can only be walked.
  EXPECT_EQ(Helpers::GetRandom(std::list<std::string>{}), "");
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(Helpers::GetRandom(std::list<int>{7}), 7);
}

TEST_F(HelpersTest, ShuffleReordersInPlaceAndLeavesTinyListsAlone) {
  std::vector<std::string> one{"a"};
  Helpers::Shuffle(one);
  EXPECT_THAT(one, ElementsAre("a"));
  bool swapped = false;
  bool kept = false;
  // Stops once both orders have come up. With an even shuffle, 200 rounds showing just one order
  // has a chance of 2^-199.
  for (int i = 0; i < 200 && !(swapped && kept); ++i) {
    std::vector<char> pair{'a', 'b'};
    Helpers::Shuffle(pair);
    (pair[0] == 'b' ? swapped : kept) = true;
  }
  EXPECT_TRUE(swapped && kept) << "both orders occur";
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  Helpers::Shuffle(many);
  // The order is random, so only the contents are checked: nothing may be lost or doubled.
  EXPECT_THAT(many, UnorderedElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(HelpersTest, ClampedAndLoopedElementAccess) {
  const std::list<char> abc{'a', 'b', 'c'};
  struct Case {
    int id;
    char clamped;
    // Zero marks an id for which no looped value is expected, as for -1, which throws instead.
    char looped;
  };
  // With three elements, ids 3, 4 and 99 leave the remainders 0, 1 and 0, hence a, b and a. A
  // remainder keeps the sign of the id: -3 gives 0 and still works, while -1 stays -1, which is no
  // index.
  for (const Case c : {Case{-1, 'a', 0}, Case{1, 'b', 'b'}, Case{3, 'c', 'a'}, Case{4, 'c', 'b'}, Case{99, 'c', 'a'},
                       Case{-3, 'a', 'a'}}) {
    EXPECT_EQ(Helpers::GetClampedElement(abc, c.id), c.clamped) << c.id;
    if (c.looped) {
      EXPECT_EQ(Helpers::GetLoopedElement(abc, c.id), c.looped) << c.id;
    }
  }
  EXPECT_THROW(Helpers::GetLoopedElement(abc, -1), std::out_of_range);
  EXPECT_EQ(Helpers::GetClampedElement(std::vector<int>{}, 2), 0);
  // An empty container has to be handled before any remainder is taken, because dividing by a size
  // of 0 is undefined.
  EXPECT_EQ(Helpers::GetLoopedElement(std::vector<int>{}, 2), 0);
}

TEST_F(HelpersTest, IndexOfAndTryGetValue) {
  EXPECT_EQ(Helpers::IndexOf(std::vector<int>{1, 2, 3}, 3), 2);
  EXPECT_EQ(Helpers::IndexOf(std::vector<int>{1, 2, 3}, 4), -1);
  EXPECT_EQ(Helpers::IndexOf(std::vector<std::string>{"x", "y", "y"}, std::string("y")), 1);
  // Starts at 9 so that the overwrite with 0 on failure can be seen.
  int value = 9;
  EXPECT_FALSE(Helpers::TryGetValue(std::optional<int>{}, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(Helpers::TryGetValue(std::optional<int>{4}, value));
  EXPECT_EQ(value, 4);
}

TEST_F(HelpersTest, RoundingUsesTiesToEven) {
  struct Multiple {
    float value, multiple, expected;
  };
  // The quotient is rounded, then multiplied back: 7 / 2 = 3.5 goes to 4 and gives 8, 5 / 2 = 2.5
  // goes to 2 and gives 4, and 1.3 / 0.25 = 5.2 goes to 5 and gives 1.25.
  for (const Multiple c : {Multiple{7, 2, 8}, Multiple{5, 2, 4}, Multiple{-7, 2, -8}, Multiple{6, 2, 6},
                           Multiple{0.7f, 0.5f, 0.5f}, Multiple{1.3f, 0.25f, 1.25f}}) {
    EXPECT_FLOAT_EQ(Helpers::RoundToNearestMultiple(c.value, c.multiple), c.expected) << c.value << " / " << c.multiple;
  }
  // 3 / 0 is infinity in floating point, and infinity times 0 is NaN, so no exception is involved.
  EXPECT_TRUE(std::isnan(Helpers::RoundToNearestMultiple(3, 0)));

  struct ToInt {
    float f;
    int expected;
  };
  // Values beyond the int range end at its limits, since a plain cast of them would be undefined.
  // The lower limit is written as a subtraction because 2147483648 does not fit an int.
  for (const ToInt c : {ToInt{2.5f, 2}, ToInt{3.5f, 4}, ToInt{-2.5f, -2}, ToInt{-3.5f, -4}, ToInt{2.4f, 2},
                        ToInt{2.6f, 3}, ToInt{1e20f, 2147483647}, ToInt{-1e20f, -2147483647 - 1}}) {
    EXPECT_EQ(Helpers::RoundToInt(c.f), c.expected) << c.f;
  }
  EXPECT_EQ(Helpers::RoundToInt(std::nanf("")), 0);
}

}  // namespace
}  // namespace generalhelperstest
