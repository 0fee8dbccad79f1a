#pragma once
// The revive offer: a countdown of a few seconds, a revive paid by a rewarded video, and a
// refusal; the outcome goes out through static events.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/arttoolkit/FeedbackSequencePlayer.h"
#include "game/analytics/RVEvent.h"

class UIRevive : public engine::Behaviour {
 public:
  static inline engine::Event<int> OnTick;
  static inline engine::Event<> OnDeclined;
  static inline engine::Event<> OnRequested;

  void Open();
  // Returns at once; the revive screen hides once the close feedback's total duration has
  // passed in game time, even when the scene has been reloaded meanwhile.
  void Close();
  void OnReviveChosen();
  void OnReviveDeclined();
  void TryRunRV();

  bool IsCountingDown() const { return _countingDown; }
  float TimeRemaining() const { return _timeRemaining; }

  float _reviveTimeout = 5.0f;
  engine::Ref<RVEvent> _rvEvent;
  engine::Ref<engine::TextLabel> _txtCountdown;
  engine::Ref<engine::UIImage> _imgFill;
  engine::Ref<Solvane::ArtToolkit::FeedbackSequencePlayer> _openPopupFeedback;
  engine::Ref<Solvane::ArtToolkit::FeedbackSequencePlayer> _closePopupFeedback;
  engine::Ref<engine::Button> _reviveButton;
  engine::Ref<engine::RectTransform> _reviveContainer;
  engine::Ref<engine::Button> _refuseButton;
  engine::Ref<engine::RectTransform> _refuseContainer;

  static void ResetForTests();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Task<> CloseAsync();

  float _timeRemaining = 0.0f;
  bool _countingDown = false;
  bool _closing = false;  // from Close until the next Open
  int _lastTick = -1;
};
