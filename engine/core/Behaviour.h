#pragma once
// A component with the enabled switch and the life-cycle callbacks. The engine guarantees the
// order: Awake (once, when the object is first active), OnEnable/OnDisable as the component and
// its object switch, Start once before the first Update, OnDestroy once if it woke.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Behaviour : public Component {
 public:
  Behaviour() { AddKind(detail::kBehaviourKind); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

  // Engine entry points; each catches and logs what a callback throws.
  void EngineAwake();
  void EngineEnable();
  void EngineDisable();
  void EngineStart();
  void EngineUpdate();
  void EngineLateUpdate();
  void EngineDestroy();
  void EngineApplicationQuit();
  bool IsEnableApplied() const { return enableApplied_; }

  // Raised when a behaviour's object is deactivated or the behaviour is destroyed: the moment
  // the routines it hosts must stop.
  static Event<Behaviour*>& HostStopped();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableApplied_ = false;
  bool startQueued_ = false;
  bool destroyCalled_ = false;
  int updateSlot_ = -1;
};

template <>
inline constexpr uint8_t detail::kindOf<Behaviour> = detail::kBehaviourKind;

}  // namespace engine
