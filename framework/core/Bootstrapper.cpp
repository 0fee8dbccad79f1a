/*
 * Hooks into engine start-up and there copies the "Systems" template into an object that survives
 * scene changes. Register has to run before the hooks fire.
 */
#include "framework/core/Bootstrapper.h"

#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"

namespace Solvane {

void Bootstrapper::Execute() {
  engine::Ref<engine::Object> resource = engine::Resources::Load("Systems");
  if (resource == nullptr) return;
  // A resource of another type is reported and start-up goes on without the object.
  auto* original = dynamic_cast<engine::GameObject*>(resource.get());
  if (!original) {
    engine::Log::Warning("Bootstrapper: the resource 'Systems' is not a template; make it resources/Systems.template.json");
    return;
  }
  // The copy's components wake inside Instantiate, before any object of the first scene.
  engine::DontDestroyOnLoad(engine::Instantiate(original));
}

void Bootstrapper::Register() {
  for (const auto& hook : engine::Application::BeforeFirstSceneHooks()) {
    // std::function has no equality between two functions, so the stored pointer is compared;
    // target gives null for hooks of another callable type.
    auto* fn = hook.target<void (*)()>();
    if (fn && *fn == &Bootstrapper::Execute) return;
  }
  engine::Application::AddBeforeFirstSceneHook(&Bootstrapper::Execute);
}

}  // namespace Solvane
