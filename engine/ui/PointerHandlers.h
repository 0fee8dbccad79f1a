#pragma once
// The pointer events the UI event system sends to components of the object under the pointer
// (or its nearest ancestor that has a handler). Behaviours get them only while enabled.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // Sent to the object that took the press, wherever the pointer is released.
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Released over the same object that took the press.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace engine
