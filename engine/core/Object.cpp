#include "engine/core/Object.h"

#include <fmt/format.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t nextId = 1;
int64_t liveCount = 0;
TypeTestHook typeTestHook = nullptr;
TypeOfHook typeOfHook = nullptr;
}  // namespace

void SetTypeTestHook(TypeTestHook hook) { typeTestHook = hook; }
void SetTypeOfHook(TypeOfHook hook) { typeOfHook = hook; }

namespace detail {
bool TypeInfoIsA(const TypeInfo* type, const std::type_info& target) {
  return type && typeTestHook && typeTestHook(type, target);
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

void Object::MarkDestroyed() {
  // Type tests must keep working after the memory is gone.
  if (!handle_->type && typeOfHook) handle_->type = typeOfHook(typeid(*this));
  handle_->destroyed = true;
}

void Object::Destroy(Object* object) {
  if (object && !object->IsDestroyed()) World::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (object && !object->IsDestroyed()) World::DestroyNow(object);
}

}  // namespace engine
