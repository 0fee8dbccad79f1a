/*
 * Swaps a marker between its incomplete and completed objects, either at once or by filling the
 * completed image over FillDuration. Without both objects the state call changes nothing.
 */
#include "game/ui/UIStepMarker.h"

#include "engine/tasks/Ease.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"

void UIStepMarker::SetState(bool isCompleted, bool animate) {
  if (_incompleteMarker == nullptr || _completedMarker == nullptr) return;
  _completedMarker->SetActive(isCompleted);
  engine::UIImage* fill = _completedMarker->GetComponent<engine::UIImage>();
  if (animate && fill) {
    fill->setFillAmount(0);
    engine::Ref<engine::GameObject> incomplete = _incompleteMarker;
    // The incomplete marker stays as it was under the growing fill and is switched only when the
    // tween ends. A completed object without an image takes the immediate path below.
    engine::UITweens::FillAmount(fill, 1, FillDuration)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([incomplete, isCompleted] {
          if (incomplete != nullptr) incomplete->SetActive(!isCompleted);
        });
    return;
  }
  if (fill) fill->setFillAmount(1);
  _incompleteMarker->SetActive(!isCompleted);
}

void UIStepMarker::SetLineActive(bool isActive) {
  if (_line != nullptr) _line->SetActive(isActive);
}

ENGINE_REGISTER_TYPE(UIStepMarker, engine::Behaviour, PRIVATE_FIELD(_line), PRIVATE_FIELD(_incompleteMarker),
                     PRIVATE_FIELD(_completedMarker))
