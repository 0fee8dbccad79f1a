#include "engine/platform/WebPlatform.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// One loop at a time: the page has one animation frame.
struct FrameLoop {
  FrameStep step;
  std::function<void()> finished;
  double lastMs = 0;
};

std::unique_ptr<FrameLoop>& CurrentLoop() {
  static std::unique_ptr<FrameLoop> loop;
  return loop;
}

void RunOneFrame(void*) {
  FrameLoop* loop = CurrentLoop().get();
  if (!loop) return;
  const double now = emscripten_get_now();
  const double delta = (now - loop->lastMs) / 1000.0;
  loop->lastMs = now;
  if (loop->step(delta)) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<FrameLoop> ended = std::move(CurrentLoop());
  if (ended->finished) ended->finished();
}

std::string PageText(const char* script) {
  char* text = emscripten_run_script_string(script);
  return text ? std::string(text) : std::string();
}

}  // namespace

bool WebPlatform::Init(const PlatformConfig& config) {
  PlatformConfig page = config;
  // The canvas takes its size from the page; SDL reads it from there (a window of the canvas's
  // CSS size, its pixels that size times the device's pixel ratio).
  double cssWidth = 0;
  double cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
      cssWidth >= 1 && cssHeight >= 1) {
    page.width = static_cast<int>(cssWidth);
    page.height = static_cast<int>(cssHeight);
  }
  page.resizable = true;
  page.highDpi = true;
  if (page.preferenceFolder.empty()) page.preferenceFolder = PageText("Module.preferenceFolder || ''");
  return SdlPlatform::Init(page);
}

void WebPlatform::RunFrames(FrameStep step, std::function<void()> finished) {
  CurrentLoop() = std::make_unique<FrameLoop>(FrameLoop{std::move(step), std::move(finished), emscripten_get_now()});
  // 0 frames per second: the browser's animation frame. Returns at once; the page runs on.
  emscripten_set_main_loop_arg(&RunOneFrame, nullptr, 0, false);
}

void WebPlatform::PreferencesSaved() {
  EM_ASM({
    if (Module.persistPreferences) Module.persistPreferences();
  });
}

}  // namespace engine
#endif
