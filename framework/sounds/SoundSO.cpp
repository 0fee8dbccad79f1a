/*
 * Draws a random clip variant for a sound asset and registers the asset's fields with the engine's
 * data layer.
 */
#include "framework/sounds/SoundSO.h"

#include "engine/data/Registration.h"
#include "engine/math/Random.h"

namespace Solvane::Sounds {

std::shared_ptr<engine::AudioClip> SoundSO::GetRandomClip() const {
  // Without this check an empty list would be indexed below, which is undefined behaviour on a
  // vector.
  if (clips.empty()) return nullptr;
  const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
  return clips[static_cast<size_t>(index)].clip;
}

ENGINE_REGISTER_TYPE(SoundSO, engine::ScriptableObject, FIELD(editableId), PRIVATE_FIELD(_id),
                     PRIVATE_FIELD(_idReadOnly), FIELD(clips), FIELD(volume), FIELD(loop), FIELD(pitch),
                     FIELD(pitchModifier), FIELD(pitchStack), FIELD(pitchIncreaseStep), FIELD(maxPitch),
                     FIELD(resetDelay), PROPERTY(Id))

}  // namespace Solvane::Sounds
