#pragma once
// The one way to register a type: a macro at namespace scope in the type's own .cpp (in the
// type's own namespace), run during static initialisation; our libraries are linked whole, so
// every registration runs in every program.
//
//   ENGINE_REGISTER_TYPE(Diagram, engine::Behaviour, PRIVATE_FIELD(_checkDelay), METHOD(ShowHint))
//   ENGINE_REGISTER_STRUCT(Transition, FIELD(From), FIELD(To))
//   ENGINE_REGISTER_ENUM(GameState, VALUE(None), VALUE(Loading))
//   ENGINE_REGISTER_STATIC_CLASS(TransformHelper, EXTENSION(ScaleCurve), FUNCTION(Clamp))
//
// Members, in the order they are listed:
//   FIELD(member) / FIELD(member, "dataName")     public serialized field
//   PRIVATE_FIELD(member[, "dataName"])           private serialized field (data files read it)
//   ACCESSOR(getter, setter[, "dataName"])        serialized through member functions
//   PROPERTY(getter[, setter]) / PRIVATE_PROPERTY reflection only, named after the getter
//   SETTER_PROPERTY(Name, setter)                 a property with a setter only
//   STATIC_FIELD(member[, "name"]) / PRIVATE_STATIC_FIELD
//   METHOD(method[, "dataName"])                  callable from designer-bound callback lists
//   OVERLOAD(method, "dataName", void(int))       one overload of an overloaded method
//   EXTENSION(function[, &Self::function<engine::AnyType>])  static, subject-first on parameter 1
//   FUNCTION(function[, pointer])                 static, not an extension
//   PRIVATE_EXTENSION / PRIVATE_FUNCTION
// and options: ABSTRACT(), IMPLEMENTS(Interface), NAMED("data name").
// A class with private registered members declares ENGINE_DATA_FRIEND(ClassName) in its body.
// Classes declared inside another have NESTED forms: ENGINE_REGISTER_NESTED_STRUCT(Outer, T, ...).
// Templates are registered through a `using` alias, with NAMED giving the data name:
//   using PooledBase = Pool::Pooled<PooledParticle>;
//   ENGINE_REGISTER_TYPE(PooledBase, engine::Behaviour, NAMED("Pooled<PooledParticle>"))
#include "engine/data/DataFriend.h"
#include "engine/data/TypeBuilder.h"

// The library being built; each library's build sets it (CMakeLists.txt).
#ifndef ENGINE_MODULE_NAME
#define ENGINE_MODULE_NAME "unnamed"
#endif

#define ENGINE_DATA_PARENS ()
#define ENGINE_DATA_EXPAND(...) \
  ENGINE_DATA_EXPAND3(ENGINE_DATA_EXPAND3(ENGINE_DATA_EXPAND3(ENGINE_DATA_EXPAND3(__VA_ARGS__))))
#define ENGINE_DATA_EXPAND3(...) \
  ENGINE_DATA_EXPAND2(ENGINE_DATA_EXPAND2(ENGINE_DATA_EXPAND2(ENGINE_DATA_EXPAND2(__VA_ARGS__))))
#define ENGINE_DATA_EXPAND2(...) \
  ENGINE_DATA_EXPAND1(ENGINE_DATA_EXPAND1(ENGINE_DATA_EXPAND1(ENGINE_DATA_EXPAND1(__VA_ARGS__))))
#define ENGINE_DATA_EXPAND1(...) __VA_ARGS__
#define ENGINE_DATA_FOR_EACH(...) __VA_OPT__(ENGINE_DATA_EXPAND(ENGINE_DATA_FOR_EACH_STEP(__VA_ARGS__)))
#define ENGINE_DATA_FOR_EACH_STEP(first, ...) \
  first __VA_OPT__(ENGINE_DATA_FOR_EACH_AGAIN ENGINE_DATA_PARENS(__VA_ARGS__))
#define ENGINE_DATA_FOR_EACH_AGAIN() ENGINE_DATA_FOR_EACH_STEP

