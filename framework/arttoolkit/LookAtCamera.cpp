/*
 * Turns the object relative to the main camera and then places it at its offset, once at start and
 * again on chosen frames. Both entry points go through Refresh, and without a main camera they
 * change nothing. The position and rotation stored at start are the base of every refresh.
 */
#include "framework/arttoolkit/LookAtCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using engine::Quaternion;
using engine::Vector3;

void LookAtCamera::Start() {
  _initialPosition = transform()->localPosition();
  _initialRotation = transform()->rotation();
  // Refreshes at once because the next multiple of the interval can be up to 29 frames away at the
  // default of 30.
  if (engine::Camera* camera = engine::Camera::main()) Refresh(*camera);
}

void LookAtCamera::Update() {
  if (!_autoUpdate) return;
  // An interval below 1 would divide by zero; it refreshes every frame instead.
  if (engine::Time::frameCount() % std::max(_frameInterval, 1) != 0) return;
  if (engine::Camera* camera = engine::Camera::main()) Refresh(*camera);
}

void LookAtCamera::Refresh(const engine::Camera& camera) {
  TurnTowards(camera);
  ApplyOffset(camera);
}

void LookAtCamera::TurnTowards(const engine::Camera& camera) {
  Vector3 direction = camera.transform()->position() - transform()->position();
  // The object's forward axis then runs the same way as the camera's line of sight to it.
  if (_invertZ) direction = -direction;
  Vector3 angles = Quaternion::LookRotation(direction, Vector3::up).eulerAngles();
  const Vector3 initial = _initialRotation.eulerAngles();
  if (_lockX) angles.x = initial.x;
  if (_lockY) angles.y = initial.y;
  if (_lockZ) angles.z = initial.z;
  transform()->setRotation(Quaternion::Euler(angles));
}

void LookAtCamera::ApplyOffset(const engine::Camera& camera) {
  const engine::Transform* view = camera.transform();
  // Adds to the start position, not the current one, so repeated refreshes do not pile the offset
  // up.
  transform()->setLocalPosition(_initialPosition + view->forward() * _offset.z + Vector3::up * _offset.y +
                                view->right() * _offset.x);
}

ENGINE_REGISTER_TYPE(LookAtCamera, engine::Behaviour, PRIVATE_FIELD(_offset), PRIVATE_FIELD(_invertZ),
                     PRIVATE_FIELD(_lockX), PRIVATE_FIELD(_lockY), PRIVATE_FIELD(_lockZ), PRIVATE_FIELD(_autoUpdate),
                     PRIVATE_FIELD(_frameInterval))
