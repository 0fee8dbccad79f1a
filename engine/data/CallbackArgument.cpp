/*
 * Builds callback arguments whose kind and value field agree, and puts a kind into words for error
 * messages. Each factory starts from a default argument and fills one value, so the fields of the
 * other kinds keep their defaults.
 */
#include "engine/data/CallbackArgument.h"

namespace engine {

CallbackArgument CallbackArgument::Int(int64_t v) {
  CallbackArgument a;
  a.kind = Kind::Int;
  a.intValue = v;
  return a;
}

CallbackArgument CallbackArgument::Float(float v) {
  CallbackArgument a;
  a.kind = Kind::Float;
  a.floatValue = v;
  return a;
}

CallbackArgument CallbackArgument::String(std::string v) {
  CallbackArgument a;
  a.kind = Kind::String;
  a.stringValue = std::move(v);
  return a;
}

CallbackArgument CallbackArgument::Bool(bool v) {
  CallbackArgument a;
  a.kind = Kind::Bool;
  a.boolValue = v;
  return a;
}

CallbackArgument CallbackArgument::ObjectRef(Ref<Object> v) {
  CallbackArgument a;
  a.kind = Kind::Object;
  a.objectValue = std::move(v);
  return a;
}

// The texts carry their own article because CallbackList::Invoke puts them straight into a
// sentence, as in "takes an int, the entry gives no argument".
const char* ToString(CallbackArgument::Kind kind) {
  switch (kind) {
    case CallbackArgument::Kind::None:
      return "no argument";
    case CallbackArgument::Kind::Int:
      return "an int";
    case CallbackArgument::Kind::Float:
      return "a float";
    case CallbackArgument::Kind::String:
      return "a string";
    case CallbackArgument::Kind::Bool:
      return "a bool";
    case CallbackArgument::Kind::Object:
      return "an object reference";
  }
  return "?";
}

}  // namespace engine