// `fallback` when nothing follows it, else what follows.
#define ENGINE_DATA_OR(fallback, ...) ENGINE_DATA_OR_SELECT(__VA_OPT__(GIVEN))(fallback __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_DATA_OR_SELECT(given) ENGINE_DATA_OR_##given
#define ENGINE_DATA_OR_(fallback) fallback
#define ENGINE_DATA_OR_GIVEN(fallback, ...) __VA_ARGS__

#define ENGINE_DATA_PUBLIC ::engine::MemberVisibility::Public
#define ENGINE_DATA_PRIVATE ::engine::MemberVisibility::Private

#define ENGINE_FIELD(member, ...) .Field(#member, &Self::member, ENGINE_DATA_PUBLIC __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_PRIVATE_FIELD(member, ...) \
  .Field(#member, &Self::member, ENGINE_DATA_PRIVATE __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_ACCESSOR(getter, setter, ...) \
  .AccessorField(ENGINE_DATA_OR(#getter __VA_OPT__(, ) __VA_ARGS__), &Self::getter, &Self::setter)
#define ENGINE_PROPERTY(getter, ...) \
  .Property(#getter, &Self::getter, ENGINE_DATA_OR(nullptr __VA_OPT__(, &Self::) __VA_ARGS__), ENGINE_DATA_PUBLIC)
#define ENGINE_PRIVATE_PROPERTY(getter, ...) \
  .Property(#getter, &Self::getter, ENGINE_DATA_OR(nullptr __VA_OPT__(, &Self::) __VA_ARGS__), ENGINE_DATA_PRIVATE)
#define ENGINE_SETTER_PROPERTY(name, setter) .Property(#name, nullptr, &Self::setter, ENGINE_DATA_PUBLIC)
#define ENGINE_STATIC_FIELD(member, ...) \
  .StaticField(#member, &Self::member, ENGINE_DATA_PUBLIC __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_PRIVATE_STATIC_FIELD(member, ...) \
  .StaticField(#member, &Self::member, ENGINE_DATA_PRIVATE __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_METHOD(method, ...) .Method(#method, &Self::method __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_OVERLOAD(method, dataName, ...) .MethodOf<__VA_ARGS__>(#method, &Self::method, dataName)
#define ENGINE_EXTENSION(function, ...) \
  .Function(#function, ENGINE_DATA_OR(&Self::function __VA_OPT__(, ) __VA_ARGS__), true, ENGINE_DATA_PUBLIC)
#define ENGINE_FUNCTION(function, ...) \
  .Function(#function, ENGINE_DATA_OR(&Self::function __VA_OPT__(, ) __VA_ARGS__), false, ENGINE_DATA_PUBLIC)
#define ENGINE_PRIVATE_EXTENSION(function, ...) \
  .Function(#function, ENGINE_DATA_OR(&Self::function __VA_OPT__(, ) __VA_ARGS__), true, ENGINE_DATA_PRIVATE)
#define ENGINE_PRIVATE_FUNCTION(function, ...) \
  .Function(#function, ENGINE_DATA_OR(&Self::function __VA_OPT__(, ) __VA_ARGS__), false, ENGINE_DATA_PRIVATE)
#define ENGINE_VALUE(member, ...) .Value(ENGINE_DATA_OR(#member __VA_OPT__(, ) __VA_ARGS__), Self::member)
#define ENGINE_ABSTRACT() .Abstract()
#define ENGINE_IMPLEMENTS(...) .Implements<__VA_ARGS__>()
#define ENGINE_NAMED(name) .Named(name)

#ifndef ENGINE_DATA_NO_SHORT_NAMES
#define FIELD ENGINE_FIELD
#define PRIVATE_FIELD ENGINE_PRIVATE_FIELD
#define ACCESSOR ENGINE_ACCESSOR
#define PROPERTY ENGINE_PROPERTY
#define PRIVATE_PROPERTY ENGINE_PRIVATE_PROPERTY
#define SETTER_PROPERTY ENGINE_SETTER_PROPERTY
#define STATIC_FIELD ENGINE_STATIC_FIELD
#define PRIVATE_STATIC_FIELD ENGINE_PRIVATE_STATIC_FIELD
#define METHOD ENGINE_METHOD
#define OVERLOAD ENGINE_OVERLOAD
#define EXTENSION ENGINE_EXTENSION
#define FUNCTION ENGINE_FUNCTION
#define PRIVATE_EXTENSION ENGINE_PRIVATE_EXTENSION
#define PRIVATE_FUNCTION ENGINE_PRIVATE_FUNCTION
#define VALUE ENGINE_VALUE
#define ABSTRACT ENGINE_ABSTRACT
#define IMPLEMENTS ENGINE_IMPLEMENTS
#define NAMED ENGINE_NAMED
#endif

#define ENGINE_DATA_REGISTRATION(Id, SelfType, ...)                                         \
  void EngineRegisterType_##Id();                                                            \
  void EngineRegisterType_##Id() {                                                           \
    using Self [[maybe_unused]] = SelfType;                                                  \
    __VA_ARGS__;                                                                             \
  }                                                                                          \
  namespace {                                                                                \
  [[maybe_unused]] const bool engineTypeRegistered_##Id = (EngineRegisterType_##Id(), true); \
  }

// An engine object type (component or asset) and its base.
#define ENGINE_REGISTER_TYPE(T, Base, ...) \
  ENGINE_DATA_REGISTRATION(T, T, ::engine::Register<T, Base>(#T, ENGINE_MODULE_NAME) ENGINE_DATA_FOR_EACH(__VA_ARGS__))
// A serializable value type with fields of its own.
#define ENGINE_REGISTER_STRUCT(T, ...) \
  ENGINE_DATA_REGISTRATION(T, T, ::engine::RegisterStruct<T>(#T, ENGINE_MODULE_NAME) ENGINE_DATA_FOR_EACH(__VA_ARGS__))
// An enum, read from data files by member name (or number).
#define ENGINE_REGISTER_ENUM(E, ...) \
  ENGINE_DATA_REGISTRATION(E, E, ::engine::RegisterEnum<E>(#E, ENGINE_MODULE_NAME) ENGINE_DATA_FOR_EACH(__VA_ARGS__))
// A class of static functions and fields, for reflection.
#define ENGINE_REGISTER_STATIC_CLASS(C, ...)                                                   \
  ENGINE_DATA_REGISTRATION(C, C,                                                            \
                           ::engine::RegisterStaticClass<C>(#C, ENGINE_MODULE_NAME)         \
                               ENGINE_DATA_FOR_EACH(__VA_ARGS__))

// The same for a class declared inside `Outer`, named T in the data files unless NAMED says
// otherwise; `Outer` declares ENGINE_DATA_FRIEND(T) when T is private to it.
#define ENGINE_REGISTER_NESTED_TYPE(Outer, T, Base, ...)                                   \
  ENGINE_DATA_REGISTRATION(T, Outer::T,                                                    \
                           ::engine::Register<Outer::T, Base>(#T, ENGINE_MODULE_NAME).Nested() \
                               ENGINE_DATA_FOR_EACH(__VA_ARGS__))
#define ENGINE_REGISTER_NESTED_STRUCT(Outer, T, ...)                                      \
  ENGINE_DATA_REGISTRATION(T, Outer::T,                                                   \
                           ::engine::RegisterStruct<Outer::T>(#T, ENGINE_MODULE_NAME).Nested() \
                               ENGINE_DATA_FOR_EACH(__VA_ARGS__))
#define ENGINE_REGISTER_NESTED_ENUM(Outer, E, ...)                                      \
  ENGINE_DATA_REGISTRATION(E, Outer::E,                                                 \
                           ::engine::RegisterEnum<Outer::E>(#E, ENGINE_MODULE_NAME).Nested() \
                               ENGINE_DATA_FOR_EACH(__VA_ARGS__))
#define ENGINE_REGISTER_NESTED_STATIC_CLASS(Outer, C, ...)                                         \
  ENGINE_DATA_REGISTRATION(C, Outer::C,                                                         \
                           ::engine::RegisterStaticClass<Outer::C>(#C, ENGINE_MODULE_NAME).Nested() \
                               ENGINE_DATA_FOR_EACH(__VA_ARGS__))
