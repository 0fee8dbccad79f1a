/*
 * Keeps the start-up hook list and the focus event in function-local statics, built on first use,
 * and puts the application settings back to their defaults.
 */
#include "engine/core/Application.h"

namespace engine {
namespace {
std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

void Application::AddBeforeFirstSceneHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
const std::vector<std::function<void()>>& Application::BeforeFirstSceneHooks() { return Hooks(); }
void Application::ClearBeforeFirstSceneHooks() { Hooks().clear(); }

Event<bool>& Application::focusChanged() {
  static Event<bool> event;
  return event;
}

// Start-up hooks and the Screen size survive this; focus subscribers do not.
void Application::Reset() {
  targetFrameRate_ = -1;
  vSyncCount_ = 1;
  neverSleep_ = false;
  isPlaying_ = false;
  isQuitting_ = false;
  quitRequested_ = false;
  focusChanged().Clear();
}

}  // namespace engine
