/*
 * Copies templates, live scene objects and objects made in code, and checks what the copy shares
 * with its source. References that point inside the copied hierarchy must move to the matching
 * part of the copy, while those that point outside keep their target. Field values come across
 * through the registered types, so an unregistered member falls back to its default and an
 * unregistered component makes the copy fail. The journal, filled by Holder's Awake and OnEnable,
 * gives the waking order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"

using namespace engine;
using ::testing::ElementsAre;

namespace datatest {
namespace {

class InstantiateTest : public DataTest {
 protected:
  // Returns the shared template itself, not a copy, so the tests must not change it; the pointer
  // does not own it.
  GameObject* BoxTemplate() { return Assets::LoadTemplate("templates/box.template.json").get(); }
  // Goes by child index because the box has an inactive child as well: 0 is Lid, 1 is Hidden and 2
  // is Off.
  static GameObject* Child(GameObject* go, int index) { return go->transform()->GetChild(index)->gameObject(); }
};

TEST_F(InstantiateTest, ACopyOfATemplateRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* original = BoxTemplate();
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  GameObject* lid = Child(copy, 0);
  auto* holder = copy->GetComponent<Holder>();
  auto* lidHolder = lid->GetComponent<Holder>();

  EXPECT_EQ(holder->other.get(), lidHolder) << "a sibling object's component";
  EXPECT_EQ(holder->target.get(), lid);
  EXPECT_EQ(holder->anchor.get(), lid->transform());
  EXPECT_EQ(lidHolder->other.get(), holder);
  EXPECT_EQ(holder->pool.prefab.get(), lidHolder) << "inside an embedded struct";
  EXPECT_EQ(holder->pool.initialSize, 3);
  ASSERT_EQ(holder->list.size(), 3u);
  EXPECT_EQ(holder->list[2].get(), Child(copy, 1)->GetComponent<Holder>()) << "inside a list, inactive object";
  EXPECT_TRUE(holder->config.SameAs(Assets::LoadAsset("configs/main.asset.json"))) << "an outside asset stays";
  // The field is private and starts at 0, so the 42 shows that private registered fields are
  // copied too.
  EXPECT_EQ(holder->secret(), 42);

  // Callback targets and object arguments are remapped too.
  holder->onClick.Invoke();
  // Waking the copy has already written to the journal, so just the last two entries belong to
  // this Invoke.
  EXPECT_THAT(std::vector<std::string>(Journal().end() - 2, Journal().end()), ElementsAre("SetHolder:Lid", "Ping"));
  EXPECT_EQ(holder->onClick.entries()[0].target.get(), lid->GetComponent<Probe>());

  // Layout and settings of the original.
  EXPECT_EQ(copy->layer(), 3);
  EXPECT_EQ(copy->tag(), "Crate");
  EXPECT_EQ(copy->transform()->position(), original->transform()->position());
  EXPECT_EQ(lid->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_FALSE(Child(copy, 1)->activeSelf());
  EXPECT_FALSE(Child(copy, 2)->GetComponent<Holder>()->enabled());
}

TEST_F(InstantiateTest, ACopyOfALiveObjectTakesItsCurrentFieldsButNotItsRunTimeState) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Sample"));
  GameObject* panel = GameObject::Find("Panel");
  GameObject* banner = GameObject::Find("Banner");
  auto* source = panel->GetComponent<Holder>();
  source->value = 77;
  source->runtimeState = 5;
  // Banner lies outside Panel's hierarchy, which makes this the reference that must keep its
  // target; target, left as loaded, points at Panel's child and must move.
  source->other = Ref<Holder>(banner->GetComponent<Holder>());

  // Given a component, Instantiate copies the whole object with its children and returns the
  // matching component of the copy.
  Holder* copied = Instantiate(source);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, source);
  EXPECT_EQ(copied->value, 77);
  // runtimeState is not among Holder's registered fields, so the copy has the default 0 and not
  // the 5 set above.
  EXPECT_EQ(copied->runtimeState, 0);
  EXPECT_EQ(copied->other.get(), banner->GetComponent<Holder>()) << "a reference outside the copy stays";
  GameObject* button = copied->gameObject()->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copied->target.get(), button) << "a reference inside the copy moves";
  EXPECT_NE(button, panel->transform()->GetChild(0)->gameObject());
}

TEST_F(InstantiateTest, CopiesWakeInsideTheCallInHierarchyOrderAndInactiveObjectsDoNot) {
  GameObject* original = BoxTemplate();
  // The template is loaded before this marker, so if loading woke anything, its entries would
  // stand ahead of "before" and fail the match.
  Journal().push_back("before");
  GameObject* copy = Instantiate(original);
  Journal().push_back("after");
  // Parents come before children, and each object finishes both calls before the next begins. Off
  // has a disabled Holder, so it gets Awake without OnEnable; Hidden is inactive and gets neither.
  EXPECT_THAT(Journal(),
              ElementsAre("before", "Box:Awake", "Box:OnEnable", "Lid:Awake", "Lid:OnEnable", "Off:Awake", "after"));

  Journal().clear();
  Child(copy, 1)->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("Hidden:Awake", "Hidden:OnEnable")) << "an inactive object wakes when activated";
}

TEST_F(InstantiateTest, UnderAParentTheCopyKeepsTheTemplatePlacement) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->setPosition(Vector3(10, 0, 0));
  GameObject* copy = Instantiate(BoxTemplate(), parent->transform());
  EXPECT_EQ(copy->ParentObject(), parent);
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 0));
  // The template's own offset (1, 2, 0) is kept relative to the parent at (10, 0, 0), which gives
  // (11, 2, 0) in the world.
  EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 0));
}

TEST_F(InstantiateTest, AnUnregisteredComponentIsAClearErrorAndNothingIsCreated) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  child->AddComponent<Unregistered>();
  // Counted after the source objects exist, so any growth by the end would come from the failed
  // copy. The unregistered component sits on the child, which means a copy of the root could
  // already have been started.
  size_t before = World::AllObjects().size();
  try {
    Instantiate(root);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Instantiate: the component datatest::Unregistered on 'Root/Child' cannot be copied: its type is not "
                 "registered with the type registry; register it with ENGINE_REGISTER_TYPE");
  }
  EXPECT_EQ(World::AllObjects().size(), before);
}

TEST_F(InstantiateTest, ObjectsMadeInCodeAreCopiedThroughTheirRegisteredTypes) {
  GameObject* root = GameObject::Create("Made");
  Holder* holder;
  {
    WakeBatch batch;
    holder = root->AddComponent<Holder>();
    holder->value = 4;
    // Points at the object that owns the component, so after copying it must name the copy and not
    // root.
    holder->target = Ref<GameObject>(root);
  }
  GameObject* copy = Instantiate(root);
  auto* copied = copy->GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 4);
  EXPECT_EQ(copied->target.get(), copy);
}

}  // namespace
}  // namespace datatest
