/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * chain; nothing is cached, so deep hierarchies cost more per read. A change of parent detaches
 * the object from its old list, the parent's children or the scene's roots, and then attaches it
 * to the new one. Changes of parent or sibling order touch SceneChanges so that draw lists are
 * remade, while writing a pose does not touch it here.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A parent flattened to 0 on an axis gives the child 0 there instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  if (followsMoves_) PositionWritten();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
  // World rotation is parent * local, so the local part is the parent's inverse times the world
  // rotation, in that order.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a turned child under
// an uneven scale: with a parent of (2, 1, 1) and a child turned 90 degrees about z, the 2 still
// goes to the child's x.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector3 p = parent_->lossyScale();
  return Vector3(p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
// Directions are only rotated and keep their length; TransformVector below applies scale as well,
// and neither adds the position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* go = gameObject();
  // Also covers null to null, so a root set to no parent keeps its place among the roots.
  if (parent == parent_) return;
  // A cycle would make every walk up the chain endless.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("SetParent: '" + name() + "' cannot become a child of itself or of its own descendant", this);
    return;
  }
  // The world pose is worked out only when it is kept: each part walks the parent chain.
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  if (worldPositionStays) {
    // Read before detaching, since all three depend on the old parent.
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  DetachFromParent();
  AttachUnder(parent);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 ps = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    // A world scale of 6 under a parent scale of 2 becomes a local 3.
    localScale_ = Vector3(SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z));
  }
  // Comes last, so activation is refreshed with the new parent and pose in place.
  World::RefreshActivation(go);
}

// Leaves the scene handle alone, which is how AttachUnder(nullptr) finds the root list to put the
// object in.
void Transform::DetachFromParent() {
  GameObject* go = owner();
  SceneChanges::Touch();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else if (auto* roots = SceneManager::RootsOf(go->sceneHandle_)) {
    roots->erase(std::remove(roots->begin(), roots->end(), go), roots->end());
  }
}

// Expects a detached object; otherwise it would stay in its old list too.
void Transform::AttachUnder(Transform* parent) {
  GameObject* go = owner();
  SceneChanges::Touch();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    // The whole subtree moves to the parent's scene, and so lives or is unloaded with it.
    SetSceneRecursive(parent->owner()->sceneHandle_);
  } else if (auto* roots = SceneManager::RootsOf(go->sceneHandle_)) {
    roots->push_back(go);
  }
}

void Transform::SetSceneRecursive(int sceneHandle) {
  owner()->sceneHandle_ = sceneHandle;
  for (Transform* child : children_) child->SetSceneRecursive(sceneHandle);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("GetChild: index " + std::to_string(index) + " is out of range for '" + name() + "'");
  return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->name() != head) continue;
    if (slash == std::string::npos) return child;
    // The search goes on when a branch fails: for "a/b" with two children named "a", the second is
    // tried if the first has no "b". Only direct children are matched at each step.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*>* Transform::SiblingRoots() const { return SceneManager::RootsOf(owner()->sceneHandle_); }

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  if (auto* roots = SiblingRoots())
    return static_cast<int>(std::find(roots->begin(), roots->end(), owner()) - roots->begin());
  // No root list is available, as for an object whose scene is not loaded.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped to the size after removal, so the index is the final position: in [A, B, C], moving
    // A to 5 leaves [B, C], clamps to 2 and gives [B, C, A].
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (parent_) move(parent_->children_, this);
  else if (auto* roots = SiblingRoots()) move(*roots, owner());
  SceneChanges::Touch();
}

// Relies on that clamp to turn a huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::OnObjectDestroyed() {}

}  // namespace engine
