#pragma once
// Keeps an object facing the main camera at an offset measured along the camera's directions:
// turned at start, then on every frame whose number is a multiple of the interval. Locked axes
// keep the start rotation's angle.
#include "engine/core/Behaviour.h"
#include "engine/data/Registration.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class LookAtCamera : public engine::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  ENGINE_DATA_FRIEND(LookAtCamera)
  void Refresh(const engine::Camera& camera);
  void TurnTowards(const engine::Camera& camera);
  void ApplyOffset(const engine::Camera& camera);

  engine::Vector3 _offset;  // x along the camera's right, y along world up, z along its forward
  bool _invertZ = true;     // forward axis points away from the camera
  bool _lockX = false;
  bool _lockY = false;
  bool _lockZ = false;
  bool _autoUpdate = true;
  int _frameInterval = 30;
  engine::Vector3 _initialPosition;
  engine::Quaternion _initialRotation{0, 0, 0, 0};
};
