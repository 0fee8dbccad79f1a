/*
 * Checks the life of pooled copies: created up to a cap, handed out, released, adopted from
 * outside, destroyed early and trimmed after idle time. Tests fill in a pool's settings by hand
 * and compare its idle count, created count and active list after each step. One item type writes
 * its spawn and despawn hooks to a shared journal, which shows the order of the pool's own steps;
 * another has no hooks. The last test reaches a pool through a spawner component whose settings
 * come from JSON.
 */
#include "framework/helpers/pool/ObjectPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/DataLayer.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Registration.h"
#include "framework/helpers/pool/PoolSpawner.h"
#include "framework/helpers/pool/Pooled.h"
#include "support/Statics.h"

namespace pooltest {

using engine::Quaternion;
using engine::Vector3;
using Solvane::Pool::ObjectPool;
using ::testing::ElementsAre;

// One list for the whole process, written by the item hooks and read by the tests. It outlives a
// test, so SetUp clears it, and tests clear it again before a call whose entries they want alone.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Notes each hook with the state the pool promises at that moment.
class PoolItem : public Solvane::Pool::Pooled<PoolItem> {
 public:
  // Records whether the copy is already active and already in the active list when the hook runs.
  // It goes through Pool(), so the pool must have set itself on the item before calling this.
  void OnSpawn() override {
    bool listed = false;
    for (auto& r : Pool()->GetAllActive()) listed |= r.SameAs(this);
    Journal().push_back(std::string("spawn active=") + (gameObject()->activeSelf() ? "1" : "0") +
                        " listed=" + (listed ? "1" : "0"));
  }
  // Records only the active flag, which shows whether deactivation comes before the hook.
  void OnDespawn() override {
    Journal().push_back(std::string("despawn active=") + (gameObject()->activeSelf() ? "1" : "0"));
  }
};
ENGINE_REGISTER_TYPE(PoolItem, engine::Behaviour)

class PlainItem : public engine::Behaviour {};
ENGINE_REGISTER_TYPE(PlainItem, engine::Behaviour)

class ItemSpawner : public Solvane::Pool::PoolSpawner<PoolItem> {
 public:
  using PoolSpawner::Pool;
  using PoolSpawner::PoolGet;
  using PoolSpawner::PoolGetAllActive;
  using PoolSpawner::PoolReleaseAll;

 private:
  // Gives the registration below access to the private objectPool field.
  ENGINE_DATA_FRIEND(ItemSpawner)
};
using PoolItemPool = Solvane::Pool::ObjectPool<PoolItem>;
// Registering the pool as a data struct lets JSON fill its fields when it is nested inside a
// spawner.
ENGINE_REGISTER_STRUCT(PoolItemPool, NAMED("ObjectPool<PoolItem>"), FIELD(prefab), FIELD(initialSize), FIELD(maxSize),
                       FIELD(parent))
ENGINE_REGISTER_TYPE(ItemSpawner, engine::Behaviour, PRIVATE_FIELD(objectPool))

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::DataLayer::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    Journal().clear();
    parent_ = engine::GameObject::Create("Pool")->transform();
  }
  void TearDown() override { testsupport::ResetStatics(); }

  template <class T>
  static T* MakeTemplate() {
    // The copies are made from a template, so the original is not itself one of the pool's
    // objects.
    return engine::GameObject::CreateTemplate("Item")->AddComponent<T>();
  }
  template <class T>
  void Configure(ObjectPool<T>& pool, int initialSize, int maxSize) {
    pool.prefab = MakeTemplate<T>();
    pool.initialSize = initialSize;
    pool.maxSize = maxSize;
    pool.parent = parent_;
  }
  // An idle copy is inactive and sits under the pool's parent.
  template <class T>
  void ExpectIdle(T* item) {
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->parent(), parent_);
  }

  engine::Transform* parent_ = nullptr;
};

TEST_F(ObjectPoolTest, CapsTheCopiesItCreatesAndHandsOutNoneWhenExhausted) {
  struct Case {
    int initialSize, maxSize, gets;
    int expectedHandedOut, expectedCreated;
  };
  // In the last row the warm-up is cut from 30 to 25, so 25 calls succeed and the 26th gets null.
  // In the second, two warm copies serve first and three more are made.
  const Case cases[] = {
      {0, 0, 6, 6, 6},    // no cap: a copy is made whenever none is idle
      {2, -1, 5, 5, 5},   // a negative cap is no cap either
      {0, 3, 4, 3, 3},    // the fourth Get finds the pool exhausted
      {30, 25, 26, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "initial " << c.initialSize << " max " << c.maxSize);
    ObjectPool<PlainItem> pool;
    Configure(pool, c.initialSize, c.maxSize);
    pool.Initialize();
    // The cap limits the warm-up only when positive: 30 with a cap of 25 gives 25, while 2 with a
    // cap of -1 stays 2.
    EXPECT_EQ(pool.IdleCount(), std::min(c.initialSize, c.maxSize > 0 ? c.maxSize : c.initialSize));
    int handedOut = 0;
    for (int i = 0; i < c.gets; ++i) handedOut += pool.Get() != nullptr;
    EXPECT_EQ(handedOut, c.expectedHandedOut);
    EXPECT_EQ(pool.CurrentCount(), c.expectedCreated);
  }
}

