#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scratch.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct State {
  // In creation order; a destroyed object leaves a hole (null) until the sweep closes it.
  std::vector<std::shared_ptr<GameObject>> objects;
  size_t objectHoles = 0;
  std::vector<Behaviour*> behaviours;                        // update order; holes compacted at sweep
  size_t holes = 0;
  std::vector<Ref<Behaviour>> pendingStarts;  // handles: a behaviour may die before its start
  std::vector<Ref<Object>> pendingDestroys;
  std::vector<std::shared_ptr<Object>> corpses;
  std::vector<std::shared_ptr<Object>> freeing;  // the corpses a sweep frees, storage kept
  int batchDepth = 0;
  std::vector<Ref<GameObject>> batchObjects;
  std::vector<Ref<Component>> batchComponents;
};

State& S() {
  static State state;
  return state;
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void UnregisterSlot(Behaviour* b, int& slot) {
  auto& s = S();
  if (slot >= 0 && slot < static_cast<int>(s.behaviours.size()) && s.behaviours[slot] == b) {
    s.behaviours[slot] = nullptr;
    ++s.holes;
  }
  slot = -1;
}

}  // namespace

void World::Adopt(std::shared_ptr<GameObject> object) {
  auto& s = S();
  GameObject* raw = object.get();
  raw->worldSlot_ = s.objects.size();
  s.objects.push_back(std::move(object));
  if (s.batchDepth > 0 && !raw->IsTemplate()) s.batchObjects.emplace_back(raw);
}

std::vector<GameObject*> World::AllObjects() {
  std::vector<GameObject*> out;
  for (auto& go : S().objects)
    if (go && !go->IsDestroyed() && !go->IsTemplate()) out.push_back(go.get());
  return out;
}

void World::BeginBatch() { ++S().batchDepth; }

bool World::InBatch() { return S().batchDepth > 0; }

void World::EndBatch() {
  auto& s = S();
  if (s.batchDepth == 0 || --s.batchDepth > 0) return;
  // Taken out into storage kept between batches (a batch closed by a wake inside this one gets
  // its own), so that the batch lists keep theirs too.
  static Scratch<Ref<GameObject>> objectLists;
  static Scratch<Ref<Component>> componentLists;
  static Scratch<uint64_t> idLists;
  Scratch<Ref<GameObject>>::Lease objectLease(objectLists);
  Scratch<Ref<Component>>::Lease componentLease(componentLists);
  Scratch<uint64_t>::Lease idLease(idLists);
  std::vector<Ref<GameObject>>& objects = objectLease.items();
  std::vector<Ref<Component>>& components = componentLease.items();
  objects.swap(s.batchObjects);
  components.swap(s.batchComponents);
  std::vector<uint64_t>& created = idLease.items();
  created.reserve(objects.size());
  for (auto& ref : objects)
    if (ref) created.push_back(ref->GetInstanceID());
  std::sort(created.begin(), created.end());  // sorted already: ids grow with creation
  for (auto& ref : objects) {
    GameObject* go = ref.get();
    if (!go) continue;
    GameObject* parent = go->ParentObject();
    if (!parent || !std::binary_search(created.begin(), created.end(), parent->GetInstanceID())) RefreshActivation(go);
  }
  for (auto& ref : components)
    if (Component* c = ref.get()) RefreshComponent(c);
}

