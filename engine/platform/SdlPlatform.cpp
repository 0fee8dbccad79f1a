/*
 * Runs the game in an SDL window: it opens the window and its renderer, turns SDL's mouse and
 * finger events into one stream of pointer events, and paces the frame loop. Init must succeed
 * before Renderer is called, and Shutdown undoes it in reverse order. Mouse and touch meet in
 * ReportPointer, which remembers the last event so that a change in the number of fingers can be
 * reported at the same place. RunFrames blocks, calling the step with measured seconds until it
 * returns false; polling events is left to the caller.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/internal/RendererImpl.h"

namespace engine {
namespace {

// SDL falls back to these when it finds no display; a window on them is never seen.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

}  // namespace

struct SdlPlatform::Window {
  SDL_Window* window = nullptr;
  ~Window() {
    if (window) SDL_DestroyWindow(window);
  }
};

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init(const PlatformConfig& config) {
  // Makes a second Init start from nothing, and does no harm on the first.
  Shutdown();
  if (config.videoDriver.empty()) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an earlier Init's choice must not stick
  } else {
    // Override priority is needed because SDL ignores a hint of lower priority when the
    // environment variable of that name is set. SDL reads the hint while starting video, so it
    // must be set before SDL_InitSubSystem.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, config.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Fingers are read as fingers; SDL's synthetic mouse events would press button 0 twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(fmt::format("SdlPlatform: cannot start SDL video: {}", SDL_GetError()));
    return false;
  }
  // Set as soon as SDL has started, so that the Shutdown on the failure path below gives the
  // subsystems back.
  videoStarted_ = true;
  if (!CheckDisplay(config) || !CreateWindowAndRenderer(config)) {
    Shutdown();
    return false;
  }
  ResolvePreferenceFolder(config);
  targetFrameRate_ = config.targetFrameRate;
  // Fingers held in an earlier session would otherwise stay in the list and keep a new first
  // finger from becoming the pointer.
  fingers_.clear();
  pointer_ = PointerEvent{};
  return true;
}

bool SdlPlatform::CheckDisplay(const PlatformConfig& config) const {
  const char* driver = SDL_GetCurrentVideoDriver();
  // A driver named in the config passes even if it shows nothing; only SDL's own choice is
  // refused.
  if (!config.videoDriver.empty() || !driver || !ShowsNothing(driver)) return true;
  Log::Error(fmt::format("SdlPlatform: no display could be opened (SDL found only its '{}' video driver, "
                         "which shows nothing)", driver));
  return false;
}

bool SdlPlatform::CreateWindowAndRenderer(const PlatformConfig& config) {
  Uint32 flags = SDL_WINDOW_SHOWN | (config.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                  (config.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
  window_ = std::make_unique<Window>();
  window_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
  // A failure here or below may leave the window in place; Init's call to Shutdown destroys it.
  if (!window_->window) {
    Log::Error(fmt::format("SdlPlatform: cannot open a {}x{} window: {}", config.width, config.height, SDL_GetError()));
    return false;
  }
  SDL_Renderer* renderer = nullptr;
  if (!config.softwareRenderer) renderer = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    if (!config.softwareRenderer) {
      Log::Warning(fmt::format("SdlPlatform: no accelerated renderer ({}); using the software renderer", SDL_GetError()));
    }
    renderer = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log::Error(fmt::format("SdlPlatform: cannot make a renderer: {}", SDL_GetError()));
    return false;
  }
  // The Impl takes over the SDL renderer and destroys it in its destructor.
  renderer_ = std::make_unique<Renderer2D>(std::make_unique<Renderer2D::Impl>(renderer));
  return true;
}

void SdlPlatform::ResolvePreferenceFolder(const PlatformConfig& config) {
  if (!config.preferenceFolder.empty()) {
    preferenceFolder_ = config.preferenceFolder;
    std::error_code ec;
    std::filesystem::create_directories(preferenceFolder_, ec);
    // Only a warning: the path is kept and Init still succeeds.
    if (ec) Log::Warning(fmt::format("SdlPlatform: cannot create '{}': {}", preferenceFolder_.string(), ec.message()));
    return;
  }
  char* path = SDL_GetPrefPath(config.organization.c_str(), config.application.c_str());
  if (!path) {
    Log::Error(fmt::format("SdlPlatform: no preference folder: {}", SDL_GetError()));
    preferenceFolder_.clear();
    return;
  }
  preferenceFolder_ = path;
  // SDL allocated the string, so SDL must free it, after the path has taken its copy.
  SDL_free(path);
}

void SdlPlatform::PollEvents(PlatformEvents& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(&event, events);
}

void SdlPlatform::ReportPointer(PointerAction action, float x, float y, PlatformEvents& events) {
  // The touch count is read from fingers_, so callers must add or remove the finger before
  // reporting.
  pointer_ = {action, x, y, static_cast<int>(fingers_.size())};
  events.Pointer(pointer_);
}

void SdlPlatform::HandleEvent(const void* sdlEvent, PlatformEvents& events) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_QUIT: events.QuitRequested(); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        ReportPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                      static_cast<float>(e.button.x) * PixelsPerWindowUnit(),
                      static_cast<float>(e.button.y) * PixelsPerWindowUnit(), events);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        ReportPointer(PointerAction::Move, static_cast<float>(e.motion.x) * PixelsPerWindowUnit(),
                      static_cast<float>(e.motion.y) * PixelsPerWindowUnit(), events);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(sdlEvent, events); break;
    default: break;
  }
}

// The mouse reports window units; on a high-density display (a phone's browser) a unit is
// several of the pixels the game draws and reads.
float SdlPlatform::PixelsPerWindowUnit() const {
  // With a 400 unit wide window and 1200 pixels of output the factor is 3, so a mouse x of 100
  // becomes 300. The width's ratio serves for y too. Without a window or renderer it is 1.
  int windowWidth = 0;
  if (window_ && window_->window) SDL_GetWindowSize(window_->window, &windowWidth, nullptr);
  return windowWidth > 0 && ScreenWidth() > 0 ? static_cast<float>(ScreenWidth()) / static_cast<float>(windowWidth)
                                              : 1.0f;
}

// The first finger down is the pointer; other fingers only change the touch count, in place.
void SdlPlatform::HandleFinger(const void* sdlEvent, PlatformEvents& events) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  // SDL gives finger positions as fractions of the window, so 0.5 on a 1080 pixel wide output is
  // 540. They need no PixelsPerWindowUnit.
  const float x = e.tfinger.x * static_cast<float>(ScreenWidth());
  const float y = e.tfinger.y * static_cast<float>(ScreenHeight());
  // Worked out before the switch, because a finger coming up is erased from the list there and
  // could no longer be recognised as the first.
  const bool primary = !fingers_.empty() && fingers_.front() == e.tfinger.fingerId;
  switch (e.type) {
    case SDL_FINGERDOWN:
      fingers_.push_back(e.tfinger.fingerId);
      if (fingers_.size() == 1) {
        ReportPointer(PointerAction::Press, x, y, events);
      } else {
        ReportPointer(PointerAction::Move, pointer_.x, pointer_.y, events);
      }
      break;
    case SDL_FINGERMOTION:
      if (primary) ReportPointer(PointerAction::Move, x, y, events);
      break;
    case SDL_FINGERUP:
      std::erase(fingers_, static_cast<int64_t>(e.tfinger.fingerId));
      if (primary) {
        ReportPointer(PointerAction::Release, x, y, events);
      } else {
        ReportPointer(PointerAction::Move, pointer_.x, pointer_.y, events);
      }
      break;
    default: break;
  }
}

void SdlPlatform::RunFrames(FrameStep step, std::function<void()> finished) {
  // Restarts the clock, so time spent between Init and here does not end up in the first step's
  // delta.
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  while (step(PacedDeltaTime())) {
  }
  if (finished) finished();
}

double SdlPlatform::PacedDeltaTime() {
  // Waiting comes before measuring, so the delta covers both the last step's work and the wait:
  // about 0.0167 s at 60 frames per second.
  PaceFrame();
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrameCounter_ = now;
  return seconds;
}

// Sleeps most of the remaining frame time, then spins the last millisecond, which SDL_Delay overshoots.
void SdlPlatform::PaceFrame() const {
  if (targetFrameRate_ <= 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t frameTicks = static_cast<uint64_t>(frequency / targetFrameRate_);
  // Counted from the last frame's measured time, not from a fixed schedule: after a slow frame the
  // due time has already passed, nothing waits, and later frames do not hurry to catch up.
  const uint64_t due = lastFrameCounter_ + frameTicks;
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    const double remainingMs = static_cast<double>(due - now) * 1000.0 / frequency;
    // With 10 ms left it sleeps 9 and spins the rest; with 2 ms or less it only spins.
    if (remainingMs > 2.0) SDL_Delay(static_cast<Uint32>(remainingMs - 1.0));
  }
  while (SDL_GetPerformanceCounter() < due) {
  }
}

Renderer2D& SdlPlatform::Renderer() {
  if (!renderer_) throw std::logic_error("SdlPlatform::Renderer: call Init first (and check that it succeeded)");
  return *renderer_;
}

// Zero while there is no renderer, which PixelsPerWindowUnit relies on to avoid scaling by
// nothing.
int SdlPlatform::ScreenWidth() const { return renderer_ ? renderer_->OutputWidth() : 0; }
int SdlPlatform::ScreenHeight() const { return renderer_ ? renderer_->OutputHeight() : 0; }

// May run repeatedly, as Init, its failure path and the destructor all call it: the resets accept
// null and the flag keeps SDL_QuitSubSystem matched to one successful start.
void SdlPlatform::Shutdown() {
  renderer_.reset();  // before its window
  window_.reset();
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
  }
}

}  // namespace engine
