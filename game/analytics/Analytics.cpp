/*
 * Passes level events to the registered providers and counts level starts in the preference store.
 * Providers and the two number functions sit in one shared state object, built on first use. Each
 * event method wraps its provider call in a lambda and hands it to FanOut, which runs it on the
 * providers in turn before returning. Only a level start also writes to the store.
 */
#include "game/analytics/Analytics.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/StaticState.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Solvane::Analytics {
namespace {

struct State {
  Analytics::NumberProvider levelIdProvider = [] { return std::int64_t{1}; };
  Analytics::NumberProvider stepCountProvider = [] { return std::int64_t{1}; };
  std::vector<std::shared_ptr<IAnalyticsProvider>> providers;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Analytics::RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider) {
  if (!provider) return;
  auto& providers = Current().providers;
  // Shared pointers compare by address, so two separate but identical providers are both kept.
  if (std::find(providers.begin(), providers.end(), provider) != providers.end()) return;
  providers.push_back(std::move(provider));
}

void Analytics::UnregisterProvider(const std::shared_ptr<IAnalyticsProvider>& provider) {
  auto& providers = Current().providers;
  auto it = std::find(providers.begin(), providers.end(), provider);
  if (it != providers.end()) providers.erase(it);
}

const std::vector<std::shared_ptr<IAnalyticsProvider>>& Analytics::Providers() { return Current().providers; }

// An empty function must not be set here, because the next LevelId call would throw
// std::bad_function_call.
void Analytics::SetLevelIdProvider(NumberProvider provider) { Current().levelIdProvider = std::move(provider); }

void Analytics::SetStepCountProvider(NumberProvider provider) { Current().stepCountProvider = std::move(provider); }

std::int64_t Analytics::LevelId() { return Current().levelIdProvider(); }

std::int64_t Analytics::StepCount() { return Current().stepCountProvider(); }

// Level 7 gives "mission_7_attempt". Changing this format would orphan the counts already stored.
std::string Analytics::AttemptKey(std::int64_t levelId) { return fmt::format("mission_{}_attempt", levelId); }

int Analytics::GetLevelAttempt(std::int64_t levelId) { return engine::PlayerPrefs::GetInt(AttemptKey(levelId), 0); }

void Analytics::SaveLevelAttempt(int attempt) {
  // Asks for the level number again, so the level function must return the same value throughout
  // LevelStarted or the count lands under another level.
  engine::PlayerPrefs::SetInt(AttemptKey(LevelId()), attempt);
  engine::PlayerPrefs::Save();
}

// The walk goes over a copy, so a provider that registers or removes one mid-event cannot
// invalidate it; a provider's error still ends the walk and reaches the caller.
void Analytics::FanOut(const std::function<void(IAnalyticsProvider&)>& call) {
  // The copied shared pointers also keep a provider removed mid-event alive until the walk ends.
  // It still gets this event, while one added meanwhile first hears the next.
  const auto providers = Current().providers;
  for (const auto& provider : providers) call(*provider);
}

void Analytics::LevelStarted() {
  // The third start of a level reads 2 and stores 3, so a provider asking for the attempt during
  // this event gets 3.
  SaveLevelAttempt(GetLevelAttempt(LevelId()) + 1);
  FanOut([](IAnalyticsProvider& p) { p.LevelStarted(); });
}

void Analytics::LevelCompleted() {
  FanOut([](IAnalyticsProvider& p) { p.LevelCompleted(); });
}

void Analytics::LevelFailed(const std::string& failReason) {
  // Capturing by reference is enough because FanOut finishes before failReason goes out of scope.
  FanOut([&](IAnalyticsProvider& p) { p.LevelFailed(failReason); });
}

void Analytics::LevelAbandoned() {
  FanOut([](IAnalyticsProvider& p) { p.LevelAbandoned(); });
}

void Analytics::LevelStep() {
  FanOut([](IAnalyticsProvider& p) { p.LevelStep(); });
}

void Analytics::LevelStepSoftFail() {
  FanOut([](IAnalyticsProvider& p) { p.LevelStepSoftFail(); });
}

void Analytics::LevelStepReviveUsed() {
  FanOut([](IAnalyticsProvider& p) { p.LevelStepReviveUsed(); });
}

void Analytics::BoosterUsed(const std::string& boostId) {
  FanOut([&](IAnalyticsProvider& p) { p.BoosterUsed(boostId); });
}

// Drops the providers and restores both number functions to 1; attempt counts in the preference
// store stay.
void Analytics::ResetForTests() { Current() = State(); }

ENGINE_STATIC_RESET(Analytics, &Analytics::ResetForTests)

}  // namespace Solvane::Analytics
