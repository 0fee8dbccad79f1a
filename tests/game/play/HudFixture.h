#pragma once
// Fixture for the heads-up display, hint and settings tests: a fresh engine and fresh static
// services, a preference file of its own, a wallet that knows "coin", the button-press settings,
// and helpers to build UI objects whose private fields are set the way data files set them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/ui/RectTransform.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/AnimationsConfigsSO.h"
#include "framework/core/CurrencyCatalogSO.h"
#include "framework/core/CurrencySO.h"
#include "framework/core/Wallet.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/analytics/Analytics.h"
#include "game/board/DiagramSystem.h"
#include "game/board/EmojiDragManager.h"
#include "game/flow/GameFlow.h"
#include "game/flow/GameSession.h"
#include "game/flow/HintManager.h"
#include "sdk/ads/PublisherAdsSdk.h"
#include "support/PrefsFolder.h"
#include "support/Statics.h"

namespace hudtest {

// The framework's press settings cannot be made on their own; the game makes a subclass.
class PressSettings : public Solvane::ArtToolkit::AnimationsConfigsSO {};

// A registered field of an object, reached the way the data files reach it.
template <class V>
V& FieldOf(engine::Object& object, const std::string& name) {
  const engine::FieldInfo* field = engine::TypeRegistry::TypeOf(object)->FindField(name);
  if (!field || !field->HasAddress() || field->valueType != typeid(V)) throw std::logic_error("no field " + name);
  return *static_cast<V*>(field->address(static_cast<void*>(&object)));
}

// Every booster report the facade fans out.
class BoosterRecorder : public Solvane::Analytics::IAnalyticsProvider {
 public:
  std::vector<std::string> boosters;
  void LevelStarted() override {}
  void LevelCompleted() override {}
  void LevelFailed(const std::string&) override {}
  void LevelAbandoned() override {}
  void LevelStep() override {}
  void LevelStepSoftFail() override {}
  void LevelStepReviveUsed() override {}
  void BoosterUsed(const std::string& boostId) override { boosters.push_back(boostId); }
};

class HudTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Reset();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    coin_ = engine::MakeObject<Solvane::CurrencySO>();
    engine::JsonUtility::FromJsonOverwrite(R"({"_uniqueID": "coin", "_startingAmount": 0})", *coin_);
    catalog_ = engine::MakeObject<Solvane::CurrencyCatalogSO>();
    catalog_->currencies = {coin_.get()};
    Solvane::Wallet::Initialize(catalog_.get());
    press_ = engine::MakeObject<PressSettings>();
    Solvane::ArtToolkit::Animations::Initialize(press_.get());
    recorder_ = std::make_shared<BoosterRecorder>();
    Solvane::Analytics::Analytics::RegisterProvider(recorder_);
  }
  void TearDown() override { Reset(); }

  static void Reset() { testsupport::ResetStatics(); }

  static void Coins(int amount) {
    Solvane::Wallet::ResetBalance("coin");
    Solvane::Wallet::Add("coin", amount);
  }
  static int Balance() { return Solvane::Wallet::GetBalance("coin"); }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::Step(kFrame);
  }
  // Enough frames for any press animation (0.2 s by default) and its completion callback.
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame) + 2); }
  static void AfterPress() { StepSeconds(0.25f); }

  static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    if (parent) rect->SetParent(parent, false);
    return rect;
  }
  // Added to an inactive object, so its fields are set before it wakes; activate to wake it.
  template <class T>
  static T* AddDormant(const std::string& name, engine::Transform* parent = nullptr) {
    engine::RectTransform* rect = MakeRect(name, parent);
    rect->gameObject()->SetActive(false);
    return rect->gameObject()->AddComponent<T>();
  }

  std::shared_ptr<Solvane::CurrencySO> coin_;
  std::shared_ptr<Solvane::CurrencyCatalogSO> catalog_;
  std::shared_ptr<PressSettings> press_;
  std::shared_ptr<BoosterRecorder> recorder_;

 private:
  testsupport::PrefsFolder prefs_{"hud-prefs"};
};

}  // namespace hudtest