TEST_F(ObjectPoolTest, ReleasedCopiesComeBackOldestFirst) {
  ObjectPool<PlainItem> pool;
  // No Initialize here: Get creates copies on demand.
  Configure(pool, 0, 3);
  PlainItem* a = pool.Get();
  PlainItem* b = pool.Get();
  PlainItem* c = pool.Get();
  EXPECT_EQ(pool.Get(), nullptr);
  pool.Release(a);
  pool.Release(b);
  ExpectIdle(a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), nullptr);
  // The active list follows hand-out order. Releasing a and b removed them, and handing them out
  // again appended them behind c.
  EXPECT_THAT(pool.GetAllActive(), ElementsAre(c, a, b));
}

TEST_F(ObjectPoolTest, GetPlacesTheCopyAtTheAskedPose) {
  ObjectPool<PlainItem> pool;
  Configure(pool, 0, 0);
  PlainItem* far = pool.Get();
  // Without a pose, the copy is placed at this far-off point, unrotated and already active.
  EXPECT_EQ(far->transform()->position(), Vector3(-9999, -9999, -9999));
  EXPECT_EQ(far->transform()->rotation(), Quaternion::identity);
  EXPECT_TRUE(far->gameObject()->activeSelf());

  PlainItem* placed = pool.Get(Vector3(1, 2, 3), Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 0, 90));

  auto* holder = engine::GameObject::Create("Holder")->transform();
  holder->setPosition(Vector3(4, 5, 0));
  holder->setRotation(Quaternion::Euler(0, 0, 45));
  // Given a transform, the pool parents the copy to it and takes over its position and rotation.
  PlainItem* child = pool.Get(engine::Ref<engine::Transform>(holder));
  EXPECT_EQ(child->transform()->parent(), holder);
  EXPECT_EQ(child->transform()->position(), Vector3(4, 5, 0));
  EXPECT_EQ(child->transform()->rotation(), Quaternion::Euler(0, 0, 45));
}

TEST_F(ObjectPoolTest, HooksRunOnceWithTheCopyListedAndParentedAsPromised) {
  ObjectPool<PoolItem> pool;
  Configure(pool, 1, 0);
  pool.Initialize();
  PoolItem* item = pool.Get();
  EXPECT_EQ(item->Pool(), &pool);
  pool.Release(item);
  // The second release must change nothing: one despawn entry and one idle copy. A duplicate in
  // the idle queue would let two callers receive the same object.
  pool.Release(item);
  // There is no entry for the copy made by Initialize, so warming up runs neither hook. On release
  // the copy is deactivated before its hook runs.
  EXPECT_THAT(Journal(), ElementsAre("spawn active=1 listed=1", "despawn active=0"));
  EXPECT_EQ(pool.IdleCount(), 1);
  ExpectIdle(item);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileHandedOutIsSkippedAndKeepsItsPlace) {
  ObjectPool<PlainItem> pool;
  Configure(pool, 0, 2);
  PlainItem* lost = pool.Get();
  PlainItem* kept = pool.Get();
  engine::Object::DestroyImmediate(lost->gameObject());
  // Releasing a destroyed copy must not make it idle, and ReleaseAll must pass over it and still
  // return the other one.
  pool.Release(lost);
  pool.ReleaseAll();
  EXPECT_EQ(pool.IdleCount(), 1);
  EXPECT_EQ(pool.GetAllActive().size(), 1u);  // the destroyed copy stays listed
  EXPECT_EQ(pool.Get(), kept);
  EXPECT_EQ(pool.Get(), nullptr);  // its place is lost under the cap
}

TEST_F(ObjectPoolTest, AnIdleCopyDestroyedFromOutsideIsNeverHandedOut) {
  ObjectPool<PlainItem> pool;
  Configure(pool, 2, 0);
  pool.Initialize();
  PlainItem* first = pool.Get();
  pool.Release(first);  // idle order now: second, first
  // Iterates over a copy of the child list, because destroying a child changes the parent's own
  // list during the loop.
  for (engine::Transform* child : std::vector<engine::Transform*>(parent_->children()))
    if (child->GetComponent<PlainItem>() != first) engine::Object::DestroyImmediate(child->gameObject());
  // The destroyed copy is at the front of the idle queue, so Get has to discard it and go on to
  // the next.
  PlainItem* got = pool.Get();
  ASSERT_NE(got, nullptr);
  EXPECT_FALSE(got->IsDestroyed());
  EXPECT_EQ(got, first);
}

