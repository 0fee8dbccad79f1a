#pragma once
// Registration of types with the registry, for framework and game code:
//   Register<GameStateConfigSO, ScriptableObject>("GameStateConfigSO")
//       .Field("InitialState", &GameStateConfigSO::InitialState)
//       .Method("ChanceState", &GameStateConfigSO::ChanceState);
//   RegisterStruct<Transition>("Transition").Field("From", &Transition::From);
//   RegisterEnum<GameState>("GameState").Value("None", GameState::None);
// Registering a type again replaces fields and methods of the same name.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/CallbackList.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace detail {

template <class T>
T* InstanceAs(void* p) {
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<T*>(static_cast<Object*>(p));
  else
    return static_cast<T*>(p);
}
template <class T>
const T* InstanceAs(const void* p) {
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<const T*>(static_cast<const Object*>(p));
  else
    return static_cast<const T*>(p);
}

void AddField(TypeInfo& info, FieldInfo field);
void AddMethod(TypeInfo& info, MethodInfo method);

template <class A>
struct ArgumentTraits {
  using Value = std::remove_cvref_t<A>;
  static constexpr bool isObject = false;
  static constexpr CallbackArgument::Kind kind = std::is_same_v<Value, bool> ? CallbackArgument::Kind::Bool
                                                 : std::is_enum_v<Value> || std::is_integral_v<Value>
                                                     ? CallbackArgument::Kind::Int
                                                 : std::is_floating_point_v<Value>    ? CallbackArgument::Kind::Float
                                                 : std::is_same_v<Value, std::string> ? CallbackArgument::Kind::String
                                                                                      : CallbackArgument::Kind::None;
  static_assert(kind != CallbackArgument::Kind::None,
                "a callable method takes no argument, or one int, float, bool, enum, string or object reference");
  static Value From(const CallbackArgument& a) {
    if constexpr (std::is_same_v<Value, bool>)
      return a.boolValue;
    else if constexpr (std::is_enum_v<Value> || std::is_integral_v<Value>)
      return static_cast<Value>(a.intValue);
    else if constexpr (std::is_floating_point_v<Value>)
      return static_cast<Value>(a.floatValue);
    else
      return a.stringValue;
  }
};
template <class U>
struct ArgumentTraits<Ref<U>> {
  using Target = U;
  static constexpr bool isObject = true;
  static constexpr CallbackArgument::Kind kind = CallbackArgument::Kind::Object;
  static Ref<U> From(const CallbackArgument& a) { return Ref<U>(dynamic_cast<U*>(a.objectValue.get())); }
};
template <class U>
struct ArgumentTraits<const Ref<U>&> : ArgumentTraits<Ref<U>> {};
template <class U>
requires std::is_base_of_v<Object, U>
struct ArgumentTraits<U*> {
  using Target = U;
  static constexpr bool isObject = true;
  static constexpr CallbackArgument::Kind kind = CallbackArgument::Kind::Object;
  static U* From(const CallbackArgument& a) { return dynamic_cast<U*>(a.objectValue.get()); }
};

