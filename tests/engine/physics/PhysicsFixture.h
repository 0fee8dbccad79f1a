/*
 * Resets the engine's static state around each physics test and offers a helper that builds a
 * named object carrying one collider.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/Statics.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetStatics(); }
  void TearDown() override { testsupport::ResetStatics(); }

  template <class T>
  static T* Make(const std::string& name, const Vector3& position, int layer = 0, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // Parented before setPosition, so the position is applied with the parent already in place.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setPosition(position);
    go->setLayer(layer);
    return go->AddComponent<T>();
  }
};

}  // namespace engine::test
