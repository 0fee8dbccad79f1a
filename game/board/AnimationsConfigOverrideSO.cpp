/*
 * Registers the tween durations and curves as the asset's data fields, and lets a curve replace a
 * tween's ease only when it has keys.
 */
#include "game/board/AnimationsConfigOverrideSO.h"

ENGINE_REGISTER_TYPE(AnimationsConfigOverrideSO, Solvane::ArtToolkit::AnimationsConfigsSO,
                     PRIVATE_FIELD(_diagramShowDuration), PRIVATE_FIELD(_diagramShowCurve),
                     PRIVATE_FIELD(_diagramHideDuration), PRIVATE_FIELD(_diagramHideCurve),
                     PRIVATE_FIELD(_emojiSpawnDuration), PRIVATE_FIELD(_emojiSpawnDelay),
                     PRIVATE_FIELD(_emojiSpawnCurve))

void AnimationsConfigOverrideSO::EaseBy(engine::TweenHandle& tween, const engine::AnimationCurve& curve) {
  if (!curve.keys.empty()) tween.SetEase(curve);
}
