#pragma once
// What the engine needs of a platform. SdlPlatform opens a real window; HeadlessPlatform renders
// offscreen with a fixed time step and scripted input. The frame loop calls, in order:
// NextDeltaTime, PollEvents, then draws through Renderer() and presents.
#include <filesystem>

#include "engine/platform/PlatformConfig.h"
#include "engine/platform/Renderer2D.h"

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;

  // False after logging why (no video device, no renderer); the host then stops.
  virtual bool Init(const PlatformConfig& config) = 0;
  // Starts the input frame (Input::BeginFrame) and feeds it this frame's events.
  virtual void PollEvents() = 0;
  // Seconds since the previous frame (SDL: measured after pacing; headless: the fixed step).
  virtual double NextDeltaTime() = 0;
  // Throws std::logic_error before a successful Init.
  virtual Renderer2D& Renderer() = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual std::filesystem::path PreferenceFolder() const = 0;
  // Frees the window and renderer; textures still held read invalid afterwards. Safe to repeat.
  virtual void Shutdown() = 0;

  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 protected:
  void ClearQuit() { quitRequested_ = false; }

 private:
  bool quitRequested_ = false;
};

}  // namespace engine
