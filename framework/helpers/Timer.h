#pragma once
// A duration in seconds advanced by the caller once per frame, with pause and automatic
// restart at the end of each period. It never runs by itself.
namespace Solvane {

class Timer {
 public:
  float duration = 0;
  bool reset = true;

  // Also the conversion from a plain duration, which restarts each period.
  Timer(float duration, bool reset = true);

  float Elapsed() const { return _elapsed; }
  void SetElapsed(float value) { _elapsed = Clamp(value); }
  // All time ticked since construction or the last Reset, across periods.
  float TotalElapsed() const { return totalElapsed; }
  float Remaining() const { return duration - _elapsed; }
  void SetRemaining(float value) { _elapsed = Clamp(duration - value); }
  float Progress() const { return _elapsed / duration; }
  void SetProgress(float value) { _elapsed = Clamp(duration * value); }
  float TotalProgress() const { return totalElapsed / duration; }
  void SetTotalProgress(float value);
  bool IsDone() const { return _elapsed >= duration; }
  bool IsPaused() const { return paused; }

  void Pause() { paused = true; }
  void Continue() { paused = false; }
  void Reset();
  // Complete and paused.
  void Finish();

  // With the frame's scaled time.
  bool Tick();
  // True when the period is complete (every unpaused tick after it, without reset).
  bool Tick(float deltaTime);

 private:
  // The lower bound first: with a negative duration any v >= 0 gives the duration.
  float Clamp(float v) const { return v < 0 ? 0 : v > duration ? duration : v; }

  float _elapsed = 0;
  bool paused = false;
  float totalElapsed = 0;
};

}  // namespace Solvane
