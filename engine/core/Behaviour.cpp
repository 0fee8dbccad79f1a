/*
 * Turns the engine's life-cycle calls into guarded calls of the virtual callbacks. State flags are
 * set before the callback runs, so it sees the new state, and an Awake, Start or OnDestroy that
 * throws is not tried again. setEnabled only records the wish and hands the component to World.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

template <class F>
void Guarded(Behaviour* self, const char* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(where) + " of '" + self->name() + "'", self);
  } catch (...) {
    Log::Error(std::string(where) + " of '" + self->name() + "': unknown exception", self);
  }
}

}  // namespace

Event<Behaviour*>& Behaviour::HostStopped() {
  static Event<Behaviour*> event;
  return event;
}

void Behaviour::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  SceneChanges::Touch();
  if (!IsDestroyed()) World::RefreshComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
  // Tests the applied state, not enabled_: it turns true just before OnEnable and false just
  // before OnDisable.
  return !IsDestroyed() && enableApplied_;
}

void Behaviour::EngineAwake() {
  if (awoken_) return;
  awoken_ = true;
  Guarded(this, "Awake", [&] { Awake(); });
}

void Behaviour::EngineEnable() {
  enableApplied_ = true;
  SceneChanges::Touch();
  // Queued before OnEnable runs, so Start stays due even if OnEnable throws.
  if (!started_) World::QueueStart(this);
  Guarded(this, "OnEnable", [&] { OnEnable(); });
}

void Behaviour::EngineDisable() {
  enableApplied_ = false;
  SceneChanges::Touch();
  Guarded(this, "OnDisable", [&] { OnDisable(); });
}

void Behaviour::EngineStart() {
  if (started_) return;
  started_ = true;
  Guarded(this, "Start", [&] { Start(); });
}

void Behaviour::EngineUpdate() {
  Guarded(this, "Update", [&] { Update(); });
}

void Behaviour::EngineLateUpdate() {
  Guarded(this, "LateUpdate", [&] { LateUpdate(); });
}

void Behaviour::EngineDestroy() {
  // A repeated call returns early, so OnDestroy runs at most once.
  if (destroyCalled_) return;
  destroyCalled_ = true;
  Guarded(this, "OnDestroy", [&] { OnDestroy(); });
}

void Behaviour::EngineApplicationQuit() {
  Guarded(this, "OnApplicationQuit", [&] { OnApplicationQuit(); });
}

}  // namespace engine