void World::RefreshActivation(GameObject* go) {
  // A dying object is not woken or enabled again by its own callbacks.
  if (!go || go->IsDestroying() || go->IsTemplate() || InBatch()) return;
  bool want = go->activeInHierarchy();
  if (want == go->activeApplied_) return;
  go->activeApplied_ = want;
  auto& comps = go->components_;
  if (want) {
    for (size_t i = 0; i < comps.size(); ++i) {
      if (go->IsDestroyed() || !go->activeApplied_) return;
      auto keep = comps[i];
      auto* b = KindCast<Behaviour>(keep.get());
      if (!b || b->IsDestroyed()) continue;
      b->EngineAwake();
      if (b->enabled_ && !b->enableApplied_ && go->activeApplied_ && !b->IsDestroyed()) b->EngineEnable();
    }
  } else {
    for (size_t i = 0; i < comps.size(); ++i) {
      auto keep = comps[i];
      auto* b = KindCast<Behaviour>(keep.get());
      if (!b || b->IsDestroyed()) continue;
      if (b->enableApplied_) b->EngineDisable();
      Behaviour::HostStopped().InvokeGuarded("HostStopped handler", b);
    }
  }
  // The children as handles (callbacks may change or destroy them), on one stack that nested
  // refreshes share, so that activating a hierarchy makes no list per object.
  static std::vector<Ref<GameObject>> stack;
  struct Pop {
    size_t first;
    ~Pop() { stack.resize(first); }
  } pop{stack.size()};
  for (Transform* child : go->transform()->children()) stack.emplace_back(child->gameObject());
  const size_t last = stack.size();
  for (size_t i = pop.first; i < last; ++i)
    if (GameObject* c = stack[i].get()) RefreshActivation(c);
}

void World::RefreshComponent(Component* c) {
  GameObject* go = c->owner_;
  if (!go || go->IsTemplate() || c->IsDestroying()) return;
  if (InBatch()) {
    S().batchComponents.emplace_back(c);
    return;
  }
  auto* b = KindCast<Behaviour>(c);
  if (!b) return;
  if (go->activeApplied_) {
    b->EngineAwake();
    if (b->IsDestroyed() || !go->activeApplied_) return;
    if (b->enabled_ && !b->enableApplied_) b->EngineEnable();
    else if (!b->enabled_ && b->enableApplied_) b->EngineDisable();
  } else if (b->enableApplied_) {
    b->EngineDisable();
  }
}

void World::RegisterBehaviour(Behaviour* b) {
  auto& s = S();
  b->updateSlot_ = static_cast<int>(s.behaviours.size());
  s.behaviours.push_back(b);
}

void World::QueueStart(Behaviour* b) {
  if (b->startQueued_ || b->started_) return;
  b->startQueued_ = true;
  S().pendingStarts.emplace_back(b);
}

void World::RunPendingStarts() {
  auto& s = S();
  // Starts queued by a Start run in this same pass.
  for (size_t i = 0; i < s.pendingStarts.size(); ++i) {
    Behaviour* b = s.pendingStarts[i].get();
    if (!b) continue;
    b->startQueued_ = false;
    if (!b->enableApplied_ || b->started_) continue;
    b->EngineStart();
  }
  s.pendingStarts.clear();
}

namespace {

// The update order as the pass began: behaviours created by an update wait for the next frame.
// Destroyed ones keep their memory until the sweep, so the pointers stay readable.
template <class Call>
void EachStartedAndEnabled(Call call) {
  static Scratch<Behaviour*> copies;
  Scratch<Behaviour*>::Lease lease(copies);
  std::vector<Behaviour*>& snapshot = lease.items();
  snapshot.assign(S().behaviours.begin(), S().behaviours.end());
  for (Behaviour* b : snapshot)
    if (b && !b->IsDestroyed() && b->HasStarted() && b->IsEnableApplied()) call(b);
}

}  // namespace

void World::RunUpdates() {
  EachStartedAndEnabled([](Behaviour* b) { b->EngineUpdate(); });
}

void World::RunLateUpdates() {
  EachStartedAndEnabled([](Behaviour* b) { b->EngineLateUpdate(); });
}

void World::ApplicationQuit() {
  auto snapshot = S().behaviours;
  for (Behaviour* b : snapshot)
    if (b && !b->IsDestroyed() && b->awoken_ && b->owner_->activeApplied_) b->EngineApplicationQuit();
}

