/*
 * Gives each board test its own engine start and lets it drive the game frame by frame. SetUp
 * clears static state, starts the engine, hooks into the input phase and then creates the camera
 * and the services, while TearDown removes the hook and clears the state again. A pointer helper
 * stores one event in `pending_` and steps the engine, and the hook plays that event at the start
 * of the frame. Every press, move or release therefore costs one frame, and its effects can be
 * checked when the call returns.
 */
#pragma once
// A fresh engine on the game's own assets, a portrait 540x960 screen with the gameplay camera
// (orthographic size 5), the board's timing asset installed, recorders for effects and haptics,
// and a pointer that tests move in world units through that camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/EngineRuntime.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/Particles.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/GameStateConfigSO.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "framework/sounds/SoundCatalogSO.h"
#include "framework/sounds/SoundSO.h"
#include "framework/haptics/RecordingHaptics.h"
#include "game/board/AnimationsConfigOverrideSO.h"
#include "game/board/Diagram.h"
#include "game/board/DiagramSystem.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiDragManager.h"
#include "game/board/EmojiFactory.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"
#include "support/Statics.h"

namespace boardtest {

using engine::Vector3;
using Solvane::GameLoop::GameState;
using Solvane::HapticsCore::HapticPresetType;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The first shipped board: milk, honey and egg for the cow, the bee and the chicken.
constexpr const char* kFarmBoard = "levels/boards/farm_3.template.json";
constexpr const char* kTray = "board/templates/tray.template.json";
constexpr const char* kTimings = "board/AnimationsConfigOverride.asset.json";
// StartSound registers a clip for each of these ids, and the tests count them through SfxCount.
inline const std::vector<std::string> kBoardSounds = {"sfx_emoji_pickup", "sfx_emoji_placed", "sfx_emoji_wrong",
                                                      "sfx_clap", "sfx_sublevel_victory"};

using haptictest::RecordingHaptics;

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing before the start as well as in TearDown keeps state left by other code in the
    // process out of the test.
    ResetAll();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Input::SetScreenHeight(kHeight);
    // BeginFrame comes first, so the event belongs to the frame that has just begun. The exchange
    // empties `pending_` before the event is played, so it is played once and later frames get
    // none.
    inputHook_ = engine::Engine::AddPhaseHook(engine::FramePhase::Input, [this] {
      engine::Input::BeginFrame();
      if (pending_) std::exchange(pending_, nullptr)();
    });
    MakeCamera();
    StartServices();
  }
  void TearDown() override {
    // The hook captures this fixture and must be gone before the fixture is destroyed.
    engine::Engine::RemovePhaseHook(inputHook_);
    ResetAll();
  }

  static void ResetAll() { testsupport::ResetStatics(); }

  void MakeCamera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    // The tag marks the gameplay camera; the pointer helpers use the `camera` member instead.
    go->setTag("MainCamera");
    go->transform()->setPosition({0, 0, -10});
    camera = go->AddComponent<engine::Camera>();
    camera->setOrthographicSize(5.0f);
    camera->setBackgroundColor(engine::Color::FromRGBA32(0xF5, 0xEE, 0xDC));
  }

  // Playing state, the timing asset, effects that report their ids, haptics on a recorder.
  void StartServices() {
    // The manager is handed a raw pointer, so the member keeps the config alive. The initial state
    // is set before Initialize, so tests begin in Playing without a transition.
    config_ = engine::MakeObject<Solvane::GameLoop::GameStateConfigSO>();
    config_->InitialState = GameState::Playing;
    Solvane::GameLoop::GameManager::Initialize(config_.get());
    Solvane::ArtToolkit::Animations::Initialize(engine::Assets::Load<AnimationsConfigOverrideSO>(kTimings).get());
    StartSound();
    // The test and the haptics service share one recorder, which lets tests count effects by
    // preset.
    haptics = std::make_shared<RecordingHaptics>();
    Solvane::HapticsCore::Haptics::Initialize(haptics);
    Solvane::HapticsCore::Haptics::DisableLimiter();
    // With dragging off a press picks nothing up, so it is turned on for the tests.
    EmojiDragManager::EnableDrag(true);
  }

  void StartSound() {
    catalog_ = engine::MakeObject<Solvane::Sounds::SoundCatalogSO>();
    // At 44100 samples a second, 441 mono samples are 10 ms of silence.
    const std::vector<float> silence(441, 0.0f);
    for (const auto& id : kBoardSounds) {
      auto sound = engine::MakeObject<Solvane::Sounds::SoundSO>();
      sound->setName(id);
      sound->_id = id;
      sound->clips.push_back({engine::AudioClip::FromSamples(id, silence, 1, 44100)});
      // The catalog is given raw pointers, and `sounds_` holds the owning references for the
      // length of the test.
      catalog_->sfxs.emplace_back(sound.get());
      sounds_.push_back(sound);
    }
    systems_ = engine::GameObject::Create("Systems");
    // Keeps the object that carries the sound system alive across scene loads.
    engine::DontDestroyOnLoad(systems_);
    Solvane::Sounds::Sound::Initialize(catalog_.get(), systems_->transform(), 10, 5);
    // Each effect played adds its id to `sfx`, which is not cleared during a test, so counts add
    // up from SetUp on.
    Solvane::Sounds::Sound::OnSFXPlayed.Add(engine::EventKey::Of(this, &BoardTest::StartSound),
                                            [this](std::string id) { sfx.push_back(std::move(id)); });
  }
  size_t SfxCount(const std::string& id) const {
    // Played effects report their ids in upper case, so "sfx_clap" is looked up as "SFX_CLAP". An
    // id that has not been played gives 0.
    std::string key = id;
    std::transform(key.begin(), key.end(), key.begin(), ::toupper);
    return std::count(sfx.begin(), sfx.end(), key);
  }

  // The gameplay scene's tray, then the board, as a level load puts them.
  Diagram* LoadFarmBoard() {
    LoadTray();
    return LoadBoard(kFarmBoard);
  }
  void LoadTray() { engine::Instantiate(engine::Assets::LoadTemplate(kTray).get()); }
  Diagram* LoadBoard(const std::string& path) {
    engine::GameObject* board = engine::Instantiate(engine::Assets::LoadTemplate(path).get());
    boardObject = board;
    // Null if the template's root has no Diagram. `boardObject` keeps the root of the board loaded
    // last, for tests that destroy it.
    return board->GetComponent<Diagram>();
  }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Engine::Step();
  }
  // Time is turned into 60 frames a second and rounded to the nearest frame: 0.55 s is 33 frames.
  // The added 0.5 keeps a product just below a whole number from losing a frame.
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Pointer events in world units, each played at the start of the next frame.
  engine::Vector2 ToWindow(const Vector3& world) const {
    // Screen points count y from the bottom and pointer events from the top, so y is flipped: 0
    // becomes 960 and 960 becomes 0.
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(kHeight) - s.y};
  }
  void Press(const Vector3& world) { Point(engine::PointerAction::Press, ToWindow(world)); }
  void Move(const Vector3& world) { Point(engine::PointerAction::Move, ToWindow(world)); }
  void Release(const Vector3& world) { Point(engine::PointerAction::Release, ToWindow(world)); }
  // Another finger down or up, where the pointer is.
  void Touches(int count) {
    // Reuses the last position, so only the number of touches changes. The new count stays in
    // `pointer_` and goes out with later pointer events too.
    pointer_.action = engine::PointerAction::Move;
    pointer_.touches = count;
    Feed([e = pointer_] { engine::Input::OnPointerEvent(e); });
  }
  void Point(engine::PointerAction action, engine::Vector2 at) {
    pointer_ = {action, at.x, at.y, pointer_.touches};
    // The event is captured by value, so later changes to `pointer_` cannot alter it.
    Feed([e = pointer_] { engine::Input::OnPointerEvent(e); });
  }
  void Feed(std::function<void()> action) {
    // There is room for one event only. The step right after it plays the event before another can
    // be stored.
    pending_ = std::move(action);
    engine::Engine::Step();
  }

  // Picks the piece up where it is, holds the pointer over `to` until the piece has caught up,
  // and lets go there.
  void DragTo(const Emoji* piece, const Vector3& to) {
    // The whole drag takes 43 frames, about 0.72 s, and running timers advance by that much. The
    // press aims at the piece's present position, so a piece in flight may have moved on.
    Press(piece->transform()->position());
    Move(to);
    Frames(40);
    Release(to);
  }

  Emoji* Piece(const std::string& name) const {
    // Returns the first match in tray order, passing over null entries and pieces without data, or
    // null if no name fits.
    for (const auto& piece : EmojiFactory::GetAll())
      if (piece != nullptr && piece->Data() && piece->Data()->Name() == name) return piece.get();
    return nullptr;
  }
  // An index past the last slot throws, since at() checks the range.
  EmojiSlot* Slot(Diagram* board, size_t index) const { return board->Slots().at(index).get(); }
  static Vector3 SlotPosition(EmojiSlot* slot) { return slot->GetAnchor()->position(); }
  static GameState State() { return Solvane::GameLoop::GameManager::CurrentState(); }

  engine::Camera* camera = nullptr;
  engine::GameObject* boardObject = nullptr;
  std::shared_ptr<RecordingHaptics> haptics;
  std::vector<std::string> sfx;

 private:
  int inputHook_ = 0;
  std::function<void()> pending_;
  engine::PointerEvent pointer_;  // the last one fed
  std::shared_ptr<Solvane::GameLoop::GameStateConfigSO> config_;
  std::shared_ptr<Solvane::Sounds::SoundCatalogSO> catalog_;
  std::vector<std::shared_ptr<Solvane::Sounds::SoundSO>> sounds_;
  engine::GameObject* systems_ = nullptr;
};

}  // namespace boardtest
