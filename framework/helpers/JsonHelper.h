#pragma once
// Single objects and arrays as JSON text through the engine's JSON utility; arrays travel in
// a wrapper object whose one member is "array", since the utility reads and writes objects.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonUtility.h"

namespace Solvane::Helpers {

class JsonHelper {
  template <class T>
  struct Wrapper {
    std::vector<T> array;
  };
  template <class>
  friend struct engine::FieldCodec;

 public:
  // Registered structs and field types (not engine objects, which are read in place).
  template <class T>
  static T FromJson(const std::string& json) {
    return engine::JsonUtility::FromJson<T>(json);
  }

  template <class T>
  static std::string ToJson(const T& data) {
    return engine::JsonUtility::ToJson(data);
  }

  // `json` holds a bare array; it becomes the wrapper's "array" member before it is read.
  template <class T>
  static std::vector<T> FromJsonArray(const std::string& json) {
    return engine::JsonUtility::FromJson<Wrapper<T>>("{\"array\":" + json + "}").array;
  }

  // An object whose only member "array" holds the elements.
  template <class T>
  static std::string ToJsonArray(const std::vector<T>& array) {
    Wrapper<T> wrapper;
    wrapper.array = array;
    return engine::JsonUtility::ToJson(wrapper);
  }
};

}  // namespace Solvane::Helpers

template <class T>
struct engine::FieldCodec<Solvane::Helpers::JsonHelper::Wrapper<T>> {
  using Wrapper = Solvane::Helpers::JsonHelper::Wrapper<T>;
  static constexpr const char* kMember = "array";

  static void Read(const Json& json, Wrapper& value, ReadContext& ctx) {
    ctx.Expect(json.is_object(), json, "an object");
    auto member = json.find(kMember);
    if (member == json.end()) return;
    auto guard = ctx.Enter(kMember);
    FieldCodec<std::vector<T>>::Read(*member, value.array, ctx);
  }
  static Json Write(const Wrapper& value, WriteContext& ctx) {
    Json out = Json::object();
    out[kMember] = FieldCodec<std::vector<T>>::Write(value.array, ctx);
    return out;
  }
  static void Copy(const Wrapper& from, Wrapper& to, CopyContext& ctx) {
    FieldCodec<std::vector<T>>::Copy(from.array, to.array, ctx);
  }
};
