/*
 * Registers the catalogue's data fields: four folder settings and the four asset lists that
 * Particles::Initialize files into its maps.
 */
#include "framework/arttoolkit/ParticlesCatalogSO.h"

#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

ENGINE_REGISTER_TYPE(ParticlesCatalogSO, engine::ScriptableObject, FIELD(particlesFolder), FIELD(trailsFolder),
                     FIELD(feedbackPlayersFolder), FIELD(othersFolder), FIELD(Particles), FIELD(Trails),
                     FIELD(FeedbackPlayers), FIELD(Others))

}  // namespace Solvane::ArtToolkit
