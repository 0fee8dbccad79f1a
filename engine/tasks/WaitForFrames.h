#pragma once

namespace engine {

// A routine wait of a number of frames; `co_yield nullptr` waits one.
class WaitForFrames {
 public:
  explicit WaitForFrames(int frames) : frames_(frames) {}
  int frames() const { return frames_; }

 private:
  int frames_;
};

}  // namespace engine
