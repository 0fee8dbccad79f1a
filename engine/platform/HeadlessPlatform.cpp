/*
 * Runs the game without a window by drawing into a memory surface with SDL's software renderer.
 * Init builds the surface, the renderer and the preference folder, and must succeed before
 * Renderer is used. RunFrames then repeats the step with a fixed delta, while PollEvents advances
 * the frame number that the input script is played by. Shutdown releases everything in reverse
 * dependency order and can be repeated.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/internal/RendererImpl.h"

namespace engine {

struct HeadlessPlatform::Surface {
  SDL_Surface* surface = nullptr;
  // SDL accepts null here, so a surface that was never created needs no check.
  ~Surface() { SDL_FreeSurface(surface); }
};

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() { Shutdown(); }

bool HeadlessPlatform::Init(const PlatformConfig& config) {
  // Drops the previous surface, renderer and temporary folder, so Init may be called again; if it
  // then fails, Renderer throws.
  Shutdown();
  // The software renderer needs no video driver, so a headless frame renders the same whether or
  // not a window back end runs in the same process.
  auto surface = std::make_unique<Surface>();
  surface->surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface->surface) {
    Log::Error(fmt::format("HeadlessPlatform: cannot make a {}x{} offscreen surface: {}", config.width,
                           config.height, SDL_GetError()));
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface->surface);
  if (!renderer) {
    Log::Error(fmt::format("HeadlessPlatform: cannot make the software renderer: {}", SDL_GetError()));
    // The local owner frees the surface on this return, and the members stay empty.
    return false;
  }
  auto impl = std::make_unique<Renderer2D::Impl>(renderer);
  impl->surface = surface->surface;
  surface_ = std::move(surface);
  renderer_ = std::make_unique<Renderer2D>(std::move(impl));
  width_ = config.width;
  height_ = config.height;
  fixedDeltaTime_ = config.fixedDeltaTime;
  // The count restarts but the script is kept, so one set before Init still plays from frame 1.
  frame_ = 0;
  UsePreferenceFolder(config.preferenceFolder);
  return true;
}

// A run without a chosen folder starts from nothing and leaves nothing behind, so two headless
// runs never share stored progress (and never touch the player's).
void HeadlessPlatform::UsePreferenceFolder(const std::filesystem::path& chosen) {
  std::error_code ec;
  if (chosen.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "emoji-puzzle-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so afterwards the pattern holds the real
    // folder name.
    if (::mkdtemp(pattern.data())) {
      preferenceFolder_ = pattern;
      temporaryFolder_ = true;
      return;
    }
    Log::Error(fmt::format("HeadlessPlatform: cannot make a temporary data folder from '{}'", pattern));
    preferenceFolder_.clear();
    return;
  }
  // The temporary flag stays false on this path, so Shutdown never deletes a folder the caller
  // chose.
  preferenceFolder_ = chosen;
  std::filesystem::create_directories(preferenceFolder_, ec);
  if (ec) Log::Warning(fmt::format("HeadlessPlatform: cannot create '{}': {}", preferenceFolder_.string(), ec.message()));
}

void HeadlessPlatform::PollEvents(PlatformEvents& events) {
  // Counting comes first, so the first call plays the script's frame 1.
  ++frame_;
  if (script_) script_->Play(frame_, events);
}

void HeadlessPlatform::RunFrames(FrameStep step, std::function<void()> finished) {
  // The delta is read anew for each step, so SetFixedDeltaTime called during a frame takes effect
  // on the next.
  while (step(fixedDeltaTime_)) {
  }
  // Calling an empty std::function would throw, so the callback is optional.
  if (finished) finished();
}

Renderer2D& HeadlessPlatform::Renderer() {
  if (!renderer_) throw std::logic_error("HeadlessPlatform::Renderer: call Init first (and check that it succeeded)");
  return *renderer_;
}

void HeadlessPlatform::RemoveTemporaryFolder() {
  if (!temporaryFolder_) return;
  // Cleared before the removal, so a later Shutdown, such as the destructor's, does not try again.
  temporaryFolder_ = false;
  std::error_code ec;
  std::filesystem::remove_all(preferenceFolder_, ec);
  if (ec) Log::Warning(fmt::format("HeadlessPlatform: cannot remove '{}': {}", preferenceFolder_.string(), ec.message()));
}

void HeadlessPlatform::Shutdown() {
  renderer_.reset();  // before the surface it draws into
  surface_.reset();
  RemoveTemporaryFolder();
}

}  // namespace engine
