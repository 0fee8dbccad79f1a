#pragma once
// Effect templates, particle assets and catalogues written as data files, and a pool parent.
#include <string>
#include <vector>

#include "ArtToolkitTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/arttoolkit/Particles.h"
#include "framework/arttoolkit/ParticlesCatalogSO.h"
#include "framework/arttoolkit/ParticlesSO.h"

namespace arttoolkittest {

class ParticlesFixture : public ArtToolkitTest {
 protected:
  using ParticlesSO = Solvane::ArtToolkit::ParticlesSO;
  using Particles = Solvane::ArtToolkit::Particles;

  void SetUp() override {
    ArtToolkitTest::SetUp();
    // Emits while playing, so a copy that was played holds particles.
    Write("templates/spark.template.json", R"({"objects": [{"id": 1, "name": "Spark", "components": [
        {"id": 2, "type": "PooledParticle"},
        {"id": 3, "type": "ParticleSystem", "fields": {"main": {"playOnAwake": false, "looping": true},
                                                         "emission": {"rateOverTime": 120}}}]}]})");
    Write("templates/plain.template.json",
          R"({"objects": [{"id": 1, "name": "Plain", "components": [{"id": 2, "type": "PooledParticle"}]}]})");
    systems_ = engine::GameObject::Create("Systems")->transform();
  }

  // A particle asset at fx/<name>.asset.json, stored under the id `id`, on the spark template
  // unless `fields` names another.
  engine::Ref<ParticlesSO> Effect(const std::string& name, const std::string& id, const std::string& fields = "") {
    const bool ownTemplate = fields.find("_pooledParticle") != std::string::npos;
    std::string all = std::string("{") +
                      (ownTemplate ? "" : R"("_pooledParticle": "templates/spark.template.json#PooledParticle", )") +
                      R"("_editableId": true, "_id": ")" + id + "\"" + (fields.empty() ? "" : ", " + fields) + "}";
    return Asset<ParticlesSO>("fx/" + name + ".asset.json", "ParticlesSO", all);
  }
  engine::Ref<Solvane::ArtToolkit::ParticlesCatalogSO> Catalog(const std::string& name, const std::string& lists) {
    return Asset<Solvane::ArtToolkit::ParticlesCatalogSO>("catalogs/" + name + ".asset.json", "ParticlesCatalogSO",
                                                          lists);
  }
  static std::string List(const std::vector<std::string>& names) {
    std::string out = "[";
    for (auto& n : names) out += (out.size() > 1 ? ", \"fx/" : "\"fx/") + n + ".asset.json\"";
    return out + "]";
  }

  // Starts the service and steps until its warm-up has finished; the frames that took.
  int StartService(const engine::Ref<Solvane::ArtToolkit::ParticlesCatalogSO>& catalog) {
    Particles::Initialize(catalog, engine::Ref<engine::Transform>(systems_)).Forget();
    int frames = 0;
    while (!Particles::IsInitialized() && frames < 600) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  static size_t Out(const engine::Ref<ParticlesSO>& particle) { return particle->Pool()->GetAllActive().size(); }

  engine::Transform* systems_ = nullptr;
};

}  // namespace arttoolkittest
