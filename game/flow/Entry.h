#pragma once
// The first scene's one component: frame and screen settings, the analytics providers and their
// level and step numbers, then the gameplay scene.
#include "engine/core/Behaviour.h"

class Entry : public engine::Behaviour {
 public:
  static constexpr int TargetFrameRate = 60;

 protected:
  void Awake() override;
  void Start() override;
};
