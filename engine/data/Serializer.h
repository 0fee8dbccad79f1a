#pragma once
// Reads, writes and copies all registered fields of an instance (an Object, or a struct).
#include "engine/data/Json.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class CopyContext;
class Object;
class ReadContext;
class WriteContext;

class Serializer {
 public:
  // `fields` is a JSON object of field name to value; missing fields keep their values.
  static void ReadFields(const TypeInfo& type, void* instance, const Json& fields, ReadContext& ctx);
  static Json WriteFields(const TypeInfo& type, const void* instance, WriteContext& ctx);
  static void CopyFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx);

  // The instance pointer that field accessors of Object types expect.
  static void* InstanceOf(Object& object) { return &object; }
  static const void* InstanceOf(const Object& object) { return &object; }
};

}  // namespace engine
