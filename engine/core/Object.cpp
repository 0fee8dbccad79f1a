#include "engine/core/Object.h"

#include <fmt/format.h>

#include <cstddef>
#include <new>
#include <unordered_map>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POISON_POOL 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POISON_POOL 1
#endif
#ifdef ENGINE_POISON_POOL
#include <sanitizer/asan_interface.h>
#endif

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

// Every object's handle block (the handle with its shared count) comes from one pool of
// equal blocks: a level builds and destroys hundreds of objects, and each block was a heap call.
// Freed blocks are reused; the pool is never torn down, since handles in static storage may be
// released after every other static is gone. Free blocks are poisoned for AddressSanitizer.
class HandlePool {
 public:
  static HandlePool& Get() {
    static HandlePool* pool = new HandlePool;
    return *pool;
  }
  void* Take(size_t size) {
    if (size > kBlockSize) return ::operator new(size);
    if (!free_) Grow();
    Block* block = free_;
    Unpoison(block);
    free_ = block->next;
    return block;
  }
  void Give(void* p, size_t size) {
    if (size > kBlockSize) {
      ::operator delete(p);
      return;
    }
    auto* block = static_cast<Block*>(p);
    block->next = free_;
    free_ = block;
    Poison(block);
  }

 private:
  static constexpr size_t kBlockSize = 64;
  static constexpr size_t kBlocksPerSlab = 256;
  union Block {
    Block* next;
    alignas(std::max_align_t) std::byte bytes[kBlockSize];
  };
  void Grow() {
    auto* slab = new Block[kBlocksPerSlab];
    for (size_t i = kBlocksPerSlab; i-- > 0;) {
      slab[i].next = free_;
      free_ = &slab[i];
      Poison(&slab[i]);
    }
  }
  // The link stays readable; the rest of a free block is off limits.
  static void Poison([[maybe_unused]] Block* block) {
#ifdef ENGINE_POISON_POOL
    ASAN_POISON_MEMORY_REGION(block->bytes + sizeof(Block*), kBlockSize - sizeof(Block*));
#endif
  }
  static void Unpoison([[maybe_unused]] Block* block) {
#ifdef ENGINE_POISON_POOL
    ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
#endif
  }
  Block* free_ = nullptr;
};

template <class T>
struct PooledHandles {
  using value_type = T;
  PooledHandles() = default;
  template <class U>
  PooledHandles(const PooledHandles<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(HandlePool::Get().Take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { HandlePool::Get().Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PooledHandles<U>&) const {
    return true;
  }
};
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

Object::Object() : handle_(std::allocate_shared<detail::ObjectHandle>(PooledHandles<detail::ObjectHandle>())) {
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
// handles may point at them for the whole run. Keyed by the type's record itself, whose address
// hashes at once (a type with two records, one per library, merely gets two equal entries),
// where a type index hashes the type's whole name.
const std::vector<bool>& KindsOf(const Object& object) {
  static std::unordered_map<const std::type_info*, std::vector<bool>> byType;
  std::vector<bool>& kinds = byType[&typeid(object)];
  const auto& probes = Probes();
  // Probes added since (types first tested later) are answered too.
  for (size_t i = kinds.size(); i < probes.size(); ++i) kinds.push_back(probes[i](&object));
  return kinds;
}

}  // namespace

// Remembered on the handle at the first question, so that a scene search asks no map per
// component; asked only of objects in a scene, which are fully made.
bool detail::TypeAnswer(const Object& object, size_t probe) {
  ObjectHandle& handle = *object.handle();
  if (!handle.kinds || probe >= handle.kinds->size()) handle.kinds = &KindsOf(object);
  return probe < handle.kinds->size() && (*handle.kinds)[probe];
}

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
