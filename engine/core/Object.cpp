#include "engine/core/Object.h"

#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t nextId = 1;
int64_t liveCount = 0;
TypeTestHook typeTestHook = nullptr;
TypeOfHook typeOfHook = nullptr;

std::vector<detail::TypeProbe>& Probes() {
  static std::vector<detail::TypeProbe> probes;
  return probes;
}
}  // namespace

void SetTypeTestHook(TypeTestHook hook) { typeTestHook = hook; }
void SetTypeOfHook(TypeOfHook hook) { typeOfHook = hook; }

namespace detail {
size_t AddTypeProbe(TypeProbe probe) {
  Probes().push_back(probe);
  return Probes().size() - 1;
}

bool RecordedIsA(const ObjectHandle& handle, size_t index, const std::type_info& target) {
  if (handle.kinds && index < handle.kinds->size()) return (*handle.kinds)[index];
  return handle.type && typeTestHook && typeTestHook(handle.type, target);
}

void ThrowMissingReference(const ObjectHandle* handle, const char* typeName) {
  if (!handle)
    throw MissingReferenceException(
        fmt::format("A reference of type {} was used but never set; assign it first", typeName));
  throw MissingReferenceException(fmt::format(
      "The object of type {} has been destroyed but you are still trying to access it; "
      "test the reference against null first",
      typeName));
}
}  // namespace detail

Object::Object() : handle_(std::make_shared<detail::ObjectHandle>()) {
  handle_->object = this;
  handle_->id = nextId++;
  ++liveCount;
}

Object::~Object() {
  handle_->object = nullptr;
  --liveCount;
}

int64_t Object::LiveCount() { return liveCount; }

void Object::ThrowIfDestroyed(std::string_view what) const {
  if (handle_->destroyed)
    throw MissingReferenceException(fmt::format(
        "{}: the object '{}' has been destroyed but you are still trying to access it", what, name_));
}

namespace {

// A dynamic cast's answer depends on the dynamic type alone. The entries are never removed, so
// handles may point at them for the whole run.
const std::vector<bool>& KindsOf(const Object& object) {
  static std::unordered_map<std::type_index, std::vector<bool>> byType;
  std::vector<bool>& kinds = byType[std::type_index(typeid(object))];
  const auto& probes = Probes();
  // Probes added since (types first tested later) are answered too.
  for (size_t i = kinds.size(); i < probes.size(); ++i) kinds.push_back(probes[i](&object));
  return kinds;
}

}  // namespace

void Object::MarkDestroyed() {
  // Type tests must keep working after the memory is gone.
  if (!handle_->type && typeOfHook) handle_->type = typeOfHook(typeid(*this));
  if (!handle_->destroyed) handle_->kinds = &KindsOf(*this);
  handle_->destroyed = true;
}

void Object::Destroy(Object* object) {
  if (object && !object->IsDestroying()) World::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (object && !object->IsDestroying()) World::DestroyNow(object);
}

}  // namespace engine
