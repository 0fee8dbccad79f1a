#pragma once
// An animated on/off switch: a knob that slides between two ends and a track that fills when
// on. A button on the same object flips it.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/tasks/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

// The switch's callback: the new state.
using ToggleAction = void(bool active);

class UIToggleButton : public engine::Behaviour {
 public:
  static constexpr float HandleOffset = 44.0f;

  // Shown at once; the event only on request.
  void SetState(bool active, bool invokeEvent);
  // Shown animated; the event always.
  void Toggle();
  bool IsOn() const { return _isOn; }

  engine::Event<bool> OnToggleChanged;

 protected:
  void Start() override;

 private:
  ENGINE_DATA_FRIEND(UIToggleButton)
  void ShowImmediate();
  void ShowAnimated();

  bool _startOn = false;
  engine::Ref<engine::RectTransform> _handle;
  engine::Ref<engine::UIImage> _fillImage;
  float _animationDuration = 0.2f;
  engine::AnimationCurve _animationEase;
  bool _isOn = false;
  bool _initialized = false;
};
