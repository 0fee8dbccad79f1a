/*
 * Chooses at compile time, from a field's C++ type, how it is read, written and copied. The
 * general template takes any class as a registered struct, and the specialisations below cover
 * plain values, containers and references. Containers call the codec of their element type, so
 * nested types such as a vector of maps of references work without code of their own. Read reports
 * errors through the ReadContext, and Copy passes the CopyContext down so that references inside
 * containers and structs are remapped too.
 */
#pragma once
// How each field type reads from JSON, writes to JSON and copies for Instantiate.
//   bool, integers, float/double, std::string; enums by member name or number;
//   Vector2/3/4 and Rect as arrays of numbers ([x, y, w, h] or {"x","y","width","height"} for Rect);
//   Quaternion read from [x, y, z] Euler degrees or [x, y, z, w], written as [x, y, z, w];
//   Color read from [r, g, b(, a)] or "#RRGGBB(AA)", written as [r, g, b, a];
//   std::vector<T> as arrays, std::map<std::string, T> as objects, registered structs as objects;
//   Ref<T> as null, a local id, or an asset/template path ("path#Type" for a component on a
//   template's root); CallbackList (CallbackList.h).
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/CopyContext.h"
#include "engine/data/Json.h"
#include "engine/data/ReadContext.h"
#include "engine/data/WriteContext.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Only declared, because CallbackList.h includes this header.
class CallbackList;

namespace detail {
// Both bounds are included.
int64_t ReadInteger(const Json& value, ReadContext& ctx, int64_t min, int64_t max);
double ReadNumber(const Json& value, ReadContext& ctx);
// A number that a float holds; a larger one would silently become infinity.
float ReadFloat(const Json& value, ReadContext& ctx);
Json WriteFloat(float value);
// These functions take the type as type_info and structs as untyped pointers, so the templates
// below need neither the registry nor Serializer in this header.
int64_t ReadEnum(const std::type_info& type, const Json& value, ReadContext& ctx);
Json WriteEnum(const std::type_info& type, int64_t value);
void ReadStruct(const std::type_info& type, void* value, const Json& json, ReadContext& ctx);
Json WriteStruct(const std::type_info& type, const void* value, WriteContext& ctx);
void CopyStruct(const std::type_info& type, const void* from, void* to, CopyContext& ctx);
[[noreturn]] void FailReferenceType(const ReadContext& ctx, const Object& found, const std::type_info& wanted);
}  // namespace detail

