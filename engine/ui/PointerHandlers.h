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

// Dragging goes to the object under the press that has a drag handler (or its nearest such
// ancestor) once the pointer has moved far enough from where it went down; the press then
// counts as no click.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Every frame of the drag in which the pointer moved.
  virtual void OnDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  // On release, after the pointer-up.
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
