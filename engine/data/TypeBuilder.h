#pragma once
// The builders behind the registration macros of Registration.h, which are the way to register a
// type; the macros pass each registration the library it is built into.
// Registering a type again replaces fields, properties and methods of the same name.
//
// A registration records data, not code: a field is its name, where it lives (an offset, a static
// address or its accessors) and the operations of its value type, one table shared by every field
// of that type; the builders hand these to the out-of-line calls of TypeBuilder.cpp. Every program
// runs every registration at start, so what each one adds is resident for the whole run.
#include <any>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/CallbackList.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/GenericTypes.h"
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

// A parameter as the registry records it: engine objects by their class.
template <class A>
struct ParameterClass {
  using type = std::remove_cvref_t<A>;
};
template <class A>
requires std::is_pointer_v<std::remove_cvref_t<A>>
struct ParameterClass<A> {
  using type = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
};
template <class U>
struct ParameterClass<Ref<U>> {
  using type = std::remove_cv_t<U>;
};
template <class U>
struct ParameterClass<const Ref<U>&> : ParameterClass<Ref<U>> {};
template <class U>
struct ParameterClass<Ref<U>&> : ParameterClass<Ref<U>> {};

// A parameter's types as constants; the registry's ParameterInfo is made from it at registration.
struct ParameterShape {
  const std::type_info* type;
  const std::type_info* declared;
  const std::type_info* openForm;
  bool open;
};
template <class A>
constexpr ParameterShape ShapeOf() {
  using P = typename ParameterClass<A>::type;
  return {&typeid(P), &typeid(A), &typeid(typename OpenForm<std::remove_cvref_t<P>>::type), IsOpen<P>};
}

// A value in its data-file form, where the data files have a form for it.
template <class V>
Json WriteValue(const V& value) {
  WriteContext ctx;
  if constexpr (std::is_class_v<V> || std::is_arithmetic_v<V> || std::is_enum_v<V>)
    return FieldCodec<V>::Write(value, ctx);
  else
    return nullptr;
}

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

// The offset of a data member from the instance pointer the registry passes (the Object base of an
// engine object, the struct itself otherwise): a data-member pointer holds it, as C++ compilers
// lay them out.
template <class T, class C, class M>
std::ptrdiff_t MemberOffset(M C::*member) {
  auto of = [](auto pointer) {
    static_assert(sizeof(pointer) == sizeof(std::ptrdiff_t), "a data-member pointer is an offset");
    std::ptrdiff_t offset;
    std::memcpy(&offset, &pointer, sizeof offset);
    return offset;
  };
  if constexpr (std::is_base_of_v<Object, T>)
    return of(static_cast<M Object::*>(static_cast<M T::*>(member)));
  else
    return of(static_cast<M T::*>(member));
}

template <class V>
V& ValueAt(const FieldInfo& field, void* instance) {
  return *static_cast<V*>(static_cast<void*>(static_cast<char*>(instance) + field.offset));
}
template <class V>
const V& ValueAt(const FieldInfo& field, const void* instance) {
  return *static_cast<const V*>(static_cast<const void*>(static_cast<const char*>(instance) + field.offset));
}
void* MemberAddress(const FieldInfo& field, void* instance);
void* StaticAddress(const FieldInfo& field, void* instance);

template <class V>
struct MemberField {
  static void Read(const FieldInfo& f, void* p, const Json& j, ReadContext& ctx) {
    FieldCodec<V>::Read(j, ValueAt<V>(f, p), ctx);
  }
  static Json Write(const FieldInfo& f, const void* p, WriteContext& ctx) {
    return FieldCodec<V>::Write(ValueAt<V>(f, p), ctx);
  }
  static void Copy(const FieldInfo& f, const void* from, void* to, CopyContext& ctx) {
    FieldCodec<V>::Copy(ValueAt<V>(f, from), ValueAt<V>(f, to), ctx);
  }
  static std::any Get(const FieldInfo& f, const void* p) {
    if constexpr (std::is_copy_constructible_v<V>) return std::any(ValueAt<V>(f, p));
    return {};
  }
  static constexpr FieldOps ops = {&Read, &Write, &Copy, &MemberAddress, std::is_copy_constructible_v<V> ? &Get : nullptr};
};

