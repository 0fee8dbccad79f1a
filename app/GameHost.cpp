#include "GameHost.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/data/DataLayer.h"
#include "engine/runtime/EngineRuntime.h"
#include "framework/core/Bootstrapper.h"
#include "framework/gameloop/GameLoopTypes.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "sdk/analytics/EventLog.h"

using namespace engine;

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {}

GameHost::~GameHost() { Stop(); }

int GameHost::Run() {
  if (!Start()) {
    Stop();
    return 1;
  }
  Loop();
  Stop();
  return 0;
}

bool GameHost::Start() {
  PlatformConfig config;
  config.preferenceFolder = options_.dataDir;
  if (options_.headless) {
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
  } else {
    platform_ = std::make_unique<SdlPlatform>();
  }
  // A game whose data does not load says so once and stops.
  EngineRuntime::Initialize();
  Solvane::GameLoop::GameLoopTypes::Register();
  if (!DataLayer::LoadAllOrReport()) return false;
  Solvane::Bootstrapper::Register();
  if (!platform_->Init(config)) return false;
  // A headless run stays silent; a window run plays on the default output, or says once that
  // there is none and goes on silent.
  if (!options_.headless) AudioDevice::Open();
  if (options_.seed) Random::InitState(static_cast<int>(*options_.seed));
  Screen::SetSize(platform_->ScreenWidth(), platform_->ScreenHeight());
  PlayerPrefs::Open(platform_->PreferenceFolder() / "prefs.json");
  // What the two analytics stand-ins receive, one JSON line an event.
  Sdk::EventLog::Open(platform_->PreferenceFolder() / "sdk_events.jsonl");

  inputHook_ = Engine::AddPhaseHook(FramePhase::Input, [this] {
    platform_->PollEvents();
    Screen::SetSize(platform_->ScreenWidth(), platform_->ScreenHeight());
    if (platform_->QuitRequested()) Application::Quit();
  });
  renderHook_ = Engine::AddPhaseHook(FramePhase::Render, [this] { Render(); });
  Engine::Boot();
  return true;
}

void GameHost::Loop() {
  while (!Application::QuitRequested()) {
    ++frame_;
    Engine::Step(platform_->NextDeltaTime());
    if (options_.frames > 0 && frame_ >= options_.frames) break;
  }
}

void GameHost::Render() {
  Renderer2D& renderer = platform_->Renderer();
  WorldRenderer::Draw(renderer);
  bool last = options_.frames > 0 && frame_ >= options_.frames;
  MaybeScreenshot(frame_, last);
  renderer.Present();
}

void GameHost::MaybeScreenshot(int frame, bool last) {
  if (options_.screenshot.empty()) return;
  const auto& chosen = options_.screenshotFrames;
  bool wanted = chosen.empty() ? last : std::binary_search(chosen.begin(), chosen.end(), frame);
  if (!wanted) return;
  auto path = chosen.empty() ? options_.screenshot : options_.ScreenshotPathForFrame(frame);
  if (!platform_->Renderer().ReadPixels().SavePng(path)) Log::Error("Screenshot could not be written to " + path.string());
}

void GameHost::Stop() {
  if (!platform_) return;
  Engine::Shutdown();
  Engine::RemovePhaseHook(inputHook_);
  Engine::RemovePhaseHook(renderHook_);
  PlayerPrefs::Close();
  Sdk::EventLog::Close();
  AudioDevice::Close();
  // Textures belong to the renderer that goes away with the platform.
  Sprite::ClearCache();
  platform_->Shutdown();
  platform_.reset();
}
