/*
 * Drives the program from Boot through repeated Step calls to Shutdown. Step holds the fixed frame
 * order: the World stages are called under Guarded, and hooks added through AddPhaseHook are run
 * by RunPhase between them. Run leaves the repeating to the platform and passes it a callback that
 * steps once and says whether to go on. Hooks, the platform pointer and the flags live in one
 * function-local State.
 */
#include "engine/core/Engine.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scratch.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct Hook {
  int id;
  FramePhase phase;
  std::function<void()> run;
};

struct State {
  std::vector<Hook> hooks;
  std::vector<std::pair<int, std::function<void()>>> shutdownHooks;
  int nextId = 1;
  Platform* platform = nullptr;
  bool booted = false;
  bool inFrame = false;
};

State& S() {
  static State state;
  return state;
}

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::UpdateTasks: return "update tasks";
    case FramePhase::Routines: return "routines";
    case FramePhase::Tweens: return "tweens";
    case FramePhase::Render: return "render";
    case FramePhase::EndOfFrame: return "end of frame";
  }
  return "?";
}

// No exception leaves a frame: whatever escapes a stage is logged, and the stages after it,
// the sweep above all, still run.
template <class F>
void Guarded(const char* stage, F&& run) {
  try {
    run();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string("Frame stage ") + stage);
  } catch (...) {
    Log::Error(std::string("Frame stage ") + stage + ": unknown exception");
  }
}

void RunPhase(FramePhase phase) {
  // A hook may add or remove hooks: the phase runs a copy.
  static Scratch<std::function<void()>> copies;
  // A hook removed during the phase still runs this time, and one added waits for the phase's next
  // run.
  Scratch<std::function<void()>>::Lease lease(copies);
  std::vector<std::function<void()>>& due = lease.items();
  for (auto& h : S().hooks)
    if (h.phase == phase) due.push_back(h.run);
  for (auto& run : due) {
    try {
      run();
    } catch (const std::exception& e) {
      Log::Exception(e, std::string("Frame phase ") + PhaseName(phase));
    } catch (...) {
      Log::Error(std::string("Frame phase ") + PhaseName(phase) + ": unknown exception");
    }
  }
}

// The platform's events as the engine applies them.
class InputPhaseEvents final : public PlatformEvents {
 public:
  void Pointer(const PointerEvent& event) override { Input::OnPointerEvent(event); }
  void QuitRequested() override { Application::Quit(); }
};

void FollowScreen(const Platform& platform) {
  Screen::SetSize(platform.ScreenWidth(), platform.ScreenHeight());
  Input::SetScreenHeight(platform.ScreenHeight());
}

// Hooks run last, even when polling throws, so input fed by them follows the platform's events. A
// throw while polling skips FollowScreen, and the earlier screen size stays.
void ReadInput() {
  Input::BeginFrame();
  if (Platform* platform = S().platform) {
    try {
      InputPhaseEvents events;
      platform->PollEvents(events);
      FollowScreen(*platform);
    } catch (const std::exception& e) {
      Log::Exception(e, "Frame phase input");
    } catch (...) {
      Log::Error("Frame phase input: unknown exception");
    }
  }
  RunPhase(FramePhase::Input);
}

}  // namespace

void Engine::Boot() {
  auto& s = S();
  if (s.booted) return;
  // Set before the hooks run, so a hook that calls Boot returns at once instead of booting again.
  s.booted = true;
  Application::isPlaying_ = true;
  for (auto& hook : Application::BeforeFirstSceneHooks()) {
    try {
      hook();
    } catch (const std::exception& e) {
      Log::Exception(e, "Before-first-scene hook");
    }
  }
  const auto& list = SceneManager::BuildList();
  if (!list.empty()) SceneManager::LoadSceneImmediate(list.front());
}

bool Engine::Booted() { return S().booted; }

