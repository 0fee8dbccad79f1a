#pragma once
// Registration macros, used at namespace scope in the type's .cpp (in the type's own namespace):
//   ENGINE_REGISTER_TYPE(GameStateConfigSO, ScriptableObject, FIELD(InitialState), FIELD(ValidTransitions))
//   ENGINE_REGISTER_TYPE(GameStateButton, Behaviour, FIELD(_targetState), METHOD(ChangeState))
//   ENGINE_REGISTER_STRUCT(Transition, FIELD(From), FIELD(To))
//   ENGINE_REGISTRATION(GameStateTypes) { RegisterEnum<GameState>("GameState").Value(...); }
// A class with private serialized fields declares ENGINE_DATA_FRIEND(ClassName) in its body.
// Registration runs during static initialisation, so the object file must be linked in full.
#include "engine/data/TypeBuilder.h"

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

#define ENGINE_FIELD(member) .Field(#member, &Self::member)
#define ENGINE_METHOD(method) .Method(#method, &Self::method)
#ifndef FIELD
#define FIELD(member) ENGINE_FIELD(member)
#endif
#ifndef METHOD
#define METHOD(method) ENGINE_METHOD(method)
#endif

#define ENGINE_DATA_FRIEND(T) friend void EngineRegisterType_##T();

#define ENGINE_REGISTER_TYPE(T, Base, ...)                                                 \
  void EngineRegisterType_##T();                                                           \
  void EngineRegisterType_##T() {                                                          \
    using Self [[maybe_unused]] = T;                                                       \
    ::engine::Register<T, Base>(#T) ENGINE_DATA_FOR_EACH(__VA_ARGS__);                     \
  }                                                                                        \
  namespace {                                                                              \
  [[maybe_unused]] const bool engineTypeRegistered_##T = (EngineRegisterType_##T(), true); \
  }

#define ENGINE_REGISTER_STRUCT(T, ...)                                                     \
  void EngineRegisterType_##T();                                                           \
  void EngineRegisterType_##T() {                                                          \
    using Self [[maybe_unused]] = T;                                                       \
    ::engine::RegisterStruct<T>(#T) ENGINE_DATA_FOR_EACH(__VA_ARGS__);                     \
  }                                                                                        \
  namespace {                                                                              \
  [[maybe_unused]] const bool engineTypeRegistered_##T = (EngineRegisterType_##T(), true); \
  }

#define ENGINE_REGISTRATION(Id)                                                            \
  static void EngineRegistration_##Id();                                                   \
  namespace {                                                                              \
  [[maybe_unused]] const bool engineRegistration_##Id = (EngineRegistration_##Id(), true); \
  }                                                                                        \
  static void EngineRegistration_##Id()
