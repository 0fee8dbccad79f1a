#pragma once
// Frame time as the game reads it. One clock per frame: every read within a frame sees the same
// values. The frame loop advances it; tests drive it through Engine::Step.
namespace engine {

class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  static int frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  // Called once at the start of each frame with the platform's measured (or fixed) step.
  static void Advance(double unscaledDelta);
  static void Reset();

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline int frameCount_ = 0;
  static inline float timeScale_ = 1;
};

}  // namespace engine
