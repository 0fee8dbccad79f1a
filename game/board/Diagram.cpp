/*
 * Runs one board from wake to win. Awake gathers the slots and subscribes to them, Start fills the
 * tray, and a placement that completes the board starts a delayed check. The check either sends
 * wrong pieces home or marks the board solved and starts the sequence that leads to Victory. Two
 * flags gate this loop: _isChecking covers one check with its ejections, and _isSolved stays set
 * once the board is won. The flows outlive their callers, so after a wait they test that what they
 * use still exists.
 */
#include "game/board/Diagram.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Tweens.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/arttoolkit/Particles.h"
#include "framework/gameloop/CompositeLevelDataSO.h"
#include "framework/gameloop/GameManager.h"
#include "framework/gameloop/LevelManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/board/DiagramSystem.h"
#include "game/board/Emoji.h"
#include "game/board/EmojiFactory.h"
#include "game/board/EmojiSO.h"
#include "game/board/EmojiSlot.h"

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::LevelManager;
using Solvane::Sounds::Sound;

void Diagram::Awake() {
  auto* configs = Solvane::ArtToolkit::Animations::Configs();
  // The cast gives null when the configs are of another type. The board then shows and hides
  // without a scale tween, and the solved sequence goes on without that wait. This has to be set
  // before ShowDiagram runs below.
  _animationConfigs = dynamic_cast<AnimationsConfigOverrideSO*>(configs);
  DiagramSystem::SetDiagram(this);
  _slots.clear();
  for (EmojiSlot* slot : GetComponentsInChildren<EmojiSlot>()) _slots.emplace_back(slot);
  for (const auto& slot : _slots) slot->OnChanged.Add(this, &Diagram::OnSlotChanged);
  HideHint();
  ShowDiagram();
}

void Diagram::Start() { SpawnEmojis(); }

void Diagram::OnDestroy() {
  for (const auto& slot : _slots)
    if (EmojiSlot* s = slot.Peek()) s->OnChanged.Remove(this, &Diagram::OnSlotChanged);
}

void Diagram::OnSlotChanged(SlotStatus status) {
  // A solved board is won: pieces moved during its sequence are judged no more, or a wrong
  // refill could cost the last life while the win is under way.
  if (status != SlotStatus::Place || _isChecking || _isSolved) return;
  // There are two ways to be complete: spare pieces may stay in the tray once the slots are full,
  // and spare slots may stay empty once the pieces are all placed.
  if (AllSlotsFilled() || AllEmojisPlaced()) CheckSlotsAfterDelay().Forget();
}

bool Diagram::AllSlotsFilled() const {
  return std::all_of(_slots.begin(), _slots.end(),
                     [](const engine::Ref<EmojiSlot>& slot) { return slot != nullptr && !slot->IsEmpty(); });
}

bool Diagram::AllEmojisPlaced() const {
  const auto& pieces = EmojiFactory::GetAll();
  return std::all_of(pieces.begin(), pieces.end(),
                     [](const engine::Ref<Emoji>& piece) { return piece != nullptr && piece->IsPlaced(); });
}

engine::Task<> Diagram::CheckSlotsAfterDelay() {
  // Set before the first wait, so that placements during the check delay (0.5 s by default) and
  // the 0.2 s eject delay start no second check.
  _isChecking = true;
  co_await engine::Tasks::Delay(_checkDelay);
  if (IsDestroyed()) co_return;
  Judgement judgement = CheckCorrectness();
  co_await engine::Tasks::Delay(EjectDelay);
  if (IsDestroyed()) co_return;
  for (const auto& piece : judgement.wrong) {
    if (piece == nullptr) continue;
    // The piece may have been dropped in a slot again during the eject delay. This frees whichever
    // slot it holds now, and StartReturn sends a piece without a slot to the tray.
    piece->ReleaseSlot();
    piece->StartReturn();
  }
  // A solved board drops this flag too; _isSolved then keeps OnSlotChanged from starting another
  // check.
  _isChecking = false;
}

Diagram::Judgement Diagram::CheckCorrectness() {
  Judgement judgement;
  for (const auto& slot : _slots) {
    if (slot == nullptr || slot->IsEmpty()) continue;
    // Read before Remove below takes the piece out of the slot.
    Emoji* occupant = slot->CurrentEmoji();
    if (slot->AcceptsEmoji(occupant)) {
      judgement.right.emplace_back(occupant);
      continue;
    }
    slot->ShowIncorrectFeedback(IncorrectFeedbackDuration);
    // The slot lets go at once, while the piece starts its way back only after the eject delay in
    // CheckSlotsAfterDelay.
    slot->Remove();
    judgement.wrong.emplace_back(occupant);
  }
  if (judgement.wrong.empty()) {
    _isSolved = true;
    OnAllCorrect().Forget();
  } else {
    Sound::PlaySFX("sfx_emoji_wrong");
    Solvane::HapticsCore::Haptics::Play(Solvane::HapticsCore::HapticPresetType::Failure);
    OnIncorrect.Invoke();
  }
  return judgement;
}

bool Diagram::IsCorrectEmoji(EmojiSlot* slot, Emoji* emoji) const { return slot->AcceptsEmoji(emoji); }

