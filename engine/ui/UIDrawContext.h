#pragma once
// What a graphic needs to draw itself: the target and where its canvas's world points land.
// Local rectangles of a RectTransform become screen rectangles turned about their centre, so
// UI that is rotated or scaled by a press animation draws as the transform says.
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Renderer2D.h"
#include "engine/render/ViewMapping.h"

namespace engine {

class RectTransform;

struct ScreenQuad {
  ScreenRect rect;       // unrotated, top-left pixels
  float rotation = 0.0f;  // degrees clockwise on screen about the rect's centre
};

class UIDrawContext {
 public:
  UIDrawContext(Renderer2D& target, const ViewMapping& view) : target_(target), view_(view) {}

  Renderer2D& target() const { return target_; }
  const ViewMapping& view() const { return view_; }

  // A rectangle in the transform's local space, on screen.
  ScreenQuad Quad(const RectTransform& transform, const Rect& local) const;
  // Screen pixels per local unit of the transform along its x axis.
  float PixelsPerUnit(const RectTransform& transform) const { return PixelsPerUnit(view_, transform); }
  static float PixelsPerUnit(const ViewMapping& view, const RectTransform& transform);
  // A plain white texture for graphics without a sprite.
  Texture WhiteTexture() const;

 private:
  Renderer2D& target_;
  const ViewMapping& view_;
};

}  // namespace engine
