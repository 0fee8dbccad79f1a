#pragma once
// The game's animation settings: the framework's button-press settings plus the board's scale
// in and out and the tray pieces' pop-in.
#include "engine/data/Registration.h"
#include "engine/tasks/AnimationCurve.h"
#include "engine/tasks/TweenHandle.h"
#include "framework/arttoolkit/AnimationsConfigsSO.h"

class AnimationsConfigOverrideSO : public Solvane::ArtToolkit::AnimationsConfigsSO {
 public:
  AnimationsConfigOverrideSO() { setName("Animations Configs"); }

  float DiagramShowDuration() const { return _diagramShowDuration; }
  const engine::AnimationCurve& DiagramShowCurve() const { return _diagramShowCurve; }
  float DiagramHideDuration() const { return _diagramHideDuration; }
  const engine::AnimationCurve& DiagramHideCurve() const { return _diagramHideCurve; }
  float EmojiSpawnDuration() const { return _emojiSpawnDuration; }
  float EmojiSpawnDelay() const { return _emojiSpawnDelay; }
  const engine::AnimationCurve& EmojiSpawnCurve() const { return _emojiSpawnCurve; }

  // A curve left without keys would hold every tween at its start value (an invisible board),
  // so such a curve keeps the tween's own ease.
  static void EaseBy(engine::TweenHandle& tween, const engine::AnimationCurve& curve);

 private:
  ENGINE_DATA_FRIEND(AnimationsConfigOverrideSO)
  float _diagramShowDuration = 0.35f;
  engine::AnimationCurve _diagramShowCurve;
  float _diagramHideDuration = 0.4f;
  engine::AnimationCurve _diagramHideCurve;
  float _emojiSpawnDuration = 0.2f;
  float _emojiSpawnDelay = 0.05f;
  engine::AnimationCurve _emojiSpawnCurve;
};
