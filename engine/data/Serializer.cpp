/*
 * Moves registered fields between JSON and instances, or from one instance to another, by running
 * each FieldInfo's own read, write or copy function. The caller must pass an instance that matches
 * the TypeInfo, because it arrives as an untyped pointer.
 */
#include "engine/data/Serializer.h"

#include <fmt/format.h>

#include "engine/data/CopyContext.h"
#include "engine/data/ReadContext.h"
#include "engine/data/WriteContext.h"

namespace engine {

void Serializer::ReadFields(const TypeInfo& type, void* instance, const Json& fields, ReadContext& ctx) {
  ctx.Expect(fields.is_object(), fields, "an object of fields");
  // The loop follows the JSON, not the type, so a field the JSON omits is left untouched. A
  // failure midway leaves the earlier fields already changed.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    auto guard = ctx.Enter(it.key());
    const FieldInfo* field = type.FindField(it.key());
    if (!field) {
      if (ctx.ignoreUnknownFields) continue;
      ctx.Fail(fmt::format("unknown field of {} (its fields: {})", type.name, type.FieldNames()));
    }
    field->read(instance, it.value(), ctx);
  }
}

Json Serializer::WriteFields(const TypeInfo& type, const void* instance, WriteContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo* field : type.AllFields()) out[field->name] = field->write(instance, ctx);
  return out;
}

namespace {

// Base fields first, as AllFields lists them, without building that list: copies run for every
// component of every instantiated template.
void CopyChain(const TypeInfo* type, const void* from, void* to, CopyContext& ctx) {
  if (!type) return;
  // The recursion reaches the topmost base before copying anything, then copies on the way back
  // down.
  CopyChain(type->base, from, to, ctx);
  for (const FieldInfo& field : type->fields) field.copy(from, to, ctx);
}

}  // namespace

void Serializer::CopyFields(const TypeInfo& type, const void* from, void* to, CopyContext& ctx) {
  CopyChain(&type, from, to, ctx);
}

}  // namespace engine
