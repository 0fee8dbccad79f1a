#pragma once
// The desktop host: picks the platform from the command line, finds the game's data, opens the
// preference store, boots the engine and hands its frames to the platform's loop until quit or
// the requested frame count. All clean-up happens when the loop says it has finished, so the
// same host fits a platform that is driven by its display's frames.
#include <memory>

#include "engine/platform/HostOptions.h"
#include "engine/platform/Platform.h"

class GameHost {
 public:
  explicit GameHost(engine::HostOptions options);
  ~GameHost();
  // The process exit code: 0, or 1 when the game could not start or a screenshot could not be
  // written.
  int Run();

 private:
  bool Start();
  bool MakePlatform();
  bool LastFrame() const;
  void Stop();
  void Render();
  void MaybeScreenshot(int frame, bool last);

  engine::HostOptions options_;
  std::unique_ptr<engine::Platform> platform_;
  int renderHook_ = 0;
  int exitCode_ = 0;
  bool stopped_ = false;
};
