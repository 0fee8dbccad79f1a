/*
 * Reads, writes, copies and runs the callbacks of a list. Read turns each JSON entry into a
 * target, a method name, an argument and, through Resolve, the MethodInfo to call, so a wrong name
 * fails at load. An entry added from code has no MethodInfo, and Invoke looks it up by name at
 * each call. Copy redirects the entries' references to the copied hierarchy and leaves the
 * listeners alone.
 */
#include "engine/data/CallbackList.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/MethodInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string TypeNameOf(const Object& o) {
  const TypeInfo* t = TypeRegistry::TypeOf(o);
  return t ? t->name : TypeRegistry::NameOf(typeid(o));
}

CallbackArgument ReadArgument(const MethodInfo& method, const Json* json, ReadContext& ctx) {
  using Kind = CallbackArgument::Kind;
  CallbackArgument a;
  // Set before the early returns, so an omitted argument still passes the kind check in Invoke: a
  // String method with no "argument" gets kind String and an empty text.
  a.kind = method.argument;
  // An explicit null counts as left out, so even a method without a parameter accepts it.
  bool given = json && !json->is_null();
  if (method.argument == Kind::None) {
    if (given) ctx.Fail(fmt::format("'{}' takes no argument", method.name));
    return a;
  }
  if (!given) return a;  // the parameter type's default
  switch (method.argument) {
    case Kind::Int:
      // An enum parameter has kind Int, but its type lets the file give a member name as well as a
      // number.
      if (method.enumType)
        a.intValue = detail::ReadEnum(*method.enumType, *json, ctx);
      else
        a.intValue =
            detail::ReadInteger(*json, ctx, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
      break;
    case Kind::Float:
      a.floatValue = detail::ReadFloat(*json, ctx);
      break;
    case Kind::String:
      ctx.Expect(json->is_string(), *json, "a string");
      a.stringValue = json->get<std::string>();
      break;
    case Kind::Bool:
      ctx.Expect(json->is_boolean(), *json, "true or false");
      a.boolValue = json->get<bool>();
      break;
    case Kind::Object: {
      Object* o = ctx.ResolveReference(*json);
      // A null reference skips the type test and is passed on as null.
      if (o && !method.acceptsObject(o))
        ctx.Fail(
            fmt::format("'{}' takes a {}, not {} '{}'", method.name, method.objectTypeName, TypeNameOf(*o), o->name()));
      a.objectValue = Ref<Object>(o);
      break;
    }
    case Kind::None:
      break;
  }
  return a;
}

CallbackEntry ReadEntry(const Json& json, ReadContext& ctx) {
  ctx.Expect(json.is_object(), json, "a callback object with \"target\" and \"method\"");
  // A misspelt member such as "arguments" fails here instead of being dropped, which would run the
  // method with its default value.
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "argument") {
      auto guard = ctx.Enter(it.key());
      ctx.Fail("unknown member of a callback (target, method, argument)");
    }
  if (!json.contains("target")) ctx.Fail("the callback has no \"target\"");
  if (!json.contains("method")) ctx.Fail("the callback has no \"method\"");
  Object* target = nullptr;
  {
    // The braces end this guard before "method" is entered, so each error is reported under its
    // own member.
    auto guard = ctx.Enter("target");
    target = ctx.ResolveReference(json["target"]);
    if (!target) ctx.Fail("the callback's target is missing (null)");
  }
  CallbackEntry entry;
  {
    auto guard = ctx.Enter("method");
    ctx.Expect(json["method"].is_string(), json["method"], "a method name");
    entry.method = json["method"].get<std::string>();
    Object* callee = nullptr;
    if (!CallbackList::Resolve(target, entry.method, callee, entry.resolved)) {
      const TypeInfo* t = TypeRegistry::TypeOf(*target);
      ctx.Fail(fmt::format("{} '{}' has no method '{}' (its methods: {})", TypeNameOf(*target), target->name(),
                           entry.method, t ? t->MethodNames() : "none"));
    }
    // Stores the object that has the method, perhaps a component of the named game object, because
    // Invoke calls a resolved method directly on the stored target.
    entry.target = Ref<Object>(callee);
  }
  auto guard = ctx.Enter("argument");
  entry.argument = ReadArgument(*entry.resolved, json.contains("argument") ? &json["argument"] : nullptr, ctx);
  return entry;
}

Json WriteArgument(const CallbackArgument& a, WriteContext& ctx) {
  using Kind = CallbackArgument::Kind;
  switch (a.kind) {
    case Kind::Int:
      return a.intValue;
    case Kind::Float:
      return detail::WriteFloat(a.floatValue);
    case Kind::String:
      return a.stringValue;
    case Kind::Bool:
      return a.boolValue;
    case Kind::Object:
      return ctx.EncodeReference(a.objectValue.get());
    case Kind::None:
      break;
  }
  return nullptr;
}

}  // namespace