template <class V>
struct StaticField {
  static std::any Get(const FieldInfo& f, const void*) {
    if constexpr (std::is_copy_constructible_v<V>) return std::any(*static_cast<const V*>(f.fixed));
    return {};
  }
  static constexpr FieldOps ops = {nullptr, nullptr, nullptr, &StaticAddress, std::is_copy_constructible_v<V> ? &Get : nullptr};
};

// A serialized field behind a getter and a setter: one table per type and signature pair.
template <class T, class G, class S>
struct AccessorField {
  using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
  static void Read(const FieldInfo& f, void* p, const Json& j, ReadContext& ctx) {
    T* t = InstanceAs<T>(p);
    V v = std::invoke(f.accessors.First<G>(), *t);
    FieldCodec<V>::Read(j, v, ctx);
    std::invoke(f.accessors.Second<S>(), *t, v);
  }
  static Json Write(const FieldInfo& f, const void* p, WriteContext& ctx) {
    return FieldCodec<V>::Write(std::invoke(f.accessors.First<G>(), *InstanceAs<T>(p)), ctx);
  }
  static void Copy(const FieldInfo& f, const void* from, void* to, CopyContext& ctx) {
    const G getter = f.accessors.First<G>();
    T* t = InstanceAs<T>(to);
    V v = std::invoke(getter, *t);
    FieldCodec<V>::Copy(std::invoke(getter, *InstanceAs<T>(from)), v, ctx);
    std::invoke(f.accessors.Second<S>(), *t, v);
  }
  static std::any Get(const FieldInfo& f, const void* p) {
    if constexpr (std::is_copy_constructible_v<V>)
      return std::any(V(std::invoke(f.accessors.First<G>(), *InstanceAs<T>(p))));
    return {};
  }
  static constexpr FieldOps ops = {&Read, &Write, &Copy, nullptr, std::is_copy_constructible_v<V> ? &Get : nullptr};
};

// A property's getter (G) and setter (S), either of which may be nullptr_t.
template <class T, class G, class S>
struct PropertyAccess {
  template <class Getter>
  struct GetterValue {
    using type = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
  };
  template <class Setter>
  struct SetterValue {
    using type = std::remove_cvref_t<typename MethodTraits<Setter>::Argument>;
  };
  static constexpr bool hasGetter = !std::is_null_pointer_v<G>;
  static constexpr bool hasSetter = !std::is_null_pointer_v<S>;
  // The property's type as the getter gives it, else as the setter takes it.
  using V = typename std::conditional_t<hasGetter, GetterValue<G>, SetterValue<S>>::type;

  static V Read(const PropertyInfo& p, const void* o) {
    return std::invoke(p.accessors.First<G>(), *const_cast<T*>(InstanceAs<T>(o)));
  }
  static std::any Get(const PropertyInfo& p, const void* o) {
    if constexpr (std::is_copy_constructible_v<V>) return std::any(Read(p, o));
    return {};
  }
  static Json Write(const PropertyInfo& p, const void* o) { return WriteValue<V>(Read(p, o)); }
  static void Set(const PropertyInfo& p, void* o, std::any value) {
    using A = typename SetterValue<S>::type;
    std::invoke(p.accessors.Second<S>(), *InstanceAs<T>(o), std::any_cast<A>(std::move(value)));
  }
};
template <class T, class G, class S>
constexpr PropertyOps PropertyOpsOf() {
  using Access = PropertyAccess<T, G, S>;
  PropertyOps ops{nullptr, nullptr, nullptr};
  if constexpr (Access::hasGetter) {
    if constexpr (std::is_copy_constructible_v<typename Access::V>) ops.get = &Access::Get;
    ops.write = &Access::Write;
  }
  if constexpr (Access::hasSetter) ops.set = &Access::Set;
  return ops;
}
template <class T, class G, class S>
inline constexpr PropertyOps kPropertyOps = PropertyOpsOf<T, G, S>();

