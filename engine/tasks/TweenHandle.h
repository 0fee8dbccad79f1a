#pragma once
// A caller's hold on a tween: fluent settings, kill or complete, and awaiting. An empty
// handle (a tween that could not be made) ignores everything and is already over.
#include <memory>
#include <type_traits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/TweenAwaiter.h"
#include "engine/tasks/ValueTween.h"

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(const AnimationCurve& curve);
  TweenHandle& SetDelay(float seconds);
  // count -1 loops endlessly.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& SetTimeMode(TimeMode mode);
  TweenHandle& OnStart(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnKill(std::function<void()> callback);

  // Jumps to a start value now. A number given to a vector tween is a uniform vector.
  template <class V>
  TweenHandle& From(const V& start) {
    if constexpr (std::is_arithmetic_v<V>) {
      float s = static_cast<float>(start);
      if (auto* f = dynamic_cast<ValueTween<float>*>(tween_.get()))
        f->SetStart(s);
      else if (auto* v3 = dynamic_cast<ValueTween<Vector3>*>(tween_.get()))
        v3->SetStart(Vector3(s, s, s));
      else if (auto* v2 = dynamic_cast<ValueTween<Vector2>*>(tween_.get()))
        v2->SetStart(Vector2(s, s));
      else
        FromMismatch();
    } else if (auto* t = dynamic_cast<ValueTween<V>*>(tween_.get())) {
      t->SetStart(start);
    } else {
      FromMismatch();
    }
    return *this;
  }

  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  bool IsActive() const { return tween_ && tween_->IsActive(); }
  bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
  bool IsCompleted() const { return tween_ && tween_->IsCompleted(); }
  Tween* get() const { return tween_.get(); }
  explicit operator bool() const { return tween_ != nullptr; }

  // Resumes when the tween completes; a tween killed first leaves the awaiter waiting.
  TweenAwaiter operator co_await() const { return TweenAwaiter(tween_, true); }
  // Resumes when the tween ends either way; yields whether it completed.
  TweenAwaiter AwaitEnd() const { return TweenAwaiter(tween_, false); }

 private:
  void FromMismatch() const;
  std::shared_ptr<Tween> tween_;
};

}  // namespace engine
