/*
 * Sets float and colour properties through the helper on sprite renderers and checks that only the
 * given renderer's own material changes. It also checks that a destroyed or null renderer is
 * tolerated. Static state is reset before and after each test, so objects made by one test do not
 * reach the next.
 */
#include "framework/helpers/RendererHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Statics.h"

namespace {

using Solvane::Helpers::RendererHelper;

class RendererHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetStatics(); }
  void TearDown() override { testsupport::ResetStatics(); }
};

TEST_F(RendererHelperTest, PropertiesGoToTheRenderersOwnMaterialNotTheSharedOne) {
  auto shared = engine::Material::Create("Shared");
  auto* a = engine::GameObject::Create("A")->AddComponent<engine::SpriteRenderer>();
  auto* b = engine::GameObject::Create("B")->AddComponent<engine::SpriteRenderer>();
  a->setSharedMaterial(shared);
  b->setSharedMaterial(shared);

  // The float is addressed by name and the colour by property ID, so both ways of naming a
  // property are covered; both values are then read back by name.
  RendererHelper::SetMaterialsFloat(a, "_Glow", 0.5f);
  RendererHelper::SetMaterialsColor(a, engine::Shader::PropertyToID("_Tint"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(a->material()->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(a->material()->GetColor("_Tint"), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(shared->HasProperty("_Glow"));
  EXPECT_FALSE(b->material()->HasProperty("_Tint"));
}

TEST_F(RendererHelperTest, AMissingOrDestroyedRendererIsLeftAlone) {
  auto* gone = engine::GameObject::Create("Gone")->AddComponent<engine::SpriteRenderer>();
  engine::Ref<engine::SpriteRenderer> ref(gone);
  engine::Object::DestroyImmediate(gone->gameObject());
  // This must not throw or crash. If Peek still yields the destroyed component, the setter must
  // not have given it a material instance.
  RendererHelper::SetMaterialsColor(ref, "_Color", engine::Color(0, 0, 0, 1));
  RendererHelper::SetMaterialsFloat(nullptr, 3, 1.0f);
  if (auto* peek = ref.Peek()) {
    EXPECT_FALSE(peek->HasMaterialInstance());
  }
}

}  // namespace