void Diagram::SpawnEmojis() {
  // Returns before the clear, so with an empty list the pieces the factory already holds stay.
  if (_availableEmojis.empty()) return;
  EmojiFactory::Clear();
  constexpr int columns = 5;
  constexpr float spacing = 0.75f;
  const int count = static_cast<int>(_availableEmojis.size());
  // Rounds up: 5 pieces take 1 row, 6 take 2 and 11 take 3. The double tray sprite serves two rows
  // or more.
  const int rows = (count + columns - 1) / columns;
  if (auto* single = EmojiFactory::SingleSpriteRenderer()) single->gameObject()->SetActive(rows <= 1);
  if (auto* twoRows = EmojiFactory::DoubleSpriteRenderer()) twoRows->gameObject()->SetActive(rows >= 2);
  engine::Transform* tray = EmojiFactory::Parent();
  const engine::Vector3 origin = tray ? tray->position() : transform()->position();
  for (int i = 0; i < count; ++i) {
    // Column 2 sits on the origin, with columns 0 and 4 at 1.5 to either side. Index 7 falls in
    // column 2 of the second row, level with the origin in x and 0.75 below it. A short last row
    // fills from the left.
    const engine::Vector3 position{origin.x - 2 * spacing + spacing * static_cast<float>(i % columns),
                                   origin.y - spacing * static_cast<float>(i / columns), origin.z};
    EmojiFactory::Spawn(_availableEmojis[i].get(), position, i, _animationConfigs.get());
  }
}

void Diagram::ShowDiagram() {
  if (_root == nullptr || _animationConfigs == nullptr) return;
  auto tween = engine::Tweens::LocalScale(_root.get(), 1.0f, _animationConfigs->DiagramShowDuration());
  // Without a start value the tween would run from the root's current scale, and a root already at
  // 1 would show no growth.
  tween.From(0.0f);
  AnimationsConfigOverrideSO::EaseBy(tween, _animationConfigs->DiagramShowCurve());
}

engine::Task<> Diagram::HideDiagram() {
  if (_root == nullptr || _animationConfigs == nullptr) co_return;
  auto tween = engine::Tweens::LocalScale(_root.get(), 0.0f, _animationConfigs->DiagramHideDuration());
  AnimationsConfigOverrideSO::EaseBy(tween, _animationConfigs->DiagramHideCurve());
  // A root destroyed mid-tween kills it; the sequence must not hang on it.
  co_await tween.AwaitEnd();
}

engine::Task<> Diagram::OnAllCorrect() {
  const auto composite = LevelManager::CurrentLevelData().As<Solvane::GameLoop::CompositeLevelDataSO>();
  // With 3 sub-levels, index 1 gives 1 < 2 and the sub-level burst, while index 2 gives the level
  // burst. The size becomes an int before the subtraction, so an empty list yields -1 and not a
  // huge unsigned number.
  const bool subLevelFollows = composite.Peek() && LevelManager::SubLevelIndex() <
                                                       static_cast<int>(composite.Peek()->subLevels.size()) - 1;
  Solvane::ArtToolkit::Particles::PlayParticle(
      subLevelFollows ? "PARTICLE_EMOJI_EXPLOSION_SUBLEVEL" : "PARTICLE_EMOJI_EXPLOSION_LEVEL", nullptr,
      transform()->position());
  Sound::PlaySFX("sfx_clap");
  Sound::PlaySFX("sfx_sublevel_victory");
  co_await engine::Tasks::Delay(VictoryPause);
  if (IsDestroyed()) co_return;
  co_await HideDiagram();
  // A board gone with a reload must not win the next level.
  if (IsDestroyed()) co_return;
  // The machine refuses Victory from the pause and from a lost board, so a board solved behind
  // the settings, or after its last life went (a hint video that ends then hands the board back),
  // wins once play resumes; a reload from there ends the board instead.
  const auto held = [] {
    const GameState state = GameManager::CurrentState();
    return state == GameState::Paused || state == GameState::Defeat;
  };
  if (held()) {
    co_await engine::Tasks::WaitUntil([held] { return !held(); });
    // Leaving the hold for any state but Playing means that play did not resume, so no win is
    // claimed.
    if (IsDestroyed() || GameManager::CurrentState() != GameState::Playing) co_return;
  }
  GameManager::ChangeState(GameState::Victory);
}

void Diagram::HideHint() {
  if (_txtHint != nullptr) _txtHint->setEnabled(false);
}

void Diagram::ShowHint() {
  if (_txtHint == nullptr) return;
  ShowHintAnimation(HintPrefix + _txtHint->text()).Forget();
}

engine::Task<> Diagram::ShowHintAnimation(std::string newText) {
  if (_txtHint == nullptr) co_return;
  _txtHint->setText(std::move(newText));
  _txtHint->setEnabled(true);
  // Rebuilds the mesh first, so that the count read next belongs to the new text.
  _txtHint->ForceMeshUpdate();
  const int totalChars = _txtHint->characterCount();
  // Whole-number division: 1000 / 30 gives 33 ms a character, so 60 characters take about 2 s.
  const int waitMilliseconds = 1000 / HintCharactersPerSecond;
  for (int visibleCount = 1; visibleCount <= totalChars; ++visibleCount) {
    // The label can be destroyed during the wait below, so it is tested again on each pass.
    if (_txtHint == nullptr) co_return;
    _txtHint->setMaxVisibleCharacters(visibleCount);
    co_await engine::Tasks::DelayMilliseconds(waitMilliseconds);
  }
}

ENGINE_REGISTER_TYPE(Diagram, engine::Behaviour, PRIVATE_FIELD(_availableEmojis), PRIVATE_FIELD(_txtHint),
                     PRIVATE_FIELD(_checkDelay), PRIVATE_FIELD(_root), METHOD(ShowHint), METHOD(HideHint))

ENGINE_STATIC_RESET(Diagram, &Diagram::ResetForTests)
