#include "game/ui/UIRevive.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registration.h"
#include "engine/tasks/Tasks.h"
#include "game/ui/UIManager.h"

void UIRevive::Awake() {
  // The choice acts at once, without a press animation. A popup that is closing takes no more
  // presses: its buttons stay on screen while the close feedback plays, and a second choice
  // would revive a lost level or lose a revived one.
  engine::Ref<UIRevive> self(this);
  _reviveButton->onClick().AddListener([self] {
    if (UIRevive* popup = self.get(); popup && !popup->_closing) popup->OnReviveChosen();
  });
  _refuseButton->onClick().AddListener([self] {
    if (UIRevive* popup = self.get(); popup && !popup->_closing) popup->OnReviveDeclined();
  });
}

void UIRevive::Open() {
  UIManager::Instance()->ShowReviveScreen();
  _closing = false;
  _openPopupFeedback->Play();
  _countingDown = true;
  _timeRemaining = std::max(_reviveTimeout, 0.01f);
}

void UIRevive::Update() {
  if (!_countingDown) return;
  _timeRemaining -= engine::Time::deltaTime();
  int tick = static_cast<int>(std::ceil(_timeRemaining));
  if (tick != _lastTick) {
    OnTick.Invoke(tick);
    _lastTick = tick;
  }
  _txtCountdown->setText(std::to_string(tick));
  if (_imgFill != nullptr) _imgFill->setFillAmount(_timeRemaining / _reviveTimeout);
  if (_timeRemaining <= 0.0f) {
    _countingDown = false;
    OnReviveDeclined();
  }
}

void UIRevive::OnReviveChosen() {
  _countingDown = false;
  TryRunRV();
}

void UIRevive::OnReviveDeclined() {
  _countingDown = false;
  OnDeclined.Invoke();
}

// Handlers left from an earlier request never see this one; `finished` makes each request
// answer at most once.
void UIRevive::TryRunRV() {
  auto finished = std::make_shared<bool>(false);
  _rvEvent->ClearAllListeners();
  engine::Ref<UIRevive> self(this);
  _rvEvent->rvCompleteEvent.Add(engine::EventKey(), [finished] {
    if (*finished) return;
    *finished = true;
    OnRequested.Invoke();
  });
  _rvEvent->rvFailEvent.Add(engine::EventKey(), [finished, self] {
    if (*finished) return;
    *finished = true;
    if (UIRevive* popup = self.get()) popup->_countingDown = true;
  });
  _rvEvent->RunRV({});
}

void UIRevive::Close() {
  _countingDown = false;
  _closing = true;
  _closePopupFeedback->Play();
  CloseAsync().Forget();
}

engine::Task<> UIRevive::CloseAsync() {
  co_await engine::Tasks::Delay(_closePopupFeedback->TotalDuration());
  // The manager of that moment: the scene may have been reloaded meanwhile.
  if (engine::Ref<UIManager> screens = UIManager::Instance(); screens != nullptr) screens->HideReviveScreen();
}

void UIRevive::ResetForTests() {
  OnTick.Clear();
  OnDeclined.Clear();
  OnRequested.Clear();
}

ENGINE_REGISTER_TYPE(UIRevive, engine::Behaviour, PRIVATE_FIELD(_reviveTimeout), PRIVATE_FIELD(_rvEvent),
                     PRIVATE_FIELD(_txtCountdown), PRIVATE_FIELD(_imgFill), PRIVATE_FIELD(_openPopupFeedback),
                     PRIVATE_FIELD(_closePopupFeedback), PRIVATE_FIELD(_reviveButton), PRIVATE_FIELD(_reviveContainer),
                     PRIVATE_FIELD(_refuseButton), PRIVATE_FIELD(_refuseContainer), METHOD(OnReviveChosen),
                     METHOD(OnReviveDeclined))

ENGINE_STATIC_RESET(UIRevive, &UIRevive::ResetForTests)
