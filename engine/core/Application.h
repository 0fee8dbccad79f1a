#pragma once
// Application-wide settings and hooks that the game sets at start-up.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Application {
 public:
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // 0 means vertical sync off.
  static int vSyncCount() { return vSyncCount_; }
  static void setVSyncCount(int count) { vSyncCount_ = count; }
  // The screen never dims while this is set.
  static bool neverSleep() { return neverSleep_; }
  static void setNeverSleep(bool value) { neverSleep_ = value; }

  static bool isPlaying() { return isPlaying_; }
  static bool isQuitting() { return isQuitting_; }
  static void Quit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }

  // Hooks that run once per start, before the first scene loads, in registration order.
  static void AddBeforeFirstSceneHook(std::function<void()> hook);
  static const std::vector<std::function<void()>>& BeforeFirstSceneHooks();
  static void ClearBeforeFirstSceneHooks();

  static Event<bool>& focusChanged();
  static void Reset();

 private:
  friend class Engine;
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 1;
  static inline bool neverSleep_ = false;
  static inline bool isPlaying_ = false;
  static inline bool isQuitting_ = false;
  static inline bool quitRequested_ = false;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
};

}  // namespace engine
