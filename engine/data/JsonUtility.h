#pragma once
// Reads and writes the registered fields of an object or a registered struct as JSON text, by
// field name. Reading keeps the values of fields the text does not mention and skips members it
// does not know. References are written as asset or template paths, other live objects as
// {"instanceId": n} (readable back in the same run). Bad text throws DataError.
#include <string>
#include <type_traits>

#include "engine/data/FieldCodec.h"
#include "engine/data/Json.h"

namespace engine {

class Object;

class JsonUtility {
 public:
  static std::string ToJson(const Object& object, bool prettyPrint = false);
  static void FromJsonOverwrite(const std::string& json, Object& object);

  template <class T>
  requires(!std::is_base_of_v<Object, T>) static std::string ToJson(const T& value, bool prettyPrint = false) {
    WriteContext ctx;
    return Dump(FieldCodec<T>::Write(value, ctx), prettyPrint);
  }
  template <class T>
  requires(!std::is_base_of_v<Object, T>) static void FromJsonOverwrite(const std::string& json, T& value) {
    Json parsed = Parse(json);
    ReadContext ctx = Context();
    FieldCodec<T>::Read(parsed, value, ctx);
  }
  template <class T>
  requires(!std::is_base_of_v<Object, T>) static T FromJson(const std::string& json) {
    T value{};
    FromJsonOverwrite(json, value);
    return value;
  }

 private:
  static std::string Dump(const Json& json, bool prettyPrint);
  static Json Parse(const std::string& json);
  static ReadContext Context();
};

}  // namespace engine
