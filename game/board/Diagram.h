#pragma once
// The board of one level or sub-level: its slots, the tray content, the correctness check
// once the board is full, the solved sequence that ends in Victory, and the typed-out hint.
// Its flows are never cancelled; once a reload has destroyed the board they end quietly.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Registration.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TextLabel.h"
#include "game/board/AnimationsConfigOverrideSO.h"
#include "game/board/SlotStatus.h"

class Emoji;
class EmojiSlot;
class EmojiSO;

class Diagram : public engine::Behaviour {
 public:
  // What one correctness check found among the filled slots.
  struct Judgement {
    std::vector<engine::Ref<Emoji>> wrong;
    std::vector<engine::Ref<Emoji>> right;
  };

  static constexpr float IncorrectFeedbackDuration = 0.5f;
  static constexpr float EjectDelay = 0.2f;
  static constexpr float VictoryPause = 0.8f;
  static constexpr int HintCharactersPerSecond = 30;
  static constexpr const char* HintPrefix = "<sprite index=0> ";

  // Raised once per check that found at least one wrong piece.
  static inline engine::Event<> OnIncorrect;

  const std::vector<engine::Ref<EmojiSO>>& AvailableEmojis() const { return _availableEmojis; }
  const std::vector<engine::Ref<EmojiSlot>>& Slots() const { return _slots; }
  bool IsChecking() const { return _isChecking; }
  // Judged all correct: its solved sequence is under way or done.
  bool IsSolved() const { return _isSolved; }

  void ShowHint();
  void HideHint();

  // For boards made in code: the tray content, read when the board starts.
  void SetAvailableEmojis(std::vector<engine::Ref<EmojiSO>> emojis) { _availableEmojis = std::move(emojis); }

  static void ResetForTests() { OnIncorrect.Clear(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual engine::Task<> OnAllCorrect();

 private:
  ENGINE_DATA_FRIEND(Diagram)
  void OnSlotChanged(SlotStatus status);
  bool AllSlotsFilled() const;
  bool AllEmojisPlaced() const;
  engine::Task<> CheckSlotsAfterDelay();
  Judgement CheckCorrectness();
  bool IsCorrectEmoji(EmojiSlot* slot, Emoji* emoji) const;
  void SpawnEmojis();
  void ShowDiagram();
  engine::Task<> HideDiagram();
  engine::Task<> ShowHintAnimation(std::string newText);

  std::vector<engine::Ref<EmojiSO>> _availableEmojis;
  engine::Ref<engine::TextLabel> _txtHint;
  float _checkDelay = 0.5f;
  engine::Ref<engine::Transform> _root;
  std::vector<engine::Ref<EmojiSlot>> _slots;
  bool _isChecking = false;
  bool _isSolved = false;
  engine::Ref<AnimationsConfigOverrideSO> _animationConfigs;
};
