/*
 * Rejects raycast points that fall inside the cutout, tested in the cutout's own local space.
 */
#include "game/ui/UICutoutRaycast.h"

#include "engine/ui/RectTransformUtility.h"

bool UICutoutRaycast::IsRaycastLocationValid(const engine::Vector2& sp, const engine::Camera* eventCamera) const {
  if (cutoutArea == nullptr) return true;
  engine::Vector2 local;
  // If the point can't be converted there is no hole, and the image takes the input.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*cutoutArea, sp, eventCamera, local))
    return true;
  return !cutoutArea->rect().Contains(local);
}

ENGINE_REGISTER_TYPE(UICutoutRaycast, engine::Behaviour, PRIVATE_FIELD(cutoutArea))