void Engine::Step(double unscaledDelta) {
  auto& s = S();
  s.inFrame = true;
  Time::Advance(unscaledDelta);
  Guarded("input", [] { ReadInput(); });
  Guarded("scene loads", [] { SceneManager::ProcessPendingLoads(); });
  // Follows the scene loads so that a behaviour enabled by a load gets Start before this frame's
  // updates.
  Guarded("starts", [] { World::RunPendingStarts(); });
  RunPhase(FramePhase::UpdateTasks);
  Guarded("updates", [] { World::RunUpdates(); });
  RunPhase(FramePhase::Routines);
  RunPhase(FramePhase::Tweens);
  Guarded("late updates", [] { World::RunLateUpdates(); });
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);
  Guarded("deferred destroys", [] { World::RunDeferredDestroys(); });
  Guarded("sweep", [] { World::Sweep(); });
  s.inFrame = false;
}

void Engine::StepFrames(int frames, double unscaledDelta) {
  for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::SetPlatform(Platform* platform) {
  S().platform = platform;
  // Input is reset at each call, while a null platform leaves the last Screen size in place.
  Input::Reset();
  if (platform) FollowScreen(*platform);
}

Platform* Engine::GetPlatform() { return S().platform; }

void Engine::Run(std::function<bool()> more, std::function<void()> finished) {
  Platform* platform = S().platform;
  if (!platform) throw std::logic_error("Engine::Run: no platform; call Engine::SetPlatform first");
  platform->RunFrames(
      [more = std::move(more)](double delta) {
        Step(delta);
        // Tested after the step, so the frame that asks to quit is still completed. Once Quit is
        // requested, more is not called; an empty more means run until Quit.
        return !Application::QuitRequested() && (!more || more());
      },
      std::move(finished));
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  auto& s = S();
  // Phase and shutdown hooks share this counter: if a phase hook gets 1, the next shutdown hook
  // gets 2, and RemoveShutdownHook(1) removes nothing.
  int id = s.nextId++;
  s.hooks.push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemovePhaseHook(int id) {
  std::erase_if(S().hooks, [id](const Hook& h) { return h.id == id; });
}

int Engine::AddShutdownHook(std::function<void()> hook) {
  auto& s = S();
  int id = s.nextId++;
  s.shutdownHooks.emplace_back(id, std::move(hook));
  return id;
}

void Engine::RemoveShutdownHook(int id) {
  std::erase_if(S().shutdownHooks, [id](const auto& h) { return h.first == id; });
}

void Engine::Shutdown() {
  // Set first so that quit callbacks and OnDestroy can see that the program is ending.
  Application::isQuitting_ = true;
  World::ApplicationQuit();
  World::DestroyAll();
  // A copy, so a hook may add or remove shutdown hooks while the loop runs; one added here waits
  // for the next Shutdown.
  auto hooks = S().shutdownHooks;
  for (auto& [id, hook] : hooks) {
    try {
      hook();
    } catch (const std::exception& e) {
      Log::Exception(e, "Shutdown hook");
    }
  }
  // Comes after the hooks, so they can let go of destroyed objects before the dead are freed.
  World::Sweep();
  Application::isPlaying_ = false;
  S().booted = false;
  S().platform = nullptr;
}

void Engine::ResetForTests() {
  // Objects are destroyed before World and the settings are reset. Application::Reset later clears
  // isQuitting_, which Shutdown leaves true.
  Shutdown();
  World::Reset();
  SceneManager::Reset();
  Time::Reset();
  Application::Reset();
}

bool Engine::InFrame() { return S().inFrame; }

namespace {
// The comma expression registers the reset during static initialization; the value true only gives
// the constant something to hold.
[[maybe_unused]] const bool worldResetRegistered =
    (StaticState::AddReset("Engine", &Engine::ResetForTests, StaticState::Phase::World), true);
}  // namespace

// Input is header-only and fed by the engine's input phase, so its reset is entered here.
ENGINE_STATIC_RESET(Input, &Input::Reset)

}  // namespace engine
