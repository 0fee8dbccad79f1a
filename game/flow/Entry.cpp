/*
 * Prepares the application, then leaves for the gameplay scene. The analytics providers are
 * registered in Awake and the number sources set at the top of Start, so both are in place before
 * the scene load is requested.
 */
#include "game/flow/Entry.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Registration.h"
#include "framework/gameloop/LevelManager.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/GeneralAnalyticsIntegration.h"
#include "game/analytics/MarroAnalyticsIntegration.h"
#include "game/flow/GameFlow.h"

using Solvane::Analytics::Analytics;
using Solvane::GameLoop::LevelManager;

void Entry::Awake() {
  engine::Application::setNeverSleep(true);
  engine::Application::setVSyncCount(0);
  engine::Application::setTargetFrameRate(TargetFrameRate);
  // Registration order is the order in which every event reaches the two services.
  Analytics::RegisterProvider(std::make_shared<GeneralAnalyticsIntegration>());
  Analytics::RegisterProvider(std::make_shared<Solvane::Analytics::MarroAnalyticsIntegration>());
}

void Entry::Start() {
  // Passed as functions rather than values, so the level and step are looked up when asked for,
  // not fixed at startup.
  Analytics::SetLevelIdProvider([] { return LevelManager::LevelVisual(); });
  Analytics::SetStepCountProvider([] { return LevelManager::SubLevelVisual(); });
  engine::SceneManager::LoadScene(GameFlow::GameplayScene);
}

ENGINE_REGISTER_TYPE(Entry, engine::Behaviour)
