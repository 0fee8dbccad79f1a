#pragma once
// No window: SDL's software renderer draws into an offscreen surface, so frames have pixels
// that tests compare. Time steps by a fixed delta as fast as frames run; pointer input comes
// from a script.
#include <memory>
#include <optional>

#include "engine/platform/InputScript.h"
#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  bool Init(const PlatformConfig& config) override;
  // Counts the frame, then reports the script's events of that frame.
  void PollEvents(PlatformEvents& events) override;
  // A plain loop without pacing, each frame the fixed step.
  void RunFrames(FrameStep step, std::function<void()> finished) override;
  Renderer2D& Renderer() override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  std::filesystem::path PreferenceFolder() const override { return preferenceFolder_; }
  void Shutdown() override;

  double FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(double seconds) { fixedDeltaTime_ = seconds; }
  // Played from the next PollEvents on; frame numbers are those of Frame().
  void SetInputScript(InputScript script) { script_ = std::move(script); }
  // Frames started by PollEvents so far: 1 during the first frame.
  int Frame() const { return frame_; }

 private:
  struct Surface;
  void UsePreferenceFolder(const std::filesystem::path& chosen);
  void RemoveTemporaryFolder();

  std::unique_ptr<Surface> surface_;
  std::unique_ptr<Renderer2D> renderer_;
  std::optional<InputScript> script_;
  std::filesystem::path preferenceFolder_;
  bool temporaryFolder_ = false;  // made by Init, removed by Shutdown
  double fixedDeltaTime_ = 1.0 / 60.0;
  int width_ = 0;
  int height_ = 0;
  int frame_ = 0;
};

}  // namespace engine
