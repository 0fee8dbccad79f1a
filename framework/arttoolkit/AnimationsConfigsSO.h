#pragma once
// The button-press settings that Animations reads on every press. Designers create a concrete
// subclass (the game's adds its board timings), so this base cannot be made on its own.
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/tasks/AnimationCurve.h"

namespace Solvane::ArtToolkit {

class AnimationsConfigsSO : public engine::ScriptableObject {
 public:
  float ButtonClickDuration() const { return _buttonClickDuration; }
  float ButtonClickScale() const { return _buttonClickScale; }
  const engine::AnimationCurve& ButtonClickCurve() const { return _buttonClickCurve; }

 protected:
  AnimationsConfigsSO() = default;

 private:
  ENGINE_DATA_FRIEND(AnimationsConfigsSO)
  float _buttonClickDuration = 0.2f;  // the whole press, down and back up
  float _buttonClickScale = 0.94f;
  engine::AnimationCurve _buttonClickCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
};

}  // namespace Solvane::ArtToolkit
