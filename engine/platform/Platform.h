#pragma once
// What the engine needs of a platform: the one contract that every back end implements.
// SdlPlatform opens a real window; HeadlessPlatform renders offscreen with a fixed time step and
// scripted input. The contract is header-only, so the engine's core can drive any back end
// without linking one: Engine::SetPlatform attaches a platform, the engine's input phase calls
// PollEvents each frame, and Engine::Run hands the engine's one-frame step to RunFrames.
//
// RunFrames owns the frame loop and its clock, so a back end whose host calls it once per display
// frame (a browser's animation frame) fits as well as a desktop loop: it keeps `step`, returns at
// once and calls `step` from each display frame. Callers therefore do their clean-up in
// `finished`, never after RunFrames returns, and everything runs on the calling thread.
#include <filesystem>
#include <functional>

#include "engine/platform/PlatformConfig.h"
#include "engine/platform/PointerEvent.h"

namespace engine {

class Renderer2D;

// What a platform reports while polling; the engine's input phase receives it.
class PlatformEvents {
 public:
  virtual void Pointer(const PointerEvent& event) = 0;
  // The user closed the window (or the host asked the game to end).
  virtual void QuitRequested() = 0;

 protected:
  ~PlatformEvents() = default;
};

// One frame, given the seconds since the previous one; false ends the loop.
using FrameStep = std::function<bool(double deltaSeconds)>;

class Platform {
 public:
  virtual ~Platform() = default;

  // False after logging why (no display, no renderer); the host then stops.
  virtual bool Init(const PlatformConfig& config) = 0;
  // Reports the events that arrived since the last call, in arrival order.
  virtual void PollEvents(PlatformEvents& events) = 0;
  // Calls `step` once per frame until it returns false, then `finished` once. A desktop back end
  // loops (and paces) here and returns after `finished`; a display-frame-driven one may return
  // before the first frame.
  virtual void RunFrames(FrameStep step, std::function<void()> finished) = 0;
  // Throws std::logic_error before a successful Init.
  virtual Renderer2D& Renderer() = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual std::filesystem::path PreferenceFolder() const = 0;
  // The host calls it after each save into the preference folder; a platform whose folder lives
  // in memory (the browser's) copies it to lasting storage here.
  virtual void PreferencesSaved() {}
  // Frees the window and renderer; textures still held read invalid afterwards. Safe to repeat.
  virtual void Shutdown() = 0;
};

}  // namespace engine
