#pragma once
// A real window through SDL: the accelerated renderer (software as fallback), vsync off with the
// frame loop paced to the target rate, mouse and touch as pointer events (the first finger acts
// as button 0), resize, quit. A video driver that shows nothing is refused unless asked for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  bool Init(const PlatformConfig& config) override;
  void PollEvents(PlatformEvents& events) override;
  void RunFrames(FrameStep step, std::function<void()> finished) override;
  Renderer2D& Renderer() override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  std::filesystem::path PreferenceFolder() const override { return preferenceFolder_; }
  void Shutdown() override;

 private:
  struct Window;
  void HandleEvent(const void* sdlEvent, PlatformEvents& events);
  void HandleFinger(const void* sdlEvent, PlatformEvents& events);
  void ReportPointer(PointerAction action, float x, float y, PlatformEvents& events);
  float PixelsPerWindowUnit() const;
  bool CheckDisplay(const PlatformConfig& config) const;
  bool CreateWindowAndRenderer(const PlatformConfig& config);
  void ResolvePreferenceFolder(const PlatformConfig& config);
  double PacedDeltaTime();
  void PaceFrame() const;

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer2D> renderer_;
  std::filesystem::path preferenceFolder_;
  std::vector<int64_t> fingers_;  // fingers down, the first one drives button 0
  PointerEvent pointer_;          // the last one reported, for touch-count changes in place
  int targetFrameRate_ = 60;
  uint64_t lastFrameCounter_ = 0;
  bool videoStarted_ = false;
};

}  // namespace engine
