/*
 * Checks what the type registry knows about a class, such as its data names, base chain, fields,
 * methods and module, and that JSON, Instantiate and reflection reach the right members through
 * it. NamedFields and Mixed exist only for these tests: one has data names and a setter that leave
 * visible traces, the other a memory layout in which the Object part does not come first. The
 * remaining tests cover a name clash, type tests on references to freed objects, and enums as
 * text.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Registration.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

using namespace engine;

namespace datatest {

// Members whose data names differ from their own, private state read from data, and an accessor.
class NamedFields : public engine::ScriptableObject {
 public:
  int shownCount = 0;
  const std::string& label() const { return label_; }
  float Volume() const { return volume_; }
  // Doubles its input so that a value passed through the setter can be told from one stored
  // directly: 0.25 in the data comes back from Volume() as 0.5.
  void SetVolume(float v) { volume_ = v * 2; }

 private:
  // The registration below stands outside the class and names the private label_, which needs this
  // access. volume_ is reached through its public accessors instead.
  ENGINE_DATA_FRIEND(NamedFields)
  std::string label_ = "none";
  float volume_ = 0;
};
ENGINE_REGISTER_TYPE(NamedFields, engine::ScriptableObject, FIELD(shownCount, "count"),
                     PRIVATE_FIELD(label_, "label"), ACCESSOR(Volume, SetVolume, "volume"))

// A component whose engine-object base is not its first: the registry passes members the Object
// part, and every kind of member must still land on the right bytes.
struct Tagged {
  virtual ~Tagged() = default;
  // Not registered, so no data sets it. A change from 7 would mean that a member was written at
  // the wrong offset.
  int tag = 7;
};
class Mixed : public Tagged, public engine::Behaviour {
 public:
  int count = 0;
  std::string label = "none";
  engine::Ref<engine::GameObject> target;
  float Scale() const { return scale_; }
  void SetScale(float s) { scale_ = s; }
  void Bump(int by) { count += by; }

 private:
  float scale_ = 1;
};
// Scale is registered both as a data field and as a property, so FindField and FindProperty each
// have an entry for it.
ENGINE_REGISTER_TYPE(Mixed, engine::Behaviour, FIELD(count), FIELD(label), FIELD(target), ACCESSOR(Scale, SetScale),
                     PROPERTY(Scale, SetScale), METHOD(Bump))

namespace {

TEST_F(DataTest, RegistrationsGiveDataNamesVisibilityAndTheirLibrary) {
  const TypeInfo* type = TypeRegistry::Find<NamedFields>();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FieldNames(), "count, label, volume");
  EXPECT_EQ(type->FindField("shownCount"), nullptr) << "the member name is not a data name";
  EXPECT_TRUE(type->FindField("count")->IsPublic());
  EXPECT_FALSE(type->FindField("label")->IsPublic());
  ASSERT_NE(type->module, nullptr);
  EXPECT_EQ(type->module->name, "engine_data_tests");
  EXPECT_EQ(TypeRegistry::Find<Transform>()->module->name, "engine_data") << "the core types too";

  // Private fields are still read from and written to data files.
  auto named = MakeObject<NamedFields>();
  JsonUtility::FromJsonOverwrite(R"({"count": 3, "label": "seen", "volume": 0.25})", *named);
  EXPECT_EQ(named->shownCount, 3);
  EXPECT_EQ(named->label(), "seen");
  EXPECT_EQ(named->Volume(), 0.5f) << "through the setter";
  // The getter supplies the stored 0.5, not the 0.25 that was read. Both sides are parsed so that
  // spacing does not matter.
  EXPECT_EQ(Json::parse(JsonUtility::ToJson(*named)), Json::parse(R"({"count": 3, "label": "seen", "volume": 0.5})"));
}

TEST_F(DataTest, RegisteredTypesKnowTheirBaseChainFactoryAndFields) {
  const TypeInfo* special = TypeRegistry::Find("SpecialConfigSO");
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special, TypeRegistry::Find<SpecialConfigSO>());
  EXPECT_EQ(special->base, TypeRegistry::Find<ConfigSO>());
  EXPECT_TRUE(special->IsA(typeid(ScriptableObject)));
  EXPECT_TRUE(special->IsA(typeid(Object)));
  EXPECT_FALSE(special->IsA(typeid(Component)));
  EXPECT_TRUE(special->CanCreate());
  // A type can be registered as a base for others without being one that can be created.
  EXPECT_FALSE(TypeRegistry::Find<ScriptableObject>()->CanCreate());

  // Base fields first, in registration order, then the type's own.
  auto fields = special->AllFields();
  // Counts the inherited fields as well, so adding a registered field to ConfigSO or
  // SpecialConfigSO changes this number.
  ASSERT_EQ(fields.size(), 18u);
  EXPECT_EQ(fields.front()->name, "count");
  EXPECT_EQ(fields.back()->name, "extra");
  EXPECT_NE(TypeRegistry::Find<Holder>()->FindField("_secret"), nullptr);
  EXPECT_NE(TypeRegistry::Find<Probe>()->FindMethod("SetMood"), nullptr);
  EXPECT_NE(TypeRegistry::Find<Probe>()->FindMethod("SetEnabled"), nullptr) << "inherited from Behaviour";
}

TEST_F(DataTest, MembersOfATypeWhoseObjectBaseIsNotItsFirstAreReadWrittenCopiedAndReflected) {
  GameObject* root = GameObject::Create("Mixed");
  Mixed* mixed;
  {
    WakeBatch batch;
    mixed = root->AddComponent<Mixed>();
  }
  // The casts to void* compare raw addresses. Comparing the typed pointers would first convert
  // Mixed* to Object* and find them equal whatever the layout.
  ASSERT_NE(static_cast<void*>(static_cast<Object*>(mixed)), static_cast<void*>(mixed)) << "the layout under test";
  JsonUtility::FromJsonOverwrite(R"({"count": 3, "label": "seen", "Scale": 0.25})", *mixed);
  EXPECT_EQ(mixed->count, 3);
  EXPECT_EQ(mixed->label, "seen");
  EXPECT_EQ(mixed->Scale(), 0.25f);
  EXPECT_EQ(mixed->tag, 7) << "the bytes before the Object part are left alone";
  // target was not in the text that was read, so it is still unset and is written as null.
  EXPECT_EQ(Json::parse(JsonUtility::ToJson(*mixed)),
            Json::parse(R"({"count": 3, "label": "seen", "target": null, "Scale": 0.25})"));

  // Points at the very object that is copied next, so the copy's reference has to be redirected to
  // the copy.
  mixed->target = Ref<GameObject>(root);
  GameObject* copy = Instantiate(root);
  auto* copied = copy->GetComponent<Mixed>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->count, 3);
  EXPECT_EQ(copied->label, "seen");
  EXPECT_EQ(copied->Scale(), 0.25f);
  EXPECT_EQ(copied->target.get(), copy) << "a reference inside the copy moves";

  const TypeInfo* type = TypeRegistry::Find<Mixed>();
  // The cast to Object* must come before the type is lost: a void* made straight from mixed would
  // hold a different address, as checked above.
  void* instance = static_cast<Object*>(mixed);
  EXPECT_EQ(type->FindField("count")->address(instance), &mixed->count);
  EXPECT_EQ(std::any_cast<std::string>(type->FindField("label")->get(instance)), "seen");
  EXPECT_FALSE(type->FindField("Scale")->HasAddress()) << "an accessor field has no address";
  EXPECT_EQ(std::any_cast<float>(type->FindField("Scale")->get(instance)), 0.25f);
  // std::any keeps the exact type it is given, hence 2.0f; a plain 2.0 would be stored as a
  // double.
  type->FindProperty("Scale")->set(instance, std::any(2.0f));
  EXPECT_EQ(std::any_cast<float>(type->FindProperty("Scale")->get(instance)), 2.0f);
  // count is still 3 from the JSON text, so adding 4 gives the 7 expected below.
  type->FindMethod("Bump")->invoke(*mixed, CallbackArgument::Int(4));
  EXPECT_EQ(mixed->count, 7);
}

TEST_F(DataTest, AnotherTypeCannotTakeARegisteredName) {
  struct Impostor : Object {};
  LogCapture log;
  // The first owner keeps the name, and the clash is logged, not thrown.
  Register<Impostor, Object>("ConfigSO", ENGINE_MODULE_NAME);
  EXPECT_EQ(TypeRegistry::Find("ConfigSO"), TypeRegistry::Find<ConfigSO>());
  EXPECT_TRUE(log.ContainsSubstring("the name 'ConfigSO' is already taken"));
}

TEST_F(DataTest, TypeTestsAnswerForDestroyedAndFreedObjects) {
  GameObject* box = Instantiate(Assets::LoadTemplate("templates/box.template.json").get());
  // These references are typed by a base class, so their static type alone cannot answer the Is
  // questions below.
  Ref<Component> holder(box->GetComponent<Holder>());
  Ref<Component> probe(box->GetComponentInChildren<Probe>());
  Ref<Object> object(box);
  Ref<ScriptableObject> asset = Assets::LoadAsset("configs/special.asset.json");

  Object::Destroy(box);
  Engine::Step();
  Engine::ResetForTests();  // drops the cached asset and frees everything

  // A reference to a freed object still counts as set, because it was once assigned, yet it
  // compares equal to null. The conversions to Ref<Object> let one loop check all four.
  for (const Ref<Object>& r : {Ref<Object>(holder), Ref<Object>(probe), object, Ref<Object>(asset)}) {
    EXPECT_TRUE(r.IsSet());
    EXPECT_TRUE(r == nullptr);
    EXPECT_EQ(r.Peek(), nullptr) << "memory is expected to be freed";
  }
  EXPECT_TRUE(holder.Is<Holder>());
  EXPECT_TRUE(holder.Is<Behaviour>());
  EXPECT_FALSE(holder.Is<Probe>());
  EXPECT_TRUE(probe.Is<ITestHook>()) << "declared with Implements<ITestHook>()";
  EXPECT_TRUE(object.Is<GameObject>());
  EXPECT_FALSE(object.Is<Component>());
  EXPECT_TRUE(asset.Is<ConfigSO>());
  EXPECT_FALSE(asset.Is<Holder>());
}

struct EnumCase {
  const char* json;
  // Compared only when error is null; the failing rows hold Calm just to fill the place.
  Mood expected;
  const char* error;  // null when the text is valid
};

TEST_F(DataTest, EnumsReadByMemberNameOrNumber) {
  // Angry is listed third but has the number 5, so numbers must be matched by value, not by
  // position.
  const EnumCase cases[] = {
      {"\"Angry\"", Mood::Angry, nullptr},
      {"5", Mood::Angry, nullptr},
      {"1", Mood::Happy, nullptr},
      {"\"Sad\"", Mood::Calm, "JSON text: 'Sad' is not a member of Mood (members: Calm, Happy, Angry)"},
      {"true", Mood::Calm, "JSON text: expected a member name of Mood or a number, got a boolean"},
      {"1.5", Mood::Calm, "JSON text: expected an integer, got 1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    if (!c.error) {
      EXPECT_EQ(JsonUtility::FromJson<Mood>(c.json), c.expected);
      continue;
    }
    try {
      JsonUtility::FromJson<Mood>(c.json);
      // ADD_FAILURE lets the remaining cases run, where FAIL would return from the test.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  EXPECT_EQ(JsonUtility::ToJson(Mood::Happy), "\"Happy\"");
  EXPECT_EQ(JsonUtility::ToJson(static_cast<Mood>(7)), "7") << "values without a member are written as numbers";
}

}  // namespace
}  // namespace datatest
