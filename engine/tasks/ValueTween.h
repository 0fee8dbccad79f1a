#pragma once
// The extension point for tween targets: any value with + - and * float (float, vectors,
// colours), read once through a getter when the tween starts and written through a setter on
// every step. A shape replaces the straight line from start to end (the punch uses one).
#include <functional>
#include <utility>

#include "engine/tasks/Tween.h"

namespace engine {

template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Shape = std::function<T(const T& start, const T& end, float eased)>;

  ValueTween(Getter getter, Setter setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  // Jumps to `start` now; the tween then runs from there instead of the value it finds.
  void SetStart(const T& start) {
    start_ = start;
    startFixed_ = true;
    setter_(start_);
  }
  void SetShape(Shape shape) { shape_ = std::move(shape); }
  const T& start() const { return start_; }
  const T& end() const { return end_; }

 protected:
  void CaptureStart() override {
    if (getter_) start_ = getter_();
  }
  void Apply(float eased) override { setter_(shape_ ? shape_(start_, end_, eased) : start_ + (end_ - start_) * eased); }

 private:
  Getter getter_;
  Setter setter_;
  Shape shape_;
  T start_{};
  T end_;
};

}  // namespace engine
