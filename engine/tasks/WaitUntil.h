#pragma once
#include <functional>
#include <utility>

namespace engine {

// A routine wait on a condition, checked once per frame from the next frame on.
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
  const std::function<bool()>& condition() const { return condition_; }

 private:
  std::function<bool()> condition_;
};

}  // namespace engine
