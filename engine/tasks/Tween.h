#pragma once
// One running tween: timing, loops, eases and callbacks. Subclasses say what a fraction of the
// way means for their target (ValueTween covers getter/setter values). The tween manager
// steps it in the frame's tween phase from the frame after it was created.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/AnimationCurve.h"
#include "engine/tasks/Ease.h"
#include "engine/tasks/LoopType.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TimeMode.h"

namespace engine {

class Tween {
 public:
  Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  TimeMode timeMode = TimeMode::Scaled;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;  // replaces `ease` when set
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;  // after onComplete too: a completed tween is a dead tween

  // The tween dies without completing once its target is destroyed; an inactive target is
  // no reason to stop.
  void SetTarget(const Object* target);
  const Object* target() const { return target_.get(); }
  bool TargetLost() const { return hasTarget_ && target_ == nullptr; }

  bool IsActive() const { return !ended_; }
  bool IsPlaying() const { return started_ && !ended_; }
  bool IsCompleted() const { return completed_; }
  double Elapsed() const { return elapsed_; }

  // Kill with `complete` jumps to the end value and completes first.
  void Kill(bool complete = false);
  void Step(double delta);

  // Resumes `node` when the tween completes or, unless `completionOnly`, when it is killed.
  void AddWaiter(TaskScheduler::Node node, bool completionOnly);

  int createdFrame = 0;

 protected:
  virtual void CaptureStart() = 0;
  virtual void Apply(float eased) = 0;
  bool startFixed_ = false;  // a start value given up front is not captured again

 private:
  float EaseAt(float u) const;
  void Begin();
  void ApplyFinal();
  void Finish(bool completed);
  void Call(const std::function<void()>& callback, const char* which);
  static void ResumeAll(std::vector<TaskScheduler::Node>& waiters);

  double elapsed_ = 0;
  bool started_ = false;
  bool ended_ = false;
  bool completed_ = false;
  bool hasTarget_ = false;
  Ref<const Object> target_;
  std::vector<TaskScheduler::Node> completionWaiters_;
  std::vector<TaskScheduler::Node> endWaiters_;
};

}  // namespace engine