// Registered structs (serializable value types with fields of their own).
template <class T>
struct FieldCodec {
  // A type such as a raw pointer stops the build here. A class that was never registered compiles
  // and fails only when it is read, written or copied.
  static_assert(std::is_class_v<T>, "no data-file codec for this field type");
  static void Read(const Json& json, T& value, ReadContext& ctx) { detail::ReadStruct(typeid(T), &value, json, ctx); }
  static Json Write(const T& value, WriteContext& ctx) { return detail::WriteStruct(typeid(T), &value, ctx); }
  static void Copy(const T& from, T& to, CopyContext& ctx) { detail::CopyStruct(typeid(T), &from, &to, ctx); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const Json& json, bool& value, ReadContext& ctx) {
    ctx.Expect(json.is_boolean(), json, "true or false");
    value = json.get<bool>();
  }
  static Json Write(bool value, WriteContext&) { return value; }
  static void Copy(bool from, bool& to, CopyContext&) { to = from; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
  static void Read(const Json& json, T& value, ReadContext& ctx) {
    // ReadInteger takes signed bounds, so the limit for uint64_t is cut to 2^63 - 1; a uint8_t
    // keeps its own 255, and 256 in a file is an error rather than a wrap to 0.
    constexpr int64_t max = std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                ? std::numeric_limits<int64_t>::max()
                                : static_cast<int64_t>(std::numeric_limits<T>::max());
    value = static_cast<T>(detail::ReadInteger(json, ctx, static_cast<int64_t>(std::numeric_limits<T>::min()), max));
  }
  static Json Write(T value, WriteContext&) { return value; }
  static void Copy(T from, T& to, CopyContext&) { to = from; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
  static void Read(const Json& json, T& value, ReadContext& ctx) {
    // Only float needs the range check, since the JSON number is already held as a double.
    if constexpr (std::is_same_v<T, float>)
      value = detail::ReadFloat(json, ctx);
    else
      value = static_cast<T>(detail::ReadNumber(json, ctx));
  }
  static Json Write(T value, WriteContext&) {
    if constexpr (std::is_same_v<T, float>)
      return detail::WriteFloat(value);
    else
      return static_cast<double>(value);
  }
  static void Copy(T from, T& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& json, std::string& value, ReadContext& ctx) {
    ctx.Expect(json.is_string(), json, "a string");
    value = json.get<std::string>();
  }
  static Json Write(const std::string& value, WriteContext&) { return value; }
  static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
  static void Read(const Json& json, T& value, ReadContext& ctx) {
    // The value passes through int64_t, whatever the enum's underlying type.
    value = static_cast<T>(detail::ReadEnum(typeid(T), json, ctx));
  }
  static Json Write(T value, WriteContext&) { return detail::WriteEnum(typeid(T), static_cast<int64_t>(value)); }
  static void Copy(T from, T& to, CopyContext&) { to = from; }
};

// Read and Write are defined in FieldCodec.cpp. Copy is a plain assignment because these types
// hold no references to remap.
#define ENGINE_DATA_VALUE_CODEC(Type)                                         \
  template <>                                                                 \
  struct FieldCodec<Type> {                                                   \
    static void Read(const Json& json, Type& value, ReadContext& ctx);        \
    static Json Write(const Type& value, WriteContext& ctx);                  \
    static void Copy(const Type& from, Type& to, CopyContext&) { to = from; } \
  };
ENGINE_DATA_VALUE_CODEC(Vector2)
ENGINE_DATA_VALUE_CODEC(Vector3)
ENGINE_DATA_VALUE_CODEC(Vector4)
ENGINE_DATA_VALUE_CODEC(Quaternion)
ENGINE_DATA_VALUE_CODEC(Color)
ENGINE_DATA_VALUE_CODEC(Rect)
#undef ENGINE_DATA_VALUE_CODEC

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& json, std::vector<T>& value, ReadContext& ctx) {
    ctx.Expect(json.is_array(), json, "an array");
    // Built apart and moved in at the end, so a bad element leaves the field as it was. The new
    // elements replace the old ones and are not appended.
    std::vector<T> out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      auto guard = ctx.Enter(i);
      // The element type must be default-constructible, as each item is created first and then
      // filled.
      T item{};
      FieldCodec<T>::Read(json[i], item, ctx);
      out.push_back(std::move(item));
    }
    value = std::move(out);
  }
  static Json Write(const std::vector<T>& value, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(FieldCodec<T>::Write(item, ctx));
    return out;
  }
  // Goes element by element instead of assigning the vector, because an element may hold
  // references that must point into the copied hierarchy.
  static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
    std::vector<T> out;
    out.reserve(from.size());
    for (const auto& item : from) {
      T copy{};
      FieldCodec<T>::Copy(item, copy, ctx);
      out.push_back(std::move(copy));
    }
    to = std::move(out);
  }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
  using Map = std::map<std::string, T>;
  static void Read(const Json& json, Map& value, ReadContext& ctx) {
    ctx.Expect(json.is_object(), json, "an object");
    Map out;
    for (auto it = json.begin(); it != json.end(); ++it) {
      auto guard = ctx.Enter(it.key());
      // The index operator creates the entry and Read fills it in place. Keys the field held
      // before are gone after the move below.
      FieldCodec<T>::Read(it.value(), out[it.key()], ctx);
    }
    value = std::move(out);
  }
  static Json Write(const Map& value, WriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [key, item] : value) out[key] = FieldCodec<T>::Write(item, ctx);
    return out;
  }
  static void Copy(const Map& from, Map& to, CopyContext& ctx) {
    Map out;
    for (const auto& [key, item] : from) FieldCodec<T>::Copy(item, out[key], ctx);
    to = std::move(out);
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& json, Ref<T>& value, ReadContext& ctx) {
    // Null here means the file gives no object, which clears the field; an object of the wrong
    // type is an error instead.
    Object* found = ctx.ResolveReference(json);
    if (!found) {
      value = nullptr;
      return;
    }
    T* target = Narrow(found);
    if (!target) detail::FailReferenceType(ctx, *found, typeid(T));
    value = Ref<T>(target);
  }
  static Json Write(const Ref<T>& value, WriteContext& ctx) { return ctx.EncodeReference(value.get()); }
  static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
    T* original = from.get();
    Object* mapped = original ? ctx.Remap(original) : nullptr;
    // An object outside the copied hierarchy, such as an asset, has no copy and comes back from
    // Remap unchanged, so original and copy share it.
    if (!mapped || mapped == original) {
      to = from;
      return;
    }
    to = Ref<T>(dynamic_cast<T*>(mapped));
  }

  // An object reference given for a component field means that object's component of the type,
  // as when an object is dropped on a component slot.
  static T* Narrow(Object* found) {
    // The direct cast comes first, so an object that already has the wanted type is used as it is.
    if (auto* t = dynamic_cast<T*>(found)) return t;
    if constexpr (std::is_base_of_v<Component, T>) {
      // With several components of the type this gives the one GetComponent finds; with none the
      // result is null and Read reports the mismatch.
      if (auto* go = dynamic_cast<GameObject*>(found)) return go->GetComponent<T>();
    }
    // The other way round: a component given for a game object field means the object it sits on.
    if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* c = dynamic_cast<Component*>(found)) return c->gameObject();
    }
    return nullptr;
  }
};

// Defined in CallbackList.cpp, where the list's private entries can be reached; without this
// specialisation the list would be taken for a registered struct.
template <>
struct FieldCodec<CallbackList> {
  static void Read(const Json& json, CallbackList& value, ReadContext& ctx);
  static Json Write(const CallbackList& value, WriteContext& ctx);
  static void Copy(const CallbackList& from, CallbackList& to, CopyContext& ctx);
};

}  // namespace engine