void World::QueueDestroy(Object* object) { S().pendingDestroys.emplace_back(object); }

void World::RunDeferredDestroys() {
  auto& s = S();
  while (!s.pendingDestroys.empty()) {
    auto batch = std::move(s.pendingDestroys);
    s.pendingDestroys.clear();
    // One failing destroy must not cost the others of the frame.
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (!o) continue;
      try {
        DestroyNow(o);
      } catch (const std::exception& e) {
        Log::Exception(e, "Destroying '" + o->name() + "'", o);
      }
    }
  }
}

namespace {

void DestroyComponent(Component* c) {
  c->handle()->destroying = true;
  GameObject* go = c->gameObject();
  if (auto* b = KindCast<Behaviour>(c)) {
    if (b->IsEnableApplied()) b->EngineDisable();
    Behaviour::HostStopped().InvokeGuarded("HostStopped handler", b);
    if (b->HasAwoken()) b->EngineDestroy();
    World::Unregister(b);
  }
  World::Bury(c->shared_from_this());
  World::Detach(go, c);
}

// The callbacks may have given the dying objects new children or moved some of them out; no
// list may point into the subtree once its memory goes.
void DetachSubtree(GameObject* root, const std::vector<GameObject*>& subtree) {
  static Scratch<GameObject*> sorted;
  Scratch<GameObject*>::Lease lease(sorted);
  std::vector<GameObject*>& members = lease.items();
  members.assign(subtree.begin(), subtree.end());
  std::sort(members.begin(), members.end());
  auto member = [&members](GameObject* g) { return std::binary_search(members.begin(), members.end(), g); };
  for (GameObject* g : subtree) {
    for (;;) {
      std::vector<Ref<GameObject>> newcomers;
      for (Transform* child : g->transform()->children()) {
        GameObject* c = child->gameObject();
        if (!member(c) && !c->IsDestroying()) newcomers.emplace_back(c);
      }
      if (newcomers.empty()) break;
      for (auto& child : newcomers)
        if (GameObject* c = child.get()) World::DestroyNow(c);
    }
  }
  for (GameObject* g : subtree) {
    GameObject* parent = g->ParentObject();
    if (g == root || !parent || !member(parent)) World::Detach(g->transform());
  }
}

}  // namespace

void World::DestroyNow(Object* object) {
  if (!object || object->IsDestroying()) return;
  if (auto* t = KindCast<Transform>(object)) {
    Log::Error("Destroying the Transform of '" + t->name() + "' is not allowed; destroy its game object instead", t);
    return;
  }
  if (auto* c = KindCast<Component>(object)) {
    DestroyComponent(c);
    Kill(c);
    return;
  }
  auto* go = KindCast<GameObject>(object);
  if (!go) {
    Kill(object);
    return;
  }
  // Storage kept between destroys (a destroy inside a callback gets its own).
  static Scratch<GameObject*> subtrees;
  Scratch<GameObject*>::Lease subtreeLease(subtrees);
  std::vector<GameObject*>& subtree = subtreeLease.items();
  CollectSubtree(go, subtree);
  auto& s = S();
  // Hold the memory for the rest of the frame, whatever the callbacks do, and ignore destroys
  // of anything in the subtree that the callbacks ask for.
  static Scratch<std::shared_ptr<Object>> keeps;
  Scratch<std::shared_ptr<Object>>::Lease keepLease(keeps);
  std::vector<std::shared_ptr<Object>>& keep = keepLease.items();
  keep.reserve(subtree.size());
  for (GameObject* g : subtree) {
    keep.push_back(g->shared_from_this());
    g->handle()->destroying = true;
    for (auto& c : g->components_) c->handle()->destroying = true;
  }
  // The callbacks may add or remove components: each object's list is copied first, into
  // storage kept between destroys (a destroy inside a callback gets its own).
  static Scratch<std::shared_ptr<Component>> copies;
  for (GameObject* g : subtree) {
    bool wasActive = g->activeApplied_;
    g->activeApplied_ = false;
    Scratch<std::shared_ptr<Component>>::Lease lease(copies);
    lease.items().assign(g->components_.begin(), g->components_.end());
    for (auto& c : lease.items()) {
      auto* b = KindCast<Behaviour>(c.get());
      if (!b) continue;
      if (wasActive && b->enableApplied_) b->EngineDisable();
      Behaviour::HostStopped().InvokeGuarded("HostStopped handler", b);
    }
  }
  for (GameObject* g : subtree) {
    Scratch<std::shared_ptr<Component>>::Lease lease(copies);
    lease.items().assign(g->components_.begin(), g->components_.end());
    for (auto& c : lease.items())
      if (auto* b = KindCast<Behaviour>(c.get()); b && b->awoken_) b->EngineDestroy();
  }
  DetachSubtree(go, subtree);
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      if (auto* b = KindCast<Behaviour>(c.get())) Unregister(b);
      if (!c->IsDestroyed()) Kill(c.get());
    }
    Kill(g);
    if (g->worldSlot_ < s.objects.size() && s.objects[g->worldSlot_].get() == g) {
      s.corpses.push_back(std::move(s.objects[g->worldSlot_]));
      ++s.objectHoles;
    }
  }
  for (auto& k : keep) s.corpses.push_back(std::move(k));
}