template <class M>
struct MethodTraits;
template <class R, class C>
struct MethodTraits<R (C::*)()> {
  using Class = C;
  static constexpr bool hasArgument = false;
};
template <class R, class C>
struct MethodTraits<R (C::*)() const> : MethodTraits<R (C::*)()> {};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A)> {
  using Class = C;
  using Argument = A;
  static constexpr bool hasArgument = true;
};
template <class R, class C, class A>
struct MethodTraits<R (C::*)(A) const> : MethodTraits<R (C::*)(A)> {};

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
    static_assert(!std::is_member_function_pointer_v<M C::*>, "use Property for getter/setter pairs");
    FieldInfo f;
    f.name = std::move(name);
    f.valueType = typeid(M);
    f.read = [member](void* p, const Json& j, ReadContext& ctx) {
      FieldCodec<M>::Read(j, detail::InstanceAs<T>(p)->*member, ctx);
    };
    f.write = [member](const void* p, WriteContext& ctx) {
      return FieldCodec<M>::Write(detail::InstanceAs<T>(p)->*member, ctx);
    };
    f.copy = [member](const void* from, void* to, CopyContext& ctx) {
      FieldCodec<M>::Copy(detail::InstanceAs<T>(from)->*member, detail::InstanceAs<T>(to)->*member, ctx);
    };
    f.address = [member](void* p) -> void* { return &(detail::InstanceAs<T>(p)->*member); };
    detail::AddField(*info_, std::move(f));
    return *this;
  }

  // A field read and written through member functions (for private engine state).
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.valueType = typeid(V);
    f.read = [getter, setter](void* p, const Json& j, ReadContext& ctx) {
      T* t = detail::InstanceAs<T>(p);
      V v = std::invoke(getter, *t);
      FieldCodec<V>::Read(j, v, ctx);
      std::invoke(setter, *t, v);
    };
    f.write = [getter](const void* p, WriteContext& ctx) {
      return FieldCodec<V>::Write(std::invoke(getter, *detail::InstanceAs<T>(p)), ctx);
    };
    f.copy = [getter, setter](const void* from, void* to, CopyContext& ctx) {
      T* t = detail::InstanceAs<T>(to);
      V v = std::invoke(getter, *t);
      FieldCodec<V>::Copy(std::invoke(getter, *detail::InstanceAs<T>(from)), v, ctx);
      std::invoke(setter, *t, v);
    };
    detail::AddField(*info_, std::move(f));
    return *this;
  }

  // A method that callback lists may call by name: no argument, or one int/float/bool/enum/
  // string/object reference.
  template <class M>
  TypeBuilder& Method(std::string name, M method) {
    static_assert(std::is_base_of_v<Object, T>, "methods belong to engine object types");
    using Traits = detail::MethodTraits<M>;
    static_assert(std::is_base_of_v<typename Traits::Class, T>);
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (Traits::hasArgument) {
      using Arg = detail::ArgumentTraits<typename Traits::Argument>;
      m.argument = Arg::kind;
      if constexpr (Arg::isObject) {
        m.acceptsObject = [](const Object* o) { return dynamic_cast<const typename Arg::Target*>(o) != nullptr; };
        m.objectTypeName = TypeRegistry::NameOf(typeid(typename Arg::Target));
      } else if constexpr (std::is_enum_v<typename Arg::Value>) {
        m.enumType = &typeid(typename Arg::Value);
      }
      m.invoke = [method](Object& target, const CallbackArgument& a) {
        std::invoke(method, Target(target), Arg::From(a));
      };
    } else {
      m.invoke = [method](Object& target, const CallbackArgument&) { std::invoke(method, Target(target)); };
    }
    detail::AddMethod(*info_, std::move(m));
    return *this;
  }

  // Lets type tests on freed objects answer for an interface the type implements.
  template <class I>
  TypeBuilder& Implements() {
    info_->interfaces.emplace_back(typeid(I));
    return *this;
  }
  // Never created from data (a base type).
  TypeBuilder& Abstract() {
    info_->abstract = true;
    return *this;
  }

  TypeInfo& info() const { return *info_; }

 private:
  static T& Target(Object& target) {
    T* t = dynamic_cast<T*>(&target);
    if (!t)
      throw std::logic_error("callback target '" + target.name() + "' is not a " + TypeRegistry::NameOf(typeid(T)));
    return *t;
  }
  TypeInfo* info_;
};

template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(TypeInfo& info) : info_(&info) {}
  EnumBuilder& Value(std::string name, E value) {
    for (auto& m : info_->enumMembers)
      if (m.name == name) {
        m.value = static_cast<int64_t>(value);
        return *this;
      }
    info_->enumMembers.push_back({std::move(name), static_cast<int64_t>(value)});
    return *this;
  }

 private:
  TypeInfo* info_;
};

// An engine object type (component or asset) with its base; Base is void only for Object.
template <class T, class Base>
TypeBuilder<T> Register(std::string name) {
  static_assert(std::is_base_of_v<Object, T>, "Register is for engine object types; use RegisterStruct");
  static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base class of T");
  TypeInfo& info = TypeRegistry::Entry(typeid(T));
  TypeRegistry::SetName(info, std::move(name));
  info.kind = TypeKind::Object;
  if constexpr (!std::is_void_v<Base>) info.base = &TypeRegistry::Entry(typeid(Base));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.factory = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
  } else {
    info.abstract = true;
  }
  return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> RegisterStruct(std::string name) {
  static_assert(!std::is_base_of_v<Object, T>, "engine objects are registered with Register<T, Base>");
  static_assert(std::is_default_constructible_v<T>, "a serializable struct needs a default constructor");
  TypeInfo& info = TypeRegistry::Entry(typeid(T));
  TypeRegistry::SetName(info, std::move(name));
  info.kind = TypeKind::Struct;
  return TypeBuilder<T>(info);
}

template <class E>
EnumBuilder<E> RegisterEnum(std::string name) {
  static_assert(std::is_enum_v<E>);
  TypeInfo& info = TypeRegistry::Entry(typeid(E));
  TypeRegistry::SetName(info, std::move(name));
  info.kind = TypeKind::Enum;
  return EnumBuilder<E>(info);
}

}  // namespace engine
