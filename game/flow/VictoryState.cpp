#include "game/flow/VictoryState.h"

#include "engine/data/Registration.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Routines.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/sounds/Sound.h"
#include "game/board/Diagram.h"
#include "game/board/EmojiSO.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameFlow.h"
#include "game/flow/GameSession.h"
#include "game/ui/UIManager.h"

using Solvane::Analytics::Analytics;
using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::LevelManager;
using Solvane::Sounds::Sound;

namespace {

// Shown when the board comes in: every object up to the template's root is active.
bool ShownAtStart(const engine::GameObject* object) {
  for (; object; object = object->ParentObject())
    if (!object->activeSelf()) return false;
  return true;
}

// What the first frames of the level at `levelIndex` show (its first step for a composite):
// the board's pictures and its tray's pieces.
std::vector<engine::Ref<engine::Sprite>> FirstBoardPictures(int levelIndex) {
  engine::Ref<Solvane::GameLoop::LevelDataBaseSO> level = LevelManager::LevelDataAt(levelIndex);
  if (auto composite = level.As<Solvane::GameLoop::CompositeLevelDataSO>())
    level = composite->subLevels.empty() ? nullptr : composite->subLevels.front();
  std::vector<engine::Ref<engine::Sprite>> pictures;
  const engine::GameObject* board = level != nullptr ? level->levelPrefab.get() : nullptr;
  if (!board) return pictures;
  for (engine::SpriteRenderer* renderer : board->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (renderer->enabled() && ShownAtStart(renderer->gameObject()) && renderer->sprite() != nullptr)
      pictures.push_back(renderer->sprite());
  if (const Diagram* diagram = board->GetComponentInChildren<Diagram>(true))
    for (const auto& emoji : diagram->AvailableEmojis())
      if (emoji != nullptr && emoji->Icon() != nullptr) pictures.push_back(emoji->Icon());
  return pictures;
}

}  // namespace

void VictoryState::OnEnable() {
  LevelManager::OnLevelCompleted.Add(this, &VictoryState::OnLevelCompleted);
  LevelManager::OnSubLevelCompleted.Add(this, &VictoryState::OnSubLevelCompleted);
}

void VictoryState::OnDisable() {
  LevelManager::OnLevelCompleted.Remove(this, &VictoryState::OnLevelCompleted);
  LevelManager::OnSubLevelCompleted.Remove(this, &VictoryState::OnSubLevelCompleted);
}

// The machine's state, not the argument: after a nested change to Loading the rest of the
// Victory enter phase must do nothing.
void VictoryState::OnEnterState(GameState) {
  if (GameManager::CurrentState() != GameState::Victory) return;
  GameSession::SetRevive(false);
  GameSession::Reset();
  LevelManager::AutoComplete();
}

void VictoryState::OnSubLevelCompleted() {
  Analytics::LevelStep();
  if (LevelManager::HasNextSubLevel()) GameFlow::Instance()->LoadLevel();
}

void VictoryState::OnLevelCompleted() {
  Analytics::LevelCompleted();
  Sound::SoftFocusMusic(0.3f, 0.5f);
  Sound::PlaySFX("sfx_clap");
  Sound::PlaySFX("sfx_victory");
  UIManager::Instance()->ShowWinScreen();
  if (gameObject()->activeInHierarchy()) engine::Routines::Start(this, DecodeNextBoardPictures());
}

// The win screen waits for the player's tap, its frames far from full: the next board's pictures
// are decoded there, one a frame, rather than all in the frame that shows the board. Those it
// would decode anyway; the load that the tap starts ends the routine with this scene.
engine::Routine VictoryState::DecodeNextBoardPictures() {
  co_yield nullptr;  // not in the frame that won the board
  for (engine::Ref<engine::Sprite>& picture : FirstBoardPictures(LevelManager::LevelIndex()))
    while (picture != nullptr && picture->DecodeIfDue()) co_yield nullptr;
}

ENGINE_REGISTER_TYPE(VictoryState, engine::Behaviour, IMPLEMENTS(Solvane::GameLoop::IGameStateBehaviour))
