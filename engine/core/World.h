#pragma once
// The engine's object table: owns every game object, keeps the update order, batches the wake
// of freshly created hierarchies, and frees destroyed objects at one point of the frame.
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

class World {
 public:
  static void Adopt(std::shared_ptr<GameObject> object);
  static std::vector<GameObject*> AllObjects();  // live, non-template, in creation order

  // While a batch is open, new objects and components do not wake; closing the outermost batch
  // wakes what was created, in hierarchy order.
  static void BeginBatch();
  static void EndBatch();
  static bool InBatch();

  // Apply "active in hierarchy" to an object and its subtree: wake/enable or disable.
  static void RefreshActivation(GameObject* object);
  static void RefreshComponent(Component* component);

  static void RegisterBehaviour(Behaviour* behaviour);
  static void Unregister(Behaviour* behaviour);
  static void QueueStart(Behaviour* behaviour);
  static void RunPendingStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void ApplicationQuit();

  static void QueueDestroy(Object* object);
  static void RunDeferredDestroys();
  static void DestroyNow(Object* object);
  // Keep the memory of a destroyed object until the next sweep.
  static void Bury(std::shared_ptr<Object> corpse);
  static void Sweep();
  static void Kill(Object* object);
  static void Detach(GameObject* go, Component* c);
  static void Detach(Transform* t);
  // Re-roots a detached root object in another scene.
  static void MoveToScene(GameObject* go, int sceneHandle);
  static void DestroyAll();
  static void Reset();
};

// Defers the wake of everything created in its scope to the end of the scope, so fields can be
// set first (loaders, tests).
class WakeBatch {
 public:
  WakeBatch() { World::BeginBatch(); }
  ~WakeBatch() { World::EndBatch(); }
  WakeBatch(const WakeBatch&) = delete;
  WakeBatch& operator=(const WakeBatch&) = delete;
};

}  // namespace engine
