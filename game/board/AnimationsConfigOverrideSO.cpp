#include "game/board/AnimationsConfigOverrideSO.h"

ENGINE_REGISTER_TYPE(AnimationsConfigOverrideSO, Solvane::ArtToolkit::AnimationsConfigsSO, FIELD(_diagramShowDuration),
                     FIELD(_diagramShowCurve), FIELD(_diagramHideDuration), FIELD(_diagramHideCurve),
                     FIELD(_emojiSpawnDuration), FIELD(_emojiSpawnDelay), FIELD(_emojiSpawnCurve))

void AnimationsConfigOverrideSO::EaseBy(engine::TweenHandle& tween, const engine::AnimationCurve& curve) {
  if (!curve.keys.empty()) tween.SetEase(curve);
}
