/*
 * Joins the type registry, which finds the description of an object's runtime type, with the
 * serializer, which writes or reads the fields that description lists. Both object functions look
 * the type up first, so an unregistered type throws std::invalid_argument before any text is
 * parsed. The struct templates in the header share Dump, Parse and Context with them.
 */
#include "engine/data/JsonUtility.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ReferenceScope.h"
#include "engine/data/Serializer.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

const char* kSource = "JSON text";

// {"instanceId": n}: a live scene object or component of this run.
class InstanceScope final : public ReferenceScope {
 public:
  // A malformed reference fails the read, and so does an id such as -1, which is not unsigned. A
  // well-formed id that matches nothing live gives null instead.
  Object* Resolve(const Json& value, ReadContext& ctx) const override {
    if (!value.is_object() || !value.contains("instanceId") || !value["instanceId"].is_number_unsigned())
      ctx.Fail(
          fmt::format("expected a reference (null, an asset path or {{\"instanceId\": n}}), got {}", value.dump()));
    uint64_t id = value["instanceId"].get<uint64_t>();
    for (GameObject* go : World::AllObjects()) {
      if (go->GetInstanceID() == id) return go;
      for (auto& c : go->components())
        if (c->GetInstanceID() == id && !c->IsDestroyed()) return c.get();
    }
    return nullptr;
  }
};

const TypeInfo& TypeOrThrow(const Object& object) {
  const TypeInfo* type = TypeRegistry::TypeOf(object);
  if (!type)
    throw std::invalid_argument(fmt::format("JsonUtility: the type {} of '{}' is not registered with the type registry",
                                            TypeRegistry::NameOf(typeid(object)), object.name()));
  return *type;
}

}  // namespace

std::string JsonUtility::ToJson(const Object& object, bool prettyPrint) {
  WriteContext ctx;
  return Dump(Serializer::WriteFields(TypeOrThrow(object), Serializer::InstanceOf(object), ctx), prettyPrint);
}

void JsonUtility::FromJsonOverwrite(const std::string& json, Object& object) {
  const TypeInfo& type = TypeOrThrow(object);
  Json parsed = Parse(json);
  ReadContext ctx = Context();
  Serializer::ReadFields(type, Serializer::InstanceOf(object), parsed, ctx);
}

std::string JsonUtility::Dump(const Json& json, bool prettyPrint) { return prettyPrint ? json.dump(4) : json.dump(); }

Json JsonUtility::Parse(const std::string& json) { return JsonFile::Parse(json, kSource); }

ReadContext JsonUtility::Context() {
  // The context receives the scope's address and is returned to the caller, so the scope is static
  // and does not end with this call.
  static const InstanceScope scope;
  ReadContext ctx(kSource, &scope);
  ctx.ignoreUnknownFields = true;
  return ctx;
}

}  // namespace engine
