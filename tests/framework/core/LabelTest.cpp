/*
 * Runs label queries against real game objects that carry label assets. An entity enters the
 * registry when it is first enabled, stays there while disabled, and leaves when it is destroyed
 * or loses the label. A query for a label that has an entry is answered from that entry, and
 * otherwise from a search of the scenes whose result is not stored. The registry is static, so
 * what one query sees depends on the wakes and removals before it. Entities also keep a cache of
 * their sibling components, which is checked here too.
 */
#include "framework/core/LabelRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "framework/core/LabelledEntity.h"

namespace coretest {
namespace {

using Solvane::Label;
using Solvane::LabelledEntity;
using Solvane::LabelRegistry;

class Mover : public engine::Behaviour {};
class FastMover : public Mover {};

class LabelTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    enemy_ = MakeAsset<Label>("Enemy");
  }
  // An entity carrying the labels, created inactive so its list is set before it wakes.
  LabelledEntity* MakeEntity(const std::string& name, std::vector<Label*> labels, bool active = true) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* entity = go->AddComponent<LabelledEntity>();
    for (Label* label : labels) entity->labels.emplace_back(label);
    if (active) go->SetActive(true);
    return entity;
  }
  // An absent result and an empty one both come out as an empty list, so a test that must tell
  // them apart checks has_value() itself.
  static std::vector<std::string> Names(const std::optional<LabelRegistry::Entities>& entities) {
    std::vector<std::string> out;
    if (entities)
      for (const auto& e : *entities) out.push_back(e->gameObject()->name());
    return out;
  }

  std::shared_ptr<Label> enemy_;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(LabelTest, DisabledEntityStaysRegisteredAndIsFilteredFromActiveQueries) {
  auto* entity = MakeEntity("Orc", {enemy_.get()});
  // This disables the component and leaves its object active, so the entry stays and the entity is
  // just filtered out.
  entity->setEnabled(false);

  // The label still has an entry, so the answer is a present but empty list, not an absent one.
  auto actives = enemy_->Entities();
  ASSERT_TRUE(actives.has_value());
  EXPECT_THAT(*actives, IsEmpty());
  EXPECT_THAT(Names(enemy_->EntitiesAll()), ElementsAre("Orc"));

  std::optional<LabelRegistry::Entities> found;
  // Where Entities() gives an empty list, TryGetEntities reports failure: true means at least one
  // entity was found.
  EXPECT_FALSE(LabelRegistry::TryGetEntities(enemy_.get(), found, false));
  EXPECT_TRUE(LabelRegistry::TryGetEntities(enemy_.get(), found, true));
}

TEST_F(LabelTest, UnregisteredLabelIsSearchedInTheScenesWithoutBeingStored) {
  // Never enabled, so never registered: found only by the scene search, and only with includeInactive.
  MakeEntity("Sleeping", {enemy_.get()}, false);
  EXPECT_FALSE(enemy_->Entities().has_value());
  EXPECT_THAT(Names(enemy_->EntitiesAll()), ElementsAre("Sleeping"));

  auto unused = MakeAsset<Label>("Unused");
  // Starts out holding a value, to show that a failed lookup resets the out parameter instead of
  // leaving an old result in it.
  std::optional<LabelRegistry::Entities> found{LabelRegistry::Entities{}};
  EXPECT_FALSE(LabelRegistry::GetEntities(unused.get(), true).has_value());
  EXPECT_FALSE(LabelRegistry::TryGetEntities(unused.get(), found, true));
  EXPECT_FALSE(found.has_value());
  EXPECT_FALSE(LabelRegistry::GetEntities(nullptr, true).has_value());
}

TEST_F(LabelTest, IdentifiersAreAddedOnceAndTheLastHolderTakesTheEntryAway) {
  // Orc wakes without labels, so Troll registers first. The later list is in order of
  // registration, not of creation.
  auto* orc = MakeEntity("Orc", {});
  auto* troll = MakeEntity("Troll", {enemy_.get()});
  orc->AddIdentifier(enemy_.get());
  // The second add must change neither the entity's own list nor the registry entry.
  orc->AddIdentifier(enemy_.get());
  EXPECT_EQ(orc->Identifiers().size(), 1u);
  EXPECT_THAT(Names(enemy_->EntitiesAll()), ElementsAre("Troll", "Orc"));

  orc->RemoveIdentifier(enemy_.get());
  troll->RemoveIdentifier(enemy_.get());
  // No entry left, so the query searches the scenes and finds no holder.
  EXPECT_FALSE(enemy_->EntitiesAll().has_value());
}

TEST_F(LabelTest, DestroyedEntityUnregistersItsLabels) {
  auto* orc = MakeEntity("Orc", {enemy_.get()});
  MakeEntity("Troll", {enemy_.get()});
  orc->setEnabled(false);
  orc->setEnabled(true);  // a second enable adds no duplicate
  EXPECT_THAT(Names(enemy_->EntitiesAll()), ElementsAre("Orc", "Troll"));

  // The immediate form is used so that the entry can be checked without stepping a frame.
  engine::Object::DestroyImmediate(orc->gameObject());
  EXPECT_THAT(Names(enemy_->EntitiesAll()), ElementsAre("Troll"));
}

TEST_F(LabelTest, ComponentCacheMatchesExactTypesAndKeepsTheFirstOfEach) {
  auto* go = engine::GameObject::Create("Hero");
  go->SetActive(false);
  auto* first = go->AddComponent<FastMover>();
  go->AddComponent<FastMover>();
  auto* entity = go->AddComponent<LabelledEntity>();
  go->SetActive(true);
  go->AddComponent<Mover>();  // after the cache was filled: not seen
  engine::LogCapture log;

  EXPECT_EQ(entity->GetComponent<FastMover>(), first);
  EXPECT_NE(entity->GetComponent<engine::Transform>(), nullptr);
  // FastMover derives from Mover but does not answer for it, since the lookup goes by exact type.
  EXPECT_EQ(entity->GetComponent<Mover>(), nullptr);
  // The entity's own component is left out of its cache, so this is a miss as well.
  EXPECT_EQ(entity->GetComponent<LabelledEntity>(), nullptr);

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Component of type coretest::(anonymous namespace)::Mover not found on Hero"));
  // One error for each of the two misses, Mover and LabelledEntity. The lookups that succeed log
  // nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(LabelTest, NullLabelsAreIgnoredByTheRegistry) {
  // The null comes first, so the label after it is registered only if the null is skipped and does
  // not end the loop.
  auto* orc = MakeEntity("Orc", {nullptr, enemy_.get()});
  LabelRegistry::RegisterLabel(nullptr, orc);
  LabelRegistry::UnregisterLabel(nullptr, orc);
  EXPECT_THAT(Names(enemy_->Entities()), ElementsAre("Orc"));
  // This empties the registry but not the entity's own label list, which is what the scene search
  // goes by.
  LabelRegistry::ClearAll();
  // Gone from the registry, the label is found again by the scene search.
  EXPECT_THAT(Names(enemy_->Entities()), ElementsAre("Orc"));
}

}  // namespace
}  // namespace coretest