[[noreturn]] void FailCallbackTarget(const Object& target, const std::type_info& type);

template <class T>
T& CallbackTarget(Object& target) {
  T* t = dynamic_cast<T*>(&target);
  if (!t) FailCallbackTarget(target, typeid(T));
  return *t;
}

template <class U>
bool IsObjectOf(const Object* o) {
  return dynamic_cast<const U*>(o) != nullptr;
}

// A callable method's argument and call, as constants: one per type and method signature.
struct MethodShape {
  CallbackArgument::Kind argument;
  const ParameterShape* parameter;  // null without an argument
  bool (*acceptsObject)(const Object*);
  const std::type_info* objectType;
  const std::type_info* enumType;
  void (*caller)(const MethodInfo&, Object&, const CallbackArgument&);
};

template <class T, class M>
struct MethodCall {
  using Traits = MethodTraits<M>;
  static void Call(const MethodInfo& m, Object& target, const CallbackArgument& a) {
    T& t = CallbackTarget<T>(target);
    if constexpr (Traits::hasArgument)
      std::invoke(m.function.First<M>(), t, ArgumentTraits<typename Traits::Argument>::From(a));
    else
      std::invoke(m.function.First<M>(), t);
  }
};
template <class Traits>
constexpr ParameterShape ArgumentShapeOf() {
  if constexpr (Traits::hasArgument)
    return ShapeOf<typename Traits::Argument>();
  else
    return {};
}
template <class M>
inline constexpr ParameterShape kArgumentShape = ArgumentShapeOf<MethodTraits<M>>();

template <class T, class M>
constexpr MethodShape MethodShapeOf() {
  using Traits = MethodTraits<M>;
  MethodShape shape{CallbackArgument::Kind::None, nullptr, nullptr, nullptr, nullptr, &MethodCall<T, M>::Call};
  if constexpr (Traits::hasArgument) {
    using Arg = ArgumentTraits<typename Traits::Argument>;
    shape.argument = Arg::kind;
    shape.parameter = &kArgumentShape<M>;
    if constexpr (Arg::isObject) {
      shape.acceptsObject = &IsObjectOf<typename Arg::Target>;
      shape.objectType = &typeid(typename Arg::Target);
    } else if constexpr (std::is_enum_v<typename Arg::Value>) {
      shape.enumType = &typeid(typename Arg::Value);
    }
  }
  return shape;
}
template <class T, class M>
inline constexpr MethodShape kMethodShape = MethodShapeOf<T, M>();

template <class... A>
struct ParameterList {
  static constexpr ParameterShape shapes[] = {ShapeOf<A>()...};
};
template <>
struct ParameterList<> {
  static constexpr const ParameterShape* shapes = nullptr;
};

template <class T>
std::shared_ptr<Object> Create() {
  return std::static_pointer_cast<Object>(std::make_shared<T>());
}

// The out-of-line halves of the builders (TypeBuilder.cpp).
TypeInfo& BeginType(const std::type_info& type, std::string_view name, std::string_view module, TypeKind kind,
                    const std::type_info& openForm, bool sealed);
TypeInfo& BeginObjectType(const std::type_info& type, const std::type_info* base, std::string_view name,
                          std::string_view module, const std::type_info& openForm, bool sealed,
                          std::shared_ptr<Object> (*factory)());
void AddMemberField(TypeInfo& info, std::string_view name, std::string_view dataName, const std::type_info& valueType,
                    MemberVisibility visibility, const FieldOps& ops, std::ptrdiff_t offset);
void AddAccessorField(TypeInfo& info, std::string_view name, const std::type_info& valueType,
                      MemberVisibility visibility, const FieldOps& ops, const MemberFunctions& accessors);
