#include "framework/helpers/ReflectionHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Registration.h"

namespace reflectionhelpertest {

// A component with a private field and a property over private state.
class ReflectionProbe : public engine::Behaviour {
 public:
  std::string title = "start";
  int Hidden() const { return hidden_; }
  float Volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v; }

 private:
  ENGINE_DATA_FRIEND(ReflectionProbe)
  int hidden_ = 7;
  float volume_ = 0.5f;
};

class DerivedProbe : public ReflectionProbe {
 public:
  bool flag = false;
};

class UnrelatedProbe : public engine::Behaviour {
 public:
  int count = 0;
};

ENGINE_REGISTER_TYPE(ReflectionProbe, engine::Behaviour, FIELD(title), PRIVATE_FIELD(hidden_),
                     ACCESSOR(Volume, SetVolume, "volume"))
ENGINE_REGISTER_TYPE(DerivedProbe, ReflectionProbe, FIELD(flag))
ENGINE_REGISTER_TYPE(UnrelatedProbe, engine::Behaviour, FIELD(count))

struct ReflectionPoint {
  int x = 0;
  int y = 0;
};
ENGINE_REGISTER_STRUCT(ReflectionPoint, FIELD(x), FIELD(y))

namespace {

using Solvane::Helpers::ReflectionHelper;

const engine::FieldInfo& FieldOf(const char* type, const char* name) {
  return *engine::TypeRegistry::Find(type)->FindField(name);
}

TEST(ReflectionHelperTest, CompileAccessorReadsPrivateFieldsTypedOrAsData) {
  ReflectionProbe probe;
  auto read = ReflectionHelper::CompileAccessor<ReflectionProbe, int>("hidden_");
  EXPECT_EQ(read(probe), 7);
  auto asData = ReflectionHelper::CompileAccessor<ReflectionProbe, engine::Json>(FieldOf("ReflectionProbe", "hidden_"));
  EXPECT_EQ(asData(probe), engine::Json(7)) << "any field reads as its data value";
  probe.title = "changed";
  EXPECT_EQ((ReflectionHelper::CompileAccessor<ReflectionProbe, std::string>("title")(probe)), "changed");

  ReflectionPoint point{3, 4};
  EXPECT_EQ((ReflectionHelper::CompileAccessor<ReflectionPoint, int>("y")(point)), 4) << "registered structs too";
}

TEST(ReflectionHelperTest, InheritedFieldsAreReadThroughTheDerivedType) {
  DerivedProbe derived;
  auto read = ReflectionHelper::CompileAccessor<DerivedProbe, int>(FieldOf("ReflectionProbe", "hidden_"));
  EXPECT_EQ(read(derived), 7);
}

TEST(ReflectionHelperTest, CompileAccessorRefusesForeignFieldsAndWrongTypes) {
  EXPECT_THROW((ReflectionHelper::CompileAccessor<UnrelatedProbe, int>(FieldOf("ReflectionProbe", "hidden_"))),
               std::invalid_argument)
      << "the target type must declare or inherit the field";
  EXPECT_THROW((ReflectionHelper::CompileAccessor<ReflectionProbe, int>(FieldOf("DerivedProbe", "flag"))),
               std::invalid_argument);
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
  EXPECT_THROW((ReflectionHelper::CompileSetter<ReflectionProbe, int>("volume")), std::invalid_argument);
}

TEST(ReflectionHelperTest, AMissingAccessorIsNamed) {
  engine::FieldInfo writeOnly = FieldOf("ReflectionProbe", "volume");
  writeOnly.write = nullptr;
  engine::FieldInfo readOnly = FieldOf("ReflectionProbe", "volume");
  readOnly.read = nullptr;
  try {
    ReflectionHelper::CompileGetter<ReflectionProbe, float>(writeOnly);
    ADD_FAILURE() << "a property without a getter was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Property does not have a getter");
  }
  try {
    ReflectionHelper::CompileSetter<ReflectionProbe, float>(readOnly);
    ADD_FAILURE() << "a property without a setter was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Property does not have a setter");
  }
}

}  // namespace
}  // namespace reflectionhelpertest
