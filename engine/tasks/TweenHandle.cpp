/*
 * Forwards settings and kills to the shared tween, and does nothing when the handle is empty. The
 * setters write straight into the tween's fields and return the handle for chaining. Tweens are
 * first stepped in the frame after they are added, so settings chained at creation are in place
 * before the start.
 */
#include "engine/tasks/TweenHandle.h"

#include "engine/log/Log.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (tween_) {
    tween_->ease = ease;
    // A curve takes precedence over the ease, so it has to go for the new ease to show.
    tween_->curve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
  if (tween_) tween_->curve = curve;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // The delay is subtracted from the elapsed time on each step, so changing it mid-run shifts the
  // position: at 0.8 s elapsed, going from 0 to 0.5 moves t back to 0.3.
  if (tween_) tween_->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (tween_) {
    tween_->loops = count;
    tween_->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTimeMode(TimeMode mode) {
  if (tween_) tween_->timeMode = mode;
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
  if (tween_) tween_->onStart = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (tween_) tween_->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (tween_) tween_->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
  if (tween_) tween_->onKill = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (tween_) tween_->Kill(complete);
}

void TweenHandle::FromMismatch() const {
  // From also lands here for an empty handle, because the casts fail on null; that case stays
  // silent.
  if (tween_) Log::Error("TweenHandle::From: the start value's type does not match the tween's value", tween_->target());
}

}  // namespace engine
