/*
 * Advances a tween from its delay through its loops to its end, and runs callbacks and waiting
 * coroutines on the way. Step adds time and turns it into a leg and a fraction, which goes through
 * the ease to the subclass's Apply. Step and Kill both end in Finish, which marks the tween ended
 * before any callback runs, so a callback may call Kill again without effect.
 */
#include "engine/tasks/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/tasks/Eases.h"

namespace engine {
namespace {

// Float frame steps drift by a few ulps per frame; this much past a boundary counts as on it.
constexpr double kBoundarySlack = 1e-5;

}  // namespace

void Tween::SetTarget(const Object* target) {
  // `hasTarget_` tells a tween that never had a target from one whose target is gone; in both
  // cases the reference reads as null.
  target_ = Ref<const Object>(target);
  hasTarget_ = target != nullptr;
}

float Tween::EaseAt(float u) const { return curve ? curve->Evaluate(u) : Eases::Evaluate(ease, u); }

void Tween::Call(const std::function<void()>& callback, const char* which) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string("Tween ") + which + " callback", target_.get());
  } catch (...) {
    Log::Error(std::string("Tween ") + which + " callback: unknown exception", target_.get());
  }
}

// Takes the list out first, since a resumed coroutine may add a waiter to the same tween.
void Tween::ResumeAll(std::vector<TaskScheduler::Node>& waiters) {
  auto nodes = std::move(waiters);
  waiters.clear();
  for (auto& n : nodes) {
    if (n->cancelled || n->resumed) continue;
    n->resumed = true;
    n->handle.resume();
  }
}

void Tween::Begin() {
  started_ = true;
  if (!startFixed_) CaptureStart();
  Call(onStart, "start");
}

// The end value depends on the last leg: a Yoyo with 2 loops ends on leg 1, which runs backwards,
// so it finishes at fraction 0. Endless and zero loop counts are treated as one leg.
void Tween::ApplyFinal() {
  int lastLeg = std::max(loops, 1) - 1;
  bool backwards = loopType == LoopType::Yoyo && lastLeg % 2 == 1;
  Apply(EaseAt(backwards ? 0.0f : 1.0f));
}

void Tween::Finish(bool completed) {
  ended_ = true;
  completed_ = completed;
  if (completed) {
    Call(onComplete, "complete");
    ResumeAll(completionWaiters_);
  }
  Call(onKill, "kill");
  ResumeAll(endWaiters_);
  // After a kill without completion these waiters are dropped unresumed; only the end waiters hear
  // of it.
  completionWaiters_.clear();
}

void Tween::Kill(bool complete) {
  if (ended_) return;
  if (!complete || TargetLost()) {
    Finish(false);
    return;
  }
  try {
    if (!started_) Begin();
    // The start callback may itself have killed the tween.
    if (ended_) return;
    ApplyFinal();
  } catch (const std::exception& e) {
    Log::Exception(e, "Tween", target_.get());
  }
  Call(onUpdate, "update");
  if (!ended_) Finish(true);
}

void Tween::Step(double delta) {
  if (ended_) return;
  if (TargetLost()) {
    Finish(false);
    return;
  }
  elapsed_ += delta;
  try {
    if (!started_) {
      // Time beyond the delay is not lost: with a delay of 0.5 and `elapsed_` at 0.6, the tween
      // begins at t = 0.1.
      if (elapsed_ < delay) return;
      Begin();
      if (ended_) return;
    }
    double t = elapsed_ - delay;
    // A zero duration finishes at once, even with endless loops. With duration 0.5 and 3 loops the
    // end is reached at t = 1.49999.
    bool done = duration <= 0 || (loops >= 0 && t >= static_cast<double>(duration) * std::max(loops, 1) - kBoundarySlack);
    if (done) {
      ApplyFinal();
    } else {
      // A step that lands a hair past a leg's end still belongs to that leg.
      double leg = std::floor(std::max(t - kBoundarySlack, 0.0) / duration);
      // For duration 0.5, t = 0.7 is leg 1 with u = 0.4, which Yoyo turns into 0.6. At t =
      // 0.500005 the slack keeps leg 0, and the clamp holds u at 1.
      float u = static_cast<float>(std::clamp((t - leg * duration) / duration, 0.0, 1.0));
      if (loopType == LoopType::Yoyo && static_cast<long long>(leg) % 2 == 1) u = 1 - u;
      Apply(EaseAt(u));
    }
    Call(onUpdate, "update");
    if (done && !ended_) Finish(true);
  } catch (const std::exception& e) {
    // A setter that fails (its target gone another way) ends the tween, not the frame.
    Log::Exception(e, "Tween", target_.get());
    if (!ended_) Finish(false);
  }
}

// A node added after the tween has ended is not resumed, so callers check the state first, as
// TweenAwaiter does in await_ready.
void Tween::AddWaiter(TaskScheduler::Node node, bool completionOnly) {
  (completionOnly ? completionWaiters_ : endWaiters_).push_back(std::move(node));
}

}  // namespace engine
