#include "GameHost.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/DataLayer.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Renderer2D.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/TextRasterizer.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>

#include "engine/platform/WebPlatform.h"
#endif
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/EngineRuntime.h"
#include "framework/core/Bootstrapper.h"
#include "sdk/analytics/EventLog.h"

using namespace engine;

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {}

GameHost::~GameHost() { Stop(); }

int GameHost::Run() {
  if (!Start()) {
    Stop();
    return 1;
  }
  Engine::Run([this] { return !LastFrame(); }, [this] { Stop(); });
  return exitCode_;
}

bool GameHost::Start() {
  auto assets = AssetsFolder::Find(options_.assetsDir);
  if (assets.folder.empty()) {
    std::fprintf(stderr, "%s\n", assets.error.c_str());
    return false;
  }
  if (!MakePlatform()) return false;
  // Fonts shipped beside the assets (the browser build's, cut down to what the assets use) take
  // the place of the system's.
  std::error_code noFonts;
  if (const auto fonts = assets.folder.parent_path() / "fonts"; std::filesystem::is_directory(fonts, noFonts)) {
    FontPaths::SetDefaultFolder(fonts);
  }
  // A game whose data does not load says so once and stops, before any window opens.
  EngineRuntime::Initialize(assets.folder);
  if (!DataLayer::LoadAllOrReport()) return false;
  Solvane::Bootstrapper::Register();
  PlatformConfig config;
  config.preferenceFolder = options_.dataDir;
  if (!platform_->Init(config)) {
    if (!options_.headless) {
      std::fprintf(stderr, "The game window could not be opened (see above); --headless runs the game without one.\n");
    }
    return false;
  }
  // A headless run stays silent; a window run plays on the default output, or says once that
  // there is none and goes on silent.
  if (!options_.headless) AudioDevice::Open();
  if (options_.seed) Random::InitState(static_cast<int>(*options_.seed));
  Engine::SetPlatform(platform_.get());
  PlayerPrefs::SetAfterSaveHook([this] { platform_->PreferencesSaved(); });
  PlayerPrefs::Open(platform_->PreferenceFolder() / "prefs.json");
#if defined(__EMSCRIPTEN__)
  // A page is not quit but hidden, and may then be closed without another frame: what is not
  // saved yet is saved now, and so copied to the page's storage.
  emscripten_set_visibilitychange_callback(nullptr, false,
                                           [](int, const EmscriptenVisibilityChangeEvent* event, void*) -> EM_BOOL {
                                             if (event->hidden) PlayerPrefs::Save();
                                             return EM_FALSE;
                                           });
#endif
  // What the two analytics stand-ins receive, one JSON line an event.
  Sdk::EventLog::Open(platform_->PreferenceFolder() / "sdk_events.jsonl");
  renderHook_ = Engine::AddPhaseHook(FramePhase::Render, [this] { Render(); });
  Engine::Boot();
  return true;
}

bool GameHost::MakePlatform() {
  if (!options_.headless) {
#if defined(__EMSCRIPTEN__)
    platform_ = std::make_unique<WebPlatform>();
#else
    platform_ = std::make_unique<SdlPlatform>();
#endif
    return true;
  }
  auto headless = std::make_unique<HeadlessPlatform>();
  if (!options_.inputScript.empty()) {
    auto script = InputScript::Load(options_.inputScript);
    if (!script.script) {
      std::fprintf(stderr, "%s\n", script.error.c_str());
      return false;
    }
    headless->SetInputScript(std::move(*script.script));
  }
  platform_ = std::move(headless);
  return true;
}

// Frames count from 1, as the engine's frame count does during the first frame.
bool GameHost::LastFrame() const { return options_.frames > 0 && Time::frameCount() >= options_.frames; }

void GameHost::Render() {
  Renderer2D& renderer = platform_->Renderer();
  WorldRenderer::Draw(renderer);
  MaybeScreenshot(Time::frameCount(), LastFrame());
  renderer.Present();
}

void GameHost::MaybeScreenshot(int frame, bool last) {
  if (options_.screenshot.empty()) return;
  const auto& chosen = options_.screenshotFrames;
  bool wanted = chosen.empty() ? last : std::binary_search(chosen.begin(), chosen.end(), frame);
  if (!wanted) return;
  auto path = chosen.empty() ? options_.screenshot : options_.ScreenshotPathForFrame(frame);
  if (platform_->Renderer().ReadPixels().SavePng(path)) return;
  Log::Error("Screenshot could not be written to " + path.string());
  exitCode_ = 1;
}

// Runs inside the platform's RunFrames, so the platform object itself lives on until the host goes.
void GameHost::Stop() {
  if (!platform_ || stopped_) return;
  stopped_ = true;
  Engine::Shutdown();
  Engine::RemovePhaseHook(renderHook_);
  PlayerPrefs::Close();
  PlayerPrefs::SetAfterSaveHook(nullptr);
  Sdk::EventLog::Close();
  AudioDevice::Close();
  // Textures belong to the renderer that goes away with the platform.
  Sprite::ClearCache();
  platform_->Shutdown();
}
