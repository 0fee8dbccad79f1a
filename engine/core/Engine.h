#pragma once
// The frame. One frame: time advances, input is read, due scene loads, pending starts,
// update-point task continuations, updates, routines and delayed calls, tweens, late updates,
// rendering, end of frame (end-of-frame waits, deferred destroys, then freeing the dead).
// The loop that repeats it belongs to the platform (see Run).
#include <functional>

namespace engine {

class Platform;

enum class FramePhase {
  Input,        // after the platform's events: tests feed input of their own here
  UpdateTasks,  // task continuations due at the update point
  Routines,     // behaviour-hosted routines and delayed calls
  Tweens,
  Render,
  EndOfFrame,   // end-of-frame waits; deferred destroys follow
};

class Engine {
 public:
  // Runs the before-first-scene hooks, then loads the first scene of the build list (if any).
  static void Boot();
  static bool Booted();
  static void Step(double unscaledDelta = 1.0 / 60.0);
  static void StepFrames(int frames, double unscaledDelta = 1.0 / 60.0);

  // The platform whose events each frame's input phase reads, and whose screen size it keeps
  // (null: none, as in tests that feed Input themselves). Not owned; detached by Shutdown.
  static void SetPlatform(Platform* platform);
  static Platform* GetPlatform();
  // Hands Step to the attached platform's frame loop, with the platform's delta. The loop ends
  // after a frame in which Application::Quit was called or after which `more` returns false;
  // then `finished` runs. On a display-frame-driven platform this returns before the first frame.
  static void Run(std::function<bool()> more, std::function<void()> finished);

  // Hooks run in registration order within their phase. Returns an id for RemovePhaseHook.
  static int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  static void RemovePhaseHook(int id);
  // Runs at every Shutdown, after the quit callbacks and the destruction of every object (so
  // assets are still alive in OnDestroy); modules that hold suspended work or caches release them
  // here. Hooks stay registered across ResetForTests, like phase hooks.
  static int AddShutdownHook(std::function<void()> hook);
  static void RemoveShutdownHook(int id);

  // Quit callbacks on every live behaviour, then every object destroyed and freed.
  static void Shutdown();
  // Shutdown plus a reset of all engine statics, so a test starts from nothing.
  static void ResetForTests();
  static bool InFrame();
};

}  // namespace engine
