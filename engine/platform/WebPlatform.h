#pragma once
// The browser (the WebAssembly build): SDL's window is the page's canvas, drawn at the device's
// pixel ratio and kept the size of the page as it resizes or the phone turns; touch and mouse come
// as SDL's (see SdlPlatform). The page's animation frame runs the frames, so RunFrames returns at
// once. The preference folder is the page's persistent storage (app/web/storage.js), copied there
// after every save.
#include "engine/platform/SdlPlatform.h"

namespace engine {

class WebPlatform : public SdlPlatform {
 public:
  bool Init(const PlatformConfig& config) override;
  void RunFrames(FrameStep step, std::function<void()> finished) override;
  void PreferencesSaved() override;
};

}  // namespace engine