void AddStaticField(TypeInfo& info, std::string_view name, std::string_view dataName, const std::type_info& valueType,
                    MemberVisibility visibility, const FieldOps& ops, void* address);
void AddProperty(TypeInfo& info, std::string_view name, const std::type_info& valueType, MemberVisibility visibility,
                 const PropertyOps& ops, const MemberFunctions& accessors);
void AddMethod(TypeInfo& info, const ModuleInfo* module, std::string_view name, std::string_view dataName,
               const MethodShape& shape, const MemberFunctions& function);
void AddFunction(TypeInfo& info, const ModuleInfo* module, std::string_view name, bool extension,
                 MemberVisibility visibility, const ParameterShape* parameters, size_t count);
void AddInterface(TypeInfo& info, const std::type_info& type);
void AddEnumValue(TypeInfo& info, std::string_view name, int64_t value);

}  // namespace detail

// What every builder offers, whatever it registers.
class TypeBuilderBase {
 public:
  TypeInfo& info() const { return *info_; }

 protected:
  // `module` is where methods and functions are recorded as registered; enums have none.
  TypeBuilderBase(TypeInfo& info, ModuleInfo* module) : info_(&info), module_(module) {}

  void SetAbstract();
  void SetName(std::string_view name);
  void SetNested();

  TypeInfo* info_;
  ModuleInfo* module_;
};

template <class T>
class TypeBuilder : public TypeBuilderBase {
 public:
  TypeBuilder(TypeInfo& info, std::string_view module) : TypeBuilderBase(info, &TypeRegistry::Module(module)) {}

  // A serialized field, under `dataName` in the data files when one is given.
  template <class C, class M>
  TypeBuilder& Field(std::string_view name, M C::*member, MemberVisibility visibility = MemberVisibility::Public,
                     std::string_view dataName = {}) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
    static_assert(!std::is_member_function_pointer_v<M C::*>, "use ACCESSOR for getter/setter pairs");
    detail::AddMemberField(*info_, name, dataName, typeid(M), visibility, detail::MemberField<M>::ops,
                           detail::MemberOffset<T>(member));
    return *this;
  }

  // A serialized field read and written through member functions (for private engine state).
  template <class G, class S>
  TypeBuilder& AccessorField(std::string_view name, G getter, S setter,
                             MemberVisibility visibility = MemberVisibility::Public) {
    using Ops = detail::AccessorField<T, G, S>;
    detail::AddAccessorField(*info_, name, typeid(typename Ops::V), visibility, Ops::ops,
                             detail::MemberFunctions::Of(getter, setter));
    return *this;
  }

  // A property for reflection, never serialized: a getter, a setter or both (nullptr for none).
  template <class G, class S = std::nullptr_t>
  TypeBuilder& Property(std::string_view name, G getter, S setter = nullptr,
                        MemberVisibility visibility = MemberVisibility::Public) {
    using Ops = detail::PropertyAccess<T, G, S>;
    detail::AddProperty(*info_, name, typeid(typename Ops::V), visibility, detail::kPropertyOps<T, G, S>,
                        detail::MemberFunctions::Of(getter, setter));
    return *this;
  }

  // A static data member, for reflection; never serialized.
  template <class M>
  TypeBuilder& StaticField(std::string_view name, M* member, MemberVisibility visibility = MemberVisibility::Public,
                           std::string_view dataName = {}) {
    detail::AddStaticField(*info_, name, dataName, typeid(M), visibility, detail::StaticField<M>::ops,
                           const_cast<void*>(static_cast<const void*>(member)));
    return *this;
  }

  // A method that callback lists may call by name: no argument, or one int/float/bool/enum/
  // string/object reference.
  template <class M>
  TypeBuilder& Method(std::string_view name, M method, std::string_view dataName = {}) {
    static_assert(std::is_base_of_v<Object, T>, "methods belong to engine object types");
    static_assert(std::is_base_of_v<typename detail::MethodTraits<M>::Class, T>);
    detail::AddMethod(*info_, module_, name, dataName, detail::kMethodShape<T, M>,
                      detail::MemberFunctions::Of(method));
    return *this;
  }
  // One overload of an overloaded method, picked by its signature: MethodOf<void(int)>.
  template <class Signature>
  TypeBuilder& MethodOf(std::string_view name, Signature T::*method, std::string_view dataName = {}) {
    return Method(name, method, dataName);
  }

  // A static function, for reflection. An extension is offered in subject-first style on its
  // first parameter (see ReflectionHelper::EnumerateExtensionMethods).
  template <class R, class... A>
  TypeBuilder& Function(std::string_view name, R (*function)(A...), bool extension,
                        MemberVisibility visibility = MemberVisibility::Public) {
    (void)function;
    detail::AddFunction(*info_, module_, name, extension, visibility, detail::ParameterList<A...>::shapes,
                        sizeof...(A));
    return *this;
  }

  // Lets type tests on freed objects answer for an interface the type implements.
  template <class I>
  TypeBuilder& Implements() {
    detail::AddInterface(*info_, typeid(I));
    return *this;
  }
  // Never created from data (a base type).
  TypeBuilder& Abstract() {
    SetAbstract();
    return *this;
  }
  // A data name other than the class name (templates, nested classes).
  TypeBuilder& Named(std::string_view name) {
    SetName(name);
    return *this;
  }
  // Declared inside another class.
  TypeBuilder& Nested() {
    SetNested();
    return *this;
  }
};

