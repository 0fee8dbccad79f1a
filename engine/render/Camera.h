#pragma once
// An orthographic camera. Screen points are pixels with the origin at the bottom-left (as Input
// gives them) and z the depth along the camera's forward axis; viewport points run 0..1 across
// the view. The screen size is engine::Screen's, which the host keeps up to date.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Behaviour {
 public:
  // The first enabled camera, in hierarchy order, whose active object is tagged "MainCamera";
  // null when there is none.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  // The width in world units that stays in view however narrow the screen: on a screen narrower
  // than the layout was made for, the camera sees more height instead of cutting the sides.
  // 0 keeps the height fixed.
  float minVisibleWidth() const { return minVisibleWidth_; }
  void setMinVisibleWidth(float width) { minVisibleWidth_ = width; }
  // Half the height in view: orthographicSize, or more where minVisibleWidth needs it.
  float visibleHalfHeight() const;
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& colour) { backgroundColor_ = colour; }
  // Layers whose renderers this camera draws.
  int cullingMask() const { return cullingMask_; }
  void setCullingMask(int mask) { cullingMask_ = mask; }
  bool orthographic() const { return true; }

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

 private:
  float orthographicSize_ = 5.0f;
  float minVisibleWidth_ = 0.0f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask_ = -1;  // every layer
};

}  // namespace engine
