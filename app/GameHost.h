#pragma once
// The desktop host: picks the platform from the command line, opens the preference store,
// boots the engine and runs the frame loop until quit or the requested frame count.
#include <memory>

#include "engine/platform/HostOptions.h"
#include "engine/platform/Platform.h"

class GameHost {
 public:
  explicit GameHost(engine::HostOptions options);
  ~GameHost();
  // The process exit code.
  int Run();

 private:
  bool Start();
  void Loop();
  void Stop();
  void Render();
  void MaybeScreenshot(int frame, bool last);

  engine::HostOptions options_;
  std::unique_ptr<engine::Platform> platform_;
  int renderHook_ = 0;
  int inputHook_ = 0;
  int frame_ = 0;
};
