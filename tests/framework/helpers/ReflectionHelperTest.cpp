/*
 * Checks the callables that ReflectionHelper builds from registered fields and properties. A test
 * names a member or passes its registry entry, gets back a reader or writer, and applies it to a
 * target object. Type mismatches, foreign members and missing accessors are refused with
 * std::invalid_argument while the callable is being built, before any target is involved. The
 * probe types below cover private, inherited, static, read-only and write-only members.
 */
#include "framework/helpers/ReflectionHelper.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Registration.h"

namespace reflectionhelpertest {

// A component with a private field, a static one, a serialized accessor pair and properties.
class ReflectionProbe : public engine::Behaviour {
 public:
  std::string title = "start";
  // Lets the tests confirm a write to the private field without going through reflection.
  int Hidden() const { return hidden_; }
  float Volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v; }
  int Level() const { return level_; }
  void SetLevel(int v) { level_ = v; }
  int Rank() const { return 3; }

  static inline int created = 5;

 private:
  // Opens the private members to the registration code, which has to name hidden_ and Secret.
  ENGINE_DATA_FRIEND(ReflectionProbe)
  int Secret() const { return hidden_ * 2; }
  int hidden_ = 7;
  float volume_ = 0.5f;
  int level_ = 1;
};

class DerivedProbe : public ReflectionProbe {
 public:
  bool flag = false;
};

class UnrelatedProbe : public engine::Behaviour {
 public:
  int count = 0;
};

// Rank has no setter and Pitch no getter, which gives both refusal cases. Pitch shares SetLevel,
// so writing it changes the level. The accessor pair is known by the name "volume", not by its
// member volume_.
ENGINE_REGISTER_TYPE(ReflectionProbe, engine::Behaviour, FIELD(title), PRIVATE_FIELD(hidden_),
                     ACCESSOR(Volume, SetVolume, "volume"), PROPERTY(Level, SetLevel), PROPERTY(Rank),
                     PRIVATE_PROPERTY(Secret), SETTER_PROPERTY(Pitch, SetLevel), STATIC_FIELD(created))
ENGINE_REGISTER_TYPE(DerivedProbe, ReflectionProbe, FIELD(flag))
ENGINE_REGISTER_TYPE(UnrelatedProbe, engine::Behaviour, FIELD(count))

struct ReflectionPoint {
  int x = 0;
  int y = 0;
};
ENGINE_REGISTER_STRUCT(ReflectionPoint, FIELD(x), FIELD(y))