// Nothing is checked here: with a null resolved, a wrong method name or argument kind shows up
// only as a logged error in Invoke.
void CallbackList::AddPersistent(Ref<Object> target, std::string method, CallbackArgument argument) {
  entries_.push_back(CallbackEntry{std::move(target), std::move(method), std::move(argument), nullptr});
}

int CallbackList::AddListener(std::function<void()> listener) {
  // Ids count up from 1 and clearing the listeners does not reset the count, so an old id cannot
  // remove a newer listener.
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void CallbackList::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Tries the target's own type first, then, for a game object, its components in order, so the
// first match wins. On failure info is null and callee keeps the caller's value.
bool CallbackList::Resolve(Object* target, const std::string& method, Object*& callee, const MethodInfo*& info) {
  if (!target) return false;
  if (const TypeInfo* t = TypeRegistry::TypeOf(*target)) {
    if ((info = t->FindMethod(method))) {
      callee = target;
      return true;
    }
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    for (auto& c : go->components()) {
      // A destroyed component is passed over, so a later live one with the same method can take
      // the call.
      const TypeInfo* t = c->IsDestroyed() ? nullptr : TypeRegistry::TypeOf(*c);
      if (t && (info = t->FindMethod(method))) {
        callee = c.get();
        return true;
      }
    }
  }
  info = nullptr;
  return false;
}

void CallbackList::Invoke() const {
  // Runs over a copy, because a callback may add or clear entries of this very list and that would
  // invalidate the loop.
  auto entries = entries_;
  for (const auto& e : entries) {
    Object* target = e.target.get();
    if (!target) {
      Log::Error(
          fmt::format("CallbackList: the target of '{}' is missing or destroyed; the call is skipped", e.method));
      continue;
    }
    Object* callee = target;
    const MethodInfo* method = e.resolved;
    // Only entries without a stored method are looked up; the result is not kept, since Invoke is
    // const and e belongs to the copy.
    if (!method && !Resolve(target, e.method, callee, method)) {
      Log::Error(fmt::format("CallbackList: {} '{}' has no method '{}'; register it with Method(\"{}\", ...)",
                             TypeNameOf(*target), target->name(), e.method, e.method),
                 target);
      continue;
    }
    // The invoker gets the whole argument, so a kind that differs from the parameter is refused
    // before the call. No conversion is tried: an Int entry does not fit a Float method.
    if (method->argument != e.argument.kind) {
      Log::Error(fmt::format("CallbackList: '{}' takes {}, the entry gives {}", e.method, ToString(method->argument),
                             ToString(e.argument.kind)),
                 target);
      continue;
    }
    method->invoke(*callee, e.argument);
  }
  // Copied after the entries have run, so a listener added by an entry is called in this same
  // Invoke, while one added by a listener waits for the next.
  auto listeners = listeners_;
  for (auto& [id, listener] : listeners) listener();
}

void FieldCodec<CallbackList>::Read(const Json& json, CallbackList& value, ReadContext& ctx) {
  ctx.Expect(json.is_array(), json, "an array of callbacks");
  std::vector<CallbackEntry> entries;
  for (size_t i = 0; i < json.size(); ++i) {
    auto guard = ctx.Enter(i);
    entries.push_back(ReadEntry(json[i], ctx));
  }
  // Replaced only once every entry has been read, so a failure leaves the old entries in place.
  // Listeners are not touched.
  value.entries_ = std::move(entries);
}

Json FieldCodec<CallbackList>::Write(const CallbackList& value, WriteContext& ctx) {
  Json out = Json::array();
  for (const auto& e : value.entries_) {
    Json entry = Json::object();
    entry["target"] = ctx.EncodeReference(e.target.get());
    entry["method"] = e.method;
    if (e.argument.kind != CallbackArgument::Kind::None) entry["argument"] = WriteArgument(e.argument, ctx);
    out.push_back(std::move(entry));
  }
  return out;
}

void FieldCodec<CallbackList>::Copy(const CallbackList& from, CallbackList& to, CopyContext& ctx) {
  // The copied resolved pointers still fit, because a copy has the type of its original.
  std::vector<CallbackEntry> entries = from.entries_;
  for (auto& e : entries) {
    // Remap returns the original for an object outside the copied hierarchy, so such a target
    // stays shared.
    if (Object* t = e.target.get()) e.target = Ref<Object>(ctx.Remap(t));
    if (Object* o = e.argument.objectValue.get()) e.argument.objectValue = Ref<Object>(ctx.Remap(o));
  }
  to.entries_ = std::move(entries);
}

}  // namespace engine
