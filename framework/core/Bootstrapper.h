#pragma once
// Before the first scene loads, creates the one object that lives for the whole run, from the
// resource "Systems": the home of the initializers that must outlive every scene reload.
#include "engine/core/Behaviour.h"

namespace Solvane {

class Bootstrapper : public engine::Behaviour {
 public:
  // Nothing happens when there is no "Systems" resource.
  static void Execute();
  // Adds Execute to the engine's before-first-scene hooks, once; the app calls it before Boot.
  static void Register();
};

}  // namespace Solvane