namespace {

using Solvane::Helpers::ReflectionHelper;

// Dereferences both lookups without a check, so the type and the field must be registered under
// exactly these names.
const engine::FieldInfo& FieldOf(const char* type, const char* name) {
  return *engine::TypeRegistry::Find(type)->FindField(name);
}

TEST(ReflectionHelperTest, CompileAccessorReadsPrivateFieldsTypedOrAsData) {
  ReflectionProbe probe;
  auto read = ReflectionHelper::CompileAccessor<ReflectionProbe, int>("hidden_");
  EXPECT_EQ(read(probe), 7);
  // The same int field can be requested as Json; int itself and Json are both accepted as result
  // types.
  auto asData = ReflectionHelper::CompileAccessor<ReflectionProbe, engine::Json>(FieldOf("ReflectionProbe", "hidden_"));
  EXPECT_EQ(asData(probe), engine::Json(7)) << "any field reads as its data value";
  probe.title = "changed";
  EXPECT_EQ((ReflectionHelper::CompileAccessor<ReflectionProbe, std::string>("title")(probe)), "changed");

  ReflectionPoint point{3, 4};
  EXPECT_EQ((ReflectionHelper::CompileAccessor<ReflectionPoint, int>("y")(point)), 4) << "registered structs too";
}

TEST(ReflectionHelperTest, InheritedFieldsAreReadThroughTheDerivedType) {
  DerivedProbe derived;
  // The field entry comes from the base class while the target type is the derived one, which is
  // allowed because the derived type inherits the field.
  auto read = ReflectionHelper::CompileAccessor<DerivedProbe, int>(FieldOf("ReflectionProbe", "hidden_"));
  EXPECT_EQ(read(derived), 7);
}

TEST(ReflectionHelperTest, CompileAccessorRefusesForeignFieldsAndWrongTypes) {
  EXPECT_THROW((ReflectionHelper::CompileAccessor<UnrelatedProbe, int>(FieldOf("ReflectionProbe", "hidden_"))),
               std::invalid_argument)
      << "the target type must declare or inherit the field";
  // Inheritance counts in one direction only: a base object need not contain a field that the
  // derived class adds.
  EXPECT_THROW((ReflectionHelper::CompileAccessor<ReflectionProbe, int>(FieldOf("DerivedProbe", "flag"))),
               std::invalid_argument);
  // hidden_ is an int, and the requested type must match; no numeric conversion to float takes
  // place.
  EXPECT_THROW((ReflectionHelper::CompileAccessor<ReflectionProbe, float>("hidden_")), std::invalid_argument);
  EXPECT_THROW((ReflectionHelper::CompileAccessor<ReflectionProbe, int>("missing")), std::invalid_argument);
}

TEST(ReflectionHelperTest, GetterAndSetterGoThroughThePropertyAccessors) {
  ReflectionProbe probe;
  auto get = ReflectionHelper::CompileGetter<ReflectionProbe, float>("volume");
  auto set = ReflectionHelper::CompileSetter<ReflectionProbe, float>("volume");
  EXPECT_EQ(get(probe), 0.5f);
  set(probe, 0.25f);
  EXPECT_EQ(get(probe), 0.25f);

  auto setHidden = ReflectionHelper::CompileSetter<ReflectionProbe, int>("hidden_");
  setHidden(probe, 12);
  EXPECT_EQ(probe.Hidden(), 12) << "plain fields are written in place";
  // The value type is checked for setters too: volume is a float and cannot be set as an int.
  EXPECT_THROW((ReflectionHelper::CompileSetter<ReflectionProbe, int>("volume")), std::invalid_argument);
}

TEST(ReflectionHelperTest, AMissingAccessorIsNamed) {
  // Returns "accepted" when nothing is thrown, so a missing refusal appears as a readable mismatch
  // in the assertion.
  const auto message = [](auto make) -> std::string {
    try {
      make();
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "accepted";
  };
  // The callable is never invoked here, so the message must come from building it.
  EXPECT_EQ(message([] { ReflectionHelper::CompileGetter<ReflectionProbe, int>("Pitch"); }),
            "Property does not have a getter");
  EXPECT_EQ(message([] { ReflectionHelper::CompileSetter<ReflectionProbe, int>("Rank"); }),
            "Property does not have a setter");
}

TEST(ReflectionHelperTest, PropertiesAreReachedThroughTheirAccessorsPublicOrNot) {
  ReflectionProbe probe;
  // Built before the level is changed, yet it returns 6 afterwards, so the getter reads the object
  // at each call.
  auto level = ReflectionHelper::CompileGetter<ReflectionProbe, int>("Level");
  ReflectionHelper::CompileSetter<ReflectionProbe, int>("Level")(probe, 6);
  EXPECT_EQ(level(probe), 6);
  ReflectionHelper::CompileSetter<ReflectionProbe, int>("Pitch")(probe, 8);
  EXPECT_EQ(probe.Level(), 8) << "a setter-only property still sets";
  // The private getter doubles hidden_, so 7 becomes 14.
  EXPECT_EQ((ReflectionHelper::CompileGetter<ReflectionProbe, int>("Secret")(probe)), 14) << "a private getter";
  EXPECT_EQ(std::any_cast<int>(ReflectionHelper::CompileGetter<ReflectionProbe, std::any>("Rank")(probe)), 3);
  EXPECT_THROW((ReflectionHelper::CompileGetter<ReflectionProbe, float>("Level")), std::invalid_argument);
  // Passing the property entry directly skips the lookup by name, so the refusal rests on the
  // owning type alone.
  EXPECT_THROW((ReflectionHelper::CompileGetter<UnrelatedProbe, int>(
                   *engine::TypeRegistry::Find<ReflectionProbe>()->FindProperty("Level"))),
               std::invalid_argument)
      << "a property of another type";
}

TEST(ReflectionHelperTest, CompileAccessorReadsAnyFieldAsAValueAndAStaticFieldWithoutItsTarget) {
  ReflectionProbe probe;
  // With std::any as the result type the value keeps its own type, so the any_cast must name int
  // exactly.
  std::any hidden = ReflectionHelper::CompileAccessor<ReflectionProbe, std::any>("hidden_")(probe);
  EXPECT_EQ(std::any_cast<int>(hidden), 7);

  const engine::FieldInfo* created = engine::TypeRegistry::Find<ReflectionProbe>()->FindStaticField("created");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(engine::TypeRegistry::Find<ReflectionProbe>()->FindField("created"), nullptr) << "never serialized";
  // UnrelatedProbe is accepted here although it was refused for hidden_, because a static field
  // does not need its target.
  auto read = ReflectionHelper::CompileAccessor<UnrelatedProbe, std::any>(*created);
  UnrelatedProbe anyTarget;
  EXPECT_EQ(std::any_cast<int>(read(anyTarget)), 5);
  ReflectionProbe::created = 11;
  EXPECT_EQ((ReflectionHelper::CompileAccessor<ReflectionProbe, int>("created")(probe)), 11) << "read at each call";
  // The static outlives this test, so its starting value is put back for others that read it.
  ReflectionProbe::created = 5;
}

}  // namespace
}  // namespace reflectionhelpertest
