/*
 * Registers a small family of types and static classes, then checks which functions
 * ReflectionHelper lists as extensions of a given type. A listing is lazy: it walks the type
 * registry each time it is iterated, module by module. Names, ModulesOf and ExpectRegistryOrder
 * turn one into something comparable. The last test registers another Square extension and nothing
 * here takes it out again, so the exact Square list in the first test holds only before that
 * point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ExtensionProbes.h"
#include "engine/data/Registration.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/helpers/ReflectionHelper.h"

namespace extensiontest {

// The base and interface named here are what lead the listing from Circle to functions that take a
// Shape or an IRound. Grow is marked as an extension too, but its declaring class is not a static
// one, so it must not be listed.
ENGINE_REGISTER_TYPE(Shape, engine::Behaviour)
ENGINE_REGISTER_TYPE(Circle, Shape, IMPLEMENTS(IRound), EXTENSION(Grow))
ENGINE_REGISTER_TYPE(Square, Shape)

// One of each kind the listing must tell apart.
struct ShapeExtensions {
  // Taking the base type makes this an extension of both Circle and Square.
  static float Area(const engine::Ref<Shape>&) { return 0; }
  static void Roll(IRound&) {}
  // Only the first parameter decides which type is extended; further ones, with or without
  // defaults, play no part.
  static float Radius(Circle*, float scale = 1) { return scale; }
  static std::string Describe(Circle*) { return "circle"; }
  // Registered as an extension below, yet it has no first parameter that could match a type.
  static Circle* Make() { return nullptr; }
  static int Secret(Circle*) { return 0; }
  static int Count(Square*) { return 4; }
};
// The registration, not the signature, marks an extension: Describe takes a Circle just as Radius
// does but is entered as a plain function, so it stays out. Secret is entered as private and shows
// up only when non-public functions are asked for.
ENGINE_REGISTER_STATIC_CLASS(ShapeExtensions, EXTENSION(Area), EXTENSION(Roll), EXTENSION(Radius), FUNCTION(Describe),
                             EXTENSION(Make), PRIVATE_EXTENSION(Secret), EXTENSION(Count))

struct Outer {
  struct Inner {
    static int Wrap(Circle*) { return 0; }
  };
};
// Wrap fits Circle in every other respect; being declared in a nested class is what keeps it out.
ENGINE_REGISTER_NESTED_STATIC_CLASS(Outer, Inner, EXTENSION(Wrap))

template <class T>
struct GenericExtensions {
  static int Twice(Circle*) { return 2; }
};
using CircleGenericExtensions = GenericExtensions<int>;
// The alias gives the template instance a plain name, but the class still counts as generic and
// its function is skipped.
ENGINE_REGISTER_STATIC_CLASS(CircleGenericExtensions, EXTENSION(Twice))

struct LateExtensions {
  // Left unregistered here, because the last test adds it while a listing already exists.
  static int Late(Square*) { return 0; }
};

namespace {

using Solvane::Helpers::BindingFlags;
using Solvane::Helpers::ExtensionMethods;
using Solvane::Helpers::ReflectionHelper;
using ::testing::UnorderedElementsAre;

// "Type.Function" for each listed function, in listing order.
std::vector<std::string> Names(const ExtensionMethods& listing) {
  std::vector<std::string> names;
  for (const engine::MethodInfo* method : listing) names.push_back(method->declaringType->name + "." + method->name);
  return names;
}

// Module by module, then type by type, as they were registered.
void ExpectRegistryOrder(const ExtensionMethods& listing) {
  // Pairs compare by module first and by type within the module second. Functions of the same
  // class give equal pairs, which still count as sorted: (0,2), (0,2), (1,0) passes.
  std::vector<std::pair<size_t, size_t>> places;
  for (const engine::MethodInfo* method : listing) {
    for (size_t m = 0; m < engine::TypeRegistry::ModuleCount(); ++m) {
      const auto& types = engine::TypeRegistry::ModuleAt(m).types;
      auto at = std::find(types.begin(), types.end(), method->declaringType);
      if (at != types.end()) places.emplace_back(m, at - types.begin());
    }
  }
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
}

// One entry per function, so a module's name repeats.
std::vector<std::string> ModulesOf(const ExtensionMethods& listing) {
  std::vector<std::string> modules;
  for (const engine::MethodInfo* method : listing) modules.push_back(method->module->name);
  return modules;
}

TEST(ExtensionMethodsTest, FindsExtensionsOnTheTypeItsBasesAndItsInterfacesOnly) {
  const engine::TypeInfo& circle = *engine::TypeRegistry::Find<Circle>();
  // Without flags only public static functions are listed, which is why Secret is absent.
  EXPECT_EQ(Names(ReflectionHelper::EnumerateExtensionMethods(circle)),
            (std::vector<std::string>{"ShapeExtensions.Area", "ShapeExtensions.Roll", "ShapeExtensions.Radius"}))
      << "not a plain static function, a parameterless one, one of another type, one declared in a nested, "
         "generic or unsealed class, nor one built into an engine module";
  // Flags passed in replace the default instead of adding to it, so the public functions disappear
  // here.
  EXPECT_EQ(Names(ReflectionHelper::EnumerateExtensionMethods(circle, BindingFlags::NonPublic | BindingFlags::Static)),
            (std::vector<std::string>{"ShapeExtensions.Secret"}));
  // Extensions are static functions, so asking for instance ones alone finds none.
  EXPECT_TRUE(Names(ReflectionHelper::EnumerateExtensionMethods(circle, BindingFlags::Public | BindingFlags::Instance))
                  .empty());
  // Square shares Area through Shape but does not implement IRound, so Roll is missing.
  EXPECT_EQ(Names(ReflectionHelper::EnumerateExtensionMethods<Square>()),
            (std::vector<std::string>{"ShapeExtensions.Area", "ShapeExtensions.Count"}));
}

TEST(ExtensionMethodsTest, AnEngineModuleContributesNothingWhateverItHolds) {
  const engine::ModuleInfo* probe = engine::TypeRegistry::FindModule("engine_probe");
  ASSERT_NE(probe, nullptr);
  // Must hold before front() is used below. It also means that adding a second class to the probe
  // module breaks this test.
  ASSERT_EQ(probe->types.size(), 1u);
  EXPECT_EQ(probe->types.front()->methods.front().name, "Poke") << "the probe's function is registered";
  for (const std::string& module : ModulesOf(ReflectionHelper::EnumerateExtensionMethods<Circle>()))
    EXPECT_EQ(module.find("engine_"), std::string::npos) << module;
}

// The helper library's own functions, found through a base and through an interface, and none
// from the engine's modules.
TEST(ExtensionMethodsTest, FindsTheHelperLibraryThroughABaseAndThroughAnInterface) {
  auto onRect = ReflectionHelper::EnumerateExtensionMethods<engine::RectTransform>();
  EXPECT_THAT(Names(onRect), UnorderedElementsAre("TransformHelper.ScaleCurve", "TransformHelper.ScaleCurveAsync",
                                                  "TransformHelper.CreateContainerForAnimation",
                                                  "RectTransformHelper.SetParentCanvas"))
      << "through the base Transform, and its own";
  ExpectRegistryOrder(onRect);
  for (const std::string& module : ModulesOf(onRect)) EXPECT_EQ(module, "framework_helpers");

  // Checked for presence only, so the library can gain more vector helpers without breaking this
  // list.
  const std::vector<std::string> onList = Names(ReflectionHelper::EnumerateExtensionMethods<std::vector<int>>());
  for (const char* expected :
       {"EnumerableExtension.Shuffle", "EnumerableExtension.TryGetMaxBy", "EnumerableExtension.TryGetMinMaxBy",
        "ArrayHelper.Count", "ArrayHelper.RemoveAt", "ListHelper.AsSpan", "ListHelper.Resize"})
    EXPECT_NE(std::find(onList.begin(), onList.end(), expected), onList.end()) << expected;
  // Both overloads are registered under one name, so the text alone cannot tell them apart.
  EXPECT_EQ(std::count(onList.begin(), onList.end(), "ListHelper.AsSpan"), 2) << "on a vector and on a pointer to one";

  auto onSequence = ReflectionHelper::EnumerateExtensionMethods<std::array<float, 3>>();
  EXPECT_EQ(Names(onSequence),
            (std::vector<std::string>{"EnumerableExtension.Shuffle", "EnumerableExtension.TryGetMaxBy",
                                      "EnumerableExtension.TryGetMinBy", "EnumerableExtension.TryGetMinMaxBy",
                                      "EnumerableExtension.TryGetSpan"}))
      << "only through the sequence interface, in registration order: an array is no vector";

  const std::vector<std::string> onVector = Names(ReflectionHelper::EnumerateExtensionMethods<engine::Vector3>());
  // An exact count: a new helper that takes a Vector3 first has to be added here.
  EXPECT_EQ(onVector.size(), 8u) << "six swizzles, With and RandomRange; the others take a Vector2 first";
}

TEST(ExtensionMethodsTest, EachEnumerationScansTheRegistryAfresh) {
  // The same listing object is used before and after the registration; each Names call iterates it
  // from the start.
  auto listing = ReflectionHelper::EnumerateExtensionMethods<Square>();
  const std::vector<std::string> before = Names(listing);
  engine::RegisterStaticClass<LateExtensions>("LateExtensions", ENGINE_MODULE_NAME)
      .Function("Late", &LateExtensions::Late, true);
  std::vector<std::string> after = before;
  // Expected at the end, since the listing follows the order of registration.
  after.push_back("LateExtensions.Late");
  EXPECT_EQ(Names(listing), after) << "registered after the listing was made";
  EXPECT_EQ(Names(listing), after) << "and again";

  auto it = listing.begin();
  ASSERT_NE(it, listing.end());
  EXPECT_EQ((*it)->name, "Area") << "the first step does only the work up to the first match";
}

}  // namespace
}  // namespace extensiontest