void World::Unregister(Behaviour* b) { UnregisterSlot(b, b->updateSlot_); }

void World::Kill(Object* object) {
  if (object->IsDestroyed()) return;
  object->OnObjectDestroyed();
  object->MarkDestroyed();
}

void World::Detach(GameObject* go, Component* c) { go->RemoveComponent(c); }

void World::Detach(Transform* t) { t->DetachFromParent(); }

void World::MoveToScene(GameObject* go, int sceneHandle) {
  go->transform()->SetSceneRecursive(sceneHandle);
  go->transform()->AttachUnder(nullptr);
}

void World::Bury(std::shared_ptr<Object> corpse) { S().corpses.push_back(std::move(corpse)); }

void World::Sweep() {
  auto& s = S();
  if (s.holes > 0) {
    std::vector<Behaviour*> compact;
    compact.reserve(s.behaviours.size() - s.holes);
    for (Behaviour* b : s.behaviours) {
      if (!b) continue;
      b->updateSlot_ = static_cast<int>(compact.size());
      compact.push_back(b);
    }
    s.behaviours = std::move(compact);
    s.holes = 0;
  }
  if (s.objectHoles > 0) {
    size_t kept = 0;
    for (auto& go : s.objects) {
      if (!go) continue;
      go->worldSlot_ = kept;
      if (&s.objects[kept] != &go) s.objects[kept] = std::move(go);
      ++kept;
    }
    s.objects.resize(kept);
    s.objectHoles = 0;
  }
  // Freeing may run destructors that bury more; loop until nothing is left. Both lists keep
  // their storage for the next sweep.
  while (!s.corpses.empty()) {
    s.freeing.swap(s.corpses);
    s.freeing.clear();
  }
}

void World::DestroyAll() {
  auto& s = S();
  std::vector<Ref<GameObject>> roots;
  for (auto& go : s.objects)
    if (go && !go->IsDestroyed() && !go->ParentObject()) roots.emplace_back(go.get());
  for (auto& r : roots)
    if (GameObject* go = r.get()) DestroyNow(go);
  s.pendingDestroys.clear();
  s.pendingStarts.clear();
  Sweep();
}

void World::Reset() {
  DestroyAll();
  auto& s = S();
  s.objects.clear();
  s.objectHoles = 0;
  s.behaviours.clear();
  s.holes = 0;
  s.batchDepth = 0;
  s.batchObjects.clear();
  s.batchComponents.clear();
  Sweep();
}

}  // namespace engine
