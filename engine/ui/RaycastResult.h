#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic under the pointer; lists of them run from the topmost down.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector2 screenPosition;
  Vector3 worldPosition;
  int sortingOrder = 0;  // the root canvas's
  int depth = 0;         // drawing order within all canvases: higher is on top
  bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace engine