TEST_F(ObjectPoolTest, ForeignObjectsCanBeReleasedOrRegisteredIntoThePool) {
  ObjectPool<PoolItem> pool;
  Configure(pool, 0, 1);
  auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<PoolItem>();
  // Release accepts an object the pool did not create: it is deactivated, moved under the pool's
  // parent and queued for the next Get.
  pool.Release(stranger);
  ExpectIdle(stranger);
  EXPECT_EQ(pool.Get(), stranger);

  auto* adopted = engine::GameObject::Create("Adopted")->AddComponent<PoolItem>();
  Journal().clear();
  // By default the adopted object goes straight into use and runs its spawn hook. Unlike with Get,
  // the hook runs before listing, so it must not count on finding itself in the active list.
  pool.RegisterToPool(adopted);
  // The hook ran before the object was listed.
  EXPECT_THAT(Journal(), ElementsAre("spawn active=1 listed=0"));
  EXPECT_TRUE(adopted->gameObject()->activeSelf());
  EXPECT_EQ(adopted->transform()->parent(), parent_);
  EXPECT_EQ(pool.GetAllActive().back(), adopted);

  auto* parked = engine::GameObject::Create("Parked")->AddComponent<PoolItem>();
  Journal().clear();
  // With false the object is parked as idle, and the despawn hook runs instead.
  pool.RegisterToPool(parked, false);
  EXPECT_THAT(Journal(), ElementsAre("despawn active=0"));
  ExpectIdle(parked);
  EXPECT_EQ(pool.CurrentCount(), 0);  // adopted objects are not counted against the cap
  EXPECT_EQ(pool.Get(), parked);

  auto* gone = engine::GameObject::Create("Gone")->AddComponent<PoolItem>();
  engine::Object::DestroyImmediate(gone->gameObject());
  pool.RegisterToPool(gone);
  pool.RegisterToPool(nullptr);
  pool.Release(nullptr);
  // The three are stranger, adopted and parked. The destroyed object and the null calls add
  // nothing.
  EXPECT_EQ(pool.GetAllActive().size(), 3u);
}

TEST_F(ObjectPoolTest, ShrinkKeepsInitialSizeAndWaitsForIdleTime) {
  ObjectPool<PlainItem> pool;
  Configure(pool, 1, 0);
  pool.Initialize();
  pool.WarmUp(2);
  EXPECT_EQ(pool.IdleCount(), 3);
  EXPECT_FALSE(pool.CanShrink(0.5f));
  // 60 frames are one second, longer than the 0.5 s asked for.
  engine::Engine::StepFrames(60);
  EXPECT_TRUE(pool.CanShrink(0.5f));
  pool.WarmUp(0);  // creates nothing but counts as use
  pool.WarmUp(-3);
  EXPECT_EQ(pool.IdleCount(), 3);
  // Even a warm-up that creates nothing restarts the idle clock, so CanShrink turns false again.
  EXPECT_EQ(pool.LastUsedTime(), engine::Time::time());
  EXPECT_FALSE(pool.CanShrink(0.5f));

  // Asks for more than there is: of 3 idle copies 2 go and initialSize 1 stays. Shrink acts
  // although CanShrink has just said no, so the caller has to check the idle time first.
  pool.Shrink(5);
  EXPECT_EQ(pool.IdleCount(), 1);
  EXPECT_EQ(pool.CurrentCount(), 1);
  engine::Engine::StepFrames(120);
  EXPECT_FALSE(pool.CanShrink(0.5f));  // never below initialSize, however long idle
  EXPECT_EQ(parent_->childCount(), 1);
}

TEST_F(ObjectPoolTest, APooledObjectOutlivingItsPoolSeesNoPool) {
  PoolItem* item = nullptr;
  {
    ObjectPool<PoolItem> pool;
    Configure(pool, 0, 0);
    item = pool.Get();
    EXPECT_EQ(item->Pool(), &pool);
  }
  // The pool's scope has ended while the item lives on. Pool() must then give null and not a
  // dangling pointer, and the item can still join another pool.
  EXPECT_EQ(item->Pool(), nullptr);
  ObjectPool<PoolItem> other;
  item->SetPool(&other);
  EXPECT_EQ(item->Pool(), &other);
}

TEST_F(ObjectPoolTest, SpawnerReadsItsPoolFromDataAndFillsItWhenItStarts) {
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<ItemSpawner>();
  engine::JsonUtility::FromJsonOverwrite(R"({"objectPool": {"initialSize": 2, "maxSize": 3}})", *spawner);
  // JSON supplied just the two numbers. Prefab and parent point to objects made in this test and
  // must be set before the first step, which starts the spawner and fills the pool.
  spawner->Pool().prefab = MakeTemplate<PoolItem>();
  spawner->Pool().parent = parent_;
  EXPECT_EQ(spawner->Pool().IdleCount(), 0);
  engine::Engine::Step();
  EXPECT_EQ(spawner->Pool().IdleCount(), 2);
  EXPECT_EQ(spawner->Pool().maxSize, 3);

  PoolItem* item = spawner->PoolGet(Vector3(1, 1, 0), Quaternion::identity);
  EXPECT_THAT(spawner->PoolGetAllActive(), ElementsAre(item));
  spawner->PoolReleaseAll();
  EXPECT_TRUE(spawner->PoolGetAllActive().empty());
  // The item came from the two warm copies, so the idle count returns to 2 and no third copy was
  // made.
  EXPECT_EQ(spawner->Pool().IdleCount(), 2);
}

}  // namespace pooltest
