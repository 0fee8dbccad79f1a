#pragma once
// Lets pointer input pass through a rectangular hole in an overlay image (the tutorial's
// highlight), while the rest of the image takes it. Put it next to the overlay's UIImage.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

class UICutoutRaycast : public engine::Behaviour, public engine::RaycastFilter {
 public:
  bool IsRaycastLocationValid(const engine::Vector2& sp, const engine::Camera* eventCamera) const override;

  engine::Ref<engine::RectTransform> cutoutArea;
};
