/*
 * Registers the effect asset with the engine's data layer, its stored fields apart from its
 * readable properties. The two can differ: with the defaults the field _poolMaxSize holds 100
 * while the property PoolMaxSize gives 25, because _expandable is false and the start size wins.
 * Id likewise picks one of two stored strings by _editableId. The pool appears only as a property,
 * since it is built at run time and has no place among the stored fields.
 */
#include "framework/arttoolkit/ParticlesSO.h"

namespace Solvane::ArtToolkit {

// The enumerators are registered by name, so renaming one in the enum means changing this list
// too.
ENGINE_REGISTER_ENUM(ParticleType, VALUE(Particle), VALUE(Trail), VALUE(FeedbackPlayer), VALUE(Other))

ENGINE_REGISTER_TYPE(ParticlesSO, engine::ScriptableObject, PRIVATE_FIELD(_type), PRIVATE_FIELD(_pooledParticle),
                     PRIVATE_FIELD(_overrideDuration), PRIVATE_FIELD(_duration), PRIVATE_FIELD(_durationReadOnly),
                     PRIVATE_FIELD(_randomizeOffset), PRIVATE_FIELD(_position), PRIVATE_FIELD(_rotation),
                     PRIVATE_FIELD(_scale), PRIVATE_FIELD(_minPosition), PRIVATE_FIELD(_maxPosition),
                     PRIVATE_FIELD(_minRotation), PRIVATE_FIELD(_maxRotation), PRIVATE_FIELD(_minScale),
                     PRIVATE_FIELD(_maxScale), PRIVATE_FIELD(_lerpPosition), PRIVATE_FIELD(_lerpDuration),
                     PRIVATE_FIELD(_lerpDestionation), PRIVATE_FIELD(_lerpEase), PRIVATE_FIELD(_expandable),
                     PRIVATE_FIELD(_poolStartSize), PRIVATE_FIELD(_poolMaxSize), PRIVATE_FIELD(_editableId),
                     PRIVATE_FIELD(_id), PRIVATE_FIELD(_idReadOnly), PROPERTY(Pool), PROPERTY(Type),
                     PROPERTY(PooledParticle), PROPERTY(OverrideDuration), PROPERTY(Duration),
                     PROPERTY(DurationReadOnly), PROPERTY(EditableDuration), PROPERTY(RandomizeOffset),
                     PROPERTY(Position), PROPERTY(Rotation), PROPERTY(Scale), PROPERTY(MinPosition),
                     PROPERTY(MaxPosition), PROPERTY(MinRotation), PROPERTY(MaxRotation), PROPERTY(MinScale),
                     PROPERTY(MaxScale), PROPERTY(LerpPosition), PROPERTY(LerpDuration), PROPERTY(LerpEase),
                     PROPERTY(LerpDestination), PROPERTY(Expandable), PROPERTY(PoolStartSize), PROPERTY(PoolMaxSize),
                     PROPERTY(Id))

}  // namespace Solvane::ArtToolkit
