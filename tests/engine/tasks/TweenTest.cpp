/*
 * Starts tweens on a fresh object, steps frames of 1/60 s and checks the values written, the order
 * of callbacks and the frame in which a tween ends. A tween takes its first step in the frame
 * after its creation, so 0.1 s is frames 1 to 6, and the expected values follow from such counts.
 * Results are read from the transform, from OnUpdate samples, where index i belongs to frame i +
 * 1, or from the shared journal. The tests also cover loops, kills, destroyed targets, time scale
 * and tasks that await a tween.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TasksFixture.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/tasks/Eases.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Tweens.h"

using namespace engine;
using ::testing::ElementsAre;

namespace enginetest {
namespace {

class TweenTest : public TasksTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the engine, and an object created before that would not outlast
    // it.
    TasksTest::SetUp();
    go = GameObject::Create("Piece");
    t = go->transform();
  }
  // Journals every callback of `h` under `tag`, except updates.
  static void Watch(TweenHandle& h, const std::string& tag) {
    // The tag is captured by value because the callbacks run long after Watch has returned.
    h.OnStart([tag] { Note(tag + ":start:" + std::to_string(Time::frameCount())); })
        .OnComplete([tag] { Note(tag + ":complete:" + std::to_string(Time::frameCount())); })
        .OnKill([tag] { Note(tag + ":kill:" + std::to_string(Time::frameCount())); });
  }
  GameObject* go = nullptr;
  Transform* t = nullptr;
};

TEST_F(TweenTest, EachTargetEndsExactlyOnItsValueInTheFrameItsDurationIsReached) {
  auto* parent = GameObject::Create("Parent");
  parent->transform()->setPosition({10, 0, 0});
  // With false the local position is kept, so the piece moves along with its parent. World and
  // local positions now differ by 10 in x, which is why world x 1 is local x -9.
  t->SetParent(parent->transform(), false);
  float fill = 0;
  Vector2 anchored;
  struct Case {
    const char* name;
    std::function<TweenHandle()> start;
    std::function<bool()> atEnd;
  };
  // The cases run one after another on the same transform, each starting from what the last one
  // left. The local x case sets y and z first to show that they stay untouched, and the float case
  // has no target at all.
  std::vector<Case> cases = {
      {"local scale", [&] { return Tweens::LocalScale(t, Vector3(2, 3, 4), 0.5f); },
       [&] { return t->localScale() == Vector3(2, 3, 4); }},
      {"uniform scale", [&] { return Tweens::LocalScale(t, 0.0f, 0.5f); },
       [&] { return t->localScale() == Vector3::zero; }},
      {"world position", [&] { return Tweens::Position(t, Vector3(1, 2, 0), 0.5f); },
       [&] { return t->position() == Vector3(1, 2, 0) && t->localPosition() == Vector3(-9, 2, 0); }},
      {"local position", [&] { return Tweens::LocalPosition(t, Vector3(0, 5, 0), 0.5f); },
       [&] { return t->localPosition() == Vector3(0, 5, 0); }},
      {"local x", [&] { t->setLocalPosition({0, 7, 1}); return Tweens::LocalX(t, 44, 0.5f); },
       [&] { return t->localPosition() == Vector3(44, 7, 1); }},
      {"float setter", [&] { return Tweens::Float(nullptr, 0, 1, 0.5f, [&](float v) { fill = v; }); },
       [&] { return fill == 1.0f; }},
      {"vector through getter and setter",
       [&] {
         // Here t is only the object the tween belongs to; the value itself lives in anchored and
         // is reached through the two functions.
         return Tweens::To<Vector2>(
             t, [&] { return anchored; }, [&](const Vector2& v) { anchored = v; }, Vector2(-44, 0), 0.5f);
       },
       [&] { return anchored == Vector2(-44, 0); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int completedAt = -1;
    int start = Frame();
    TweenHandle h = c.start();
    // OutBack overshoots its target on the way, so the exact comparison at the end shows that the
    // last step lands on the value itself.
    h.SetEase(Ease::OutBack).OnComplete([&] { completedAt = Frame(); });
    Engine::StepFrames(29);
    EXPECT_FALSE(c.atEnd());
    // One frame past the end at frame 30, to show that the value stays put.
    Engine::StepFrames(2);
    EXPECT_TRUE(c.atEnd());
    EXPECT_EQ(completedAt - start, 30);
  }
}

TEST_F(TweenTest, TheEaseShapesTheWayAndTheStartIsReadWhenTheTweenStarts) {
  t->setLocalPosition({0, 0, 0});
  TweenHandle h = Tweens::LocalX(t, 10, 0.2f).SetEase(Ease::InQuad).SetDelay(0.1f);
  t->setLocalPosition({2, 0, 0});  // before the delay ends: this is where it starts from
  Engine::StepFrames(6);
  EXPECT_FLOAT_EQ(t->localPosition().x, 2) << "the start is taken after the delay";
  Engine::StepFrames(6);  // half way through the 0.2 s
  // The ease gives 0.25 at half time, so x is 2 + 8 * 0.25 = 4. A start read at creation, from x =
  // 0, would give 2.5.
  EXPECT_NEAR(t->localPosition().x, 2 + 8 * Eases::Evaluate(Ease::InQuad, 0.5f), 1e-4f);

  AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  t->setLocalScale(Vector3::one);
  Tweens::LocalScale(t, 2.0f, 0.4f).SetEase(curve);
  // Six of the 24 frames make a quarter: 3/16 - 2/64 = 0.15625 of the way from 1 to 2.
  Engine::StepFrames(6);
  EXPECT_NEAR(t->localScale().x, 1 + 0.15625f, 1e-4f) << "3t^2 - 2t^3 at a quarter";
}

TEST_F(TweenTest, FromJumpsToTheStartValueAtOnce) {
  t->setLocalScale({3, 3, 3});
  // Without From the piece would stand at scale 3 through the whole delay. The delay takes 30
  // frames and the tween 21 more, so it is over within the 60 stepped below.
  Tweens::LocalScale(t, 1.0f, 0.35f).From(0.0f).SetDelay(0.5f);
  EXPECT_EQ(t->localScale(), Vector3::zero);
  Engine::StepFrames(30);
  EXPECT_EQ(t->localScale(), Vector3::zero);
  Engine::StepFrames(30);
  EXPECT_EQ(t->localScale(), Vector3::one);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackRestartLoopsJumpBack) {
  // A press: down to 0.94 and back up in two 0.1 s legs.
  t->setLocalScale(Vector3::one);
  std::vector<float> yoyo;
  TweenHandle press = Tweens::LocalScale(t, 0.94f, 0.1f)
                          .SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1))
                          .SetLoops(2, LoopType::Yoyo)
                          .OnUpdate([&] { yoyo.push_back(t->localScale().x); });
  Watch(press, "press");
  Engine::StepFrames(14);
  // Two legs of six frames; the two extra frames stepped add no update.
  ASSERT_EQ(yoyo.size(), 12u);
  EXPECT_NEAR(yoyo[5], 0.94f, 1e-6f);
  // Indices 2 and 8 are frames 3 and 9, the middle of each leg.
  EXPECT_NEAR(yoyo[2], yoyo[8], 1e-5f) << "the way back mirrors the way there";
  EXPECT_FLOAT_EQ(yoyo[11], 1.0f);
  // A tween that completes by itself also reports a kill, in the same frame and after the
  // completion.
  EXPECT_THAT(TaskJournal(), ElementsAre("press:start:1", "press:complete:12", "press:kill:12"));

  auto* other = GameObject::Create("Other")->transform();
  std::vector<float> restart;
  // No loop type is given, and the samples show that such loops restart.
  Tweens::LocalX(other, 6, 0.1f).SetEase(Ease::Linear).SetLoops(3).OnUpdate([&] {
    restart.push_back(other->localPosition().x);
  });
  Engine::StepFrames(20);
  ASSERT_EQ(restart.size(), 18u);
  // The last frame of a loop still shows the end value; the jump back is seen one frame later,
  // already one step of 6/6 into the next loop.
  EXPECT_NEAR(restart[5], 6, 1e-4f);
  EXPECT_NEAR(restart[6], 1, 1e-4f) << "each loop starts over";
  EXPECT_FLOAT_EQ(restart[17], 6);
}

TEST_F(TweenTest, KillAndCompleteCallTheirCallbacksInOrder) {
  struct Case {
    const char* name;
    bool complete;
    float scaleAfter;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"kill", false, 1.5f, {"t:start:1", "t:kill:9"}},
      {"complete", true, 3.0f, {"t:start:1", "t:complete:9", "t:kill:9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ResetForTests();
    TaskJournal().clear();
    // The reset has torn down the fixture's piece, so each case needs an object of its own.
    auto* tr = GameObject::Create("P")->transform();
    tr->setLocalScale(Vector3::zero);
    // Endless yoyo, like a pulse: only a kill ends it. Frame 9 is half way back.
    TweenHandle pulse = Tweens::LocalScale(tr, 3.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Watch(pulse, "t");
    Engine::StepFrames(8);
    EXPECT_TRUE(pulse.IsPlaying());
    Engine::Step();
    // Frame 6 is the top at 3, and three of the six frames back leave 1.5. A plain kill keeps that
    // value, while completing jumps to 3, the tween's end value, even though the loops are
    // endless.
    EXPECT_NEAR(tr->localScale().x, 1.5f, 1e-4f);
    pulse.Kill(c.complete);
    pulse.Kill(c.complete);  // a second kill does nothing
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_NEAR(tr->localScale().x, c.scaleAfter, 1e-4f);
    EXPECT_EQ(TaskJournal(), c.journal);
  }
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsKilledWithoutCompleting) {
  TweenHandle h = Tweens::LocalScale(t, 0.0f, 0.4f);
  Watch(h, "hide");
  bool awaitedCompletion = false;
  bool endSeen = false;
  // Starts as true so that the false expected at the end must have been written by AwaitEnd.
  bool completed = true;
  auto onCompletion = [&]() -> Task<void> {
    // Awaiting the handle itself resumes on completion only, whereas AwaitEnd below also resumes
    // on a kill and tells which of the two it was.
    co_await h;
    awaitedCompletion = true;
  };
  auto onEnd = [&]() -> Task<void> {
    completed = co_await h.AwaitEnd();
    endSeen = true;
  };
  onCompletion().Forget();
  onEnd().Forget();
  Engine::StepFrames(5);
  Object::Destroy(go);  // takes effect at the end of frame 6
  // Long enough for the 24 frames of the tween to have passed, had it gone on. The kill is noted
  // in frame 7, the first in which the tween finds its target gone.
  Engine::StepFrames(30);
  EXPECT_FALSE(h.IsActive());
  EXPECT_THAT(TaskJournal(), ElementsAre("hide:start:1", "hide:kill:7"));
  EXPECT_FALSE(awaitedCompletion) << "completion never comes for a killed tween";
  EXPECT_TRUE(endSeen);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ATweenOnAnInactiveTargetKeepsRunning) {
  go->SetActive(false);
  Tweens::LocalPosition(t, Vector3(0, 3, 0), 0.1f);
  Engine::StepFrames(6);
  EXPECT_EQ(t->localPosition(), Vector3(0, 3, 0));
}

TEST_F(TweenTest, UnscaledTweensIgnoreATimeScaleOfZero) {
  auto* other = GameObject::Create("Other")->transform();
  Time::setTimeScale(0);
  Tweens::LocalX(t, 1, 0.2f).SetTimeMode(TimeMode::Unscaled);
  Tweens::LocalX(other, 1, 0.2f);
  // The 12 frames are the full 0.2 s in unscaled time, while for the scaled tween no time passes
  // at all.
  Engine::StepFrames(12);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
  EXPECT_FLOAT_EQ(other->localPosition().x, 0);
}

TEST_F(TweenTest, AnAwaitedTweenResumesInsideTheFrameThatCompletesIt) {
  MakeHost<FrameMarker>();
  auto flow = [&]() -> Task<void> {
    TweenHandle h = Tweens::LocalScale(t, 0.0f, 0.05f).OnComplete([] { Note("on complete"); });
    co_await h;
    Note("awaiter:" + std::to_string(Frame()) + " scale " + std::to_string(t->localScale().x));
  };
  flow().Forget();
  Engine::StepFrames(4);
  // In frame 3 the tween finishes between Update and LateUpdate. Its own OnComplete runs first,
  // then the awaiter, which already sees the final scale.
  EXPECT_THAT(TaskJournal(), ElementsAre("M:Update:1", "M:LateUpdate:1", "M:Update:2", "M:LateUpdate:2", "M:Update:3",
                                         "on complete", "awaiter:3 scale 0.000000", "M:LateUpdate:3", "M:Update:4",
                                         "M:LateUpdate:4"));
}

TEST_F(TweenTest, APunchSwingsAndComesBackToItsStart) {
  t->setLocalScale(Vector3::one);
  std::vector<float> xs;
  Tweens::PunchScale(t, Vector3(0.2f, 0.2f, 0), 0.5f, 10, 0).OnUpdate([&] { xs.push_back(t->localScale().x); });
  Engine::StepFrames(31);
  // 0.5 s is 30 frames, so the 31st adds no sample.
  ASSERT_EQ(xs.size(), 30u);
  float peak = *std::max_element(xs.begin(), xs.end());
  float low = *std::min_element(xs.begin(), xs.end());
  // The swing has to reach more than half of the 0.2 asked for.
  EXPECT_GT(peak, 1.1f);
  EXPECT_GE(low, 1.0f) << "no elasticity: it never swings below the start";
  EXPECT_EQ(t->localScale(), Vector3::one);
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfATarget) {
  auto* other = GameObject::Create("Other")->transform();
  Tweens::LocalX(t, 1, 1);
  Tweens::LocalScale(t, 2.0f, 1);
  TweenHandle keep = Tweens::LocalX(other, 1, 1);
  EXPECT_EQ(Tweens::KillAll(t), 2);
  EXPECT_TRUE(keep.IsActive());
  Engine::Step();
  // Both killed tweens had most of their 60 frames left, so only KillAll can have ended them.
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  LogCapture log;
  int updates = 0;
  Tweens::LocalX(t, 1, 0.1f).OnUpdate([&] {
    ++updates;
    // Throws in the first update only, after counting it, so six updates over the 0.1 s mean that
    // no frame was lost to the failure.
    if (updates == 1) throw std::runtime_error("bad callback");
  });
  Engine::StepFrames(8);
  EXPECT_EQ(updates, 6);
  EXPECT_TRUE(log.ContainsSubstring("bad callback"));
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
}

}  // namespace
}  // namespace enginetest