template <class E>
class EnumBuilder : public TypeBuilderBase {
 public:
  EnumBuilder(TypeInfo& info, std::string_view) : TypeBuilderBase(info, nullptr) {}
  EnumBuilder& Named(std::string_view name) {
    SetName(name);
    return *this;
  }
  EnumBuilder& Nested() {
    SetNested();
    return *this;
  }
  EnumBuilder& Value(std::string_view name, E value) {
    detail::AddEnumValue(*info_, name, static_cast<int64_t>(value));
    return *this;
  }
};

// An engine object type (component or asset) with its base; Base is void only for Object.
template <class T, class Base>
TypeBuilder<T> Register(std::string_view name, std::string_view module) {
  static_assert(std::is_base_of_v<Object, T>, "Register is for engine object types; use RegisterStruct");
  static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base class of T");
  const std::type_info* base = nullptr;
  if constexpr (!std::is_void_v<Base>) base = &typeid(Base);
  std::shared_ptr<Object> (*factory)() = nullptr;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) factory = &detail::Create<T>;
  TypeInfo& info = detail::BeginObjectType(typeid(T), base, name, module,
                                           typeid(typename detail::OpenForm<T>::type), std::is_final_v<T>, factory);
  return TypeBuilder<T>(info, module);
}

template <class T>
TypeBuilder<T> RegisterStruct(std::string_view name, std::string_view module) {
  static_assert(!std::is_base_of_v<Object, T>, "engine objects are registered with Register<T, Base>");
  static_assert(std::is_default_constructible_v<T>, "a serializable struct needs a default constructor");
  TypeInfo& info = detail::BeginType(typeid(T), name, module, TypeKind::Struct,
                                     typeid(typename detail::OpenForm<T>::type), std::is_final_v<T>);
  return TypeBuilder<T>(info, module);
}

template <class E>
EnumBuilder<E> RegisterEnum(std::string_view name, std::string_view module) {
  static_assert(std::is_enum_v<E>);
  TypeInfo& info = detail::BeginType(typeid(E), name, module, TypeKind::Enum, typeid(E), true);
  return EnumBuilder<E>(info, module);
}

// A class of static functions and fields, for reflection only.
template <class C>
TypeBuilder<C> RegisterStaticClass(std::string_view name, std::string_view module) {
  TypeInfo& info = detail::BeginType(typeid(C), name, module, TypeKind::StaticClass,
                                     typeid(typename detail::OpenForm<C>::type), true);
  return TypeBuilder<C>(info, module);
}

}  // namespace engine
