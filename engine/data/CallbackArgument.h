/*
 * Holds one optional value as a kind and a field per type; only the field that kind names counts,
 * and the factories set the two together.
 */
#pragma once
// The optional argument of a designer-bound callback.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

struct CallbackArgument {
  enum class Kind { None, Int, Float, String, Bool, Object };

  Kind kind = Kind::None;
  // Also carries enum arguments, which have no kind of their own.
  int64_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  bool boolValue = false;
  Ref<Object> objectValue;

  static CallbackArgument Int(int64_t v);
  static CallbackArgument Float(float v);
  static CallbackArgument String(std::string v);
  static CallbackArgument Bool(bool v);
  static CallbackArgument ObjectRef(Ref<Object> v);
};

const char* ToString(CallbackArgument::Kind kind);

}  // namespace engine
