#pragma once
// The game's effects in four lists. The list an asset sits in decides how the particle
// service files it, whatever the asset's own type says.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/ScriptableObject.h"
#include "framework/arttoolkit/ParticlesSO.h"

namespace Solvane::ArtToolkit {

class ParticlesCatalogSO : public engine::ScriptableObject {
 public:
  ParticlesCatalogSO() { setName("Particles Catalog"); }

  // Editor-side folders for filling the lists; nothing at run time reads them.
  std::string particlesFolder;
  std::string trailsFolder;
  std::string feedbackPlayersFolder;
  std::string othersFolder;

  std::vector<engine::Ref<ParticlesSO>> Particles;  // the only ones found by id
  std::vector<engine::Ref<ParticlesSO>> Trails;
  std::vector<engine::Ref<ParticlesSO>> FeedbackPlayers;
  std::vector<engine::Ref<ParticlesSO>> Others;
};

}  // namespace Solvane::ArtToolkit
