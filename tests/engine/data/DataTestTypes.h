#pragma once
// Types registered from test code: a configuration asset using every codec, components that
// reference each other, and a component whose methods callback lists call.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/CallbackList.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace datatest {

std::vector<std::string>& Journal();

// Counts live instances so tests can tell that a failed load left nothing behind.
template <class T>
struct LiveCount {
  static inline int live = 0;
  LiveCount() { ++live; }
  LiveCount(const LiveCount&) { ++live; }
  ~LiveCount() { --live; }
};

enum class Mood { Calm = 0, Happy = 1, Angry = 5 };

struct Step {
  Mood From = Mood::Calm;
  Mood To = Mood::Calm;
  int weight = 1;
};

class Holder;

struct PoolSettings {
  engine::Ref<Holder> prefab;
  int initialSize = 0;
};

class ConfigSO : public engine::ScriptableObject, public LiveCount<ConfigSO> {
 public:
  int count = 0;
  float delay = 0.5f;
  double ratio = 0;
  std::string title = "untitled";
  bool flag = false;
  Mood mood = Mood::Calm;
  std::vector<Step> steps;
  engine::Vector2 size;
  engine::Vector3 offset;
  engine::Quaternion turn = engine::Quaternion::identity;
  engine::Color tint = engine::Color::white;
  engine::Rect area;
  std::map<std::string, int> scores;
  engine::Ref<ConfigSO> next;
  std::vector<engine::Ref<ConfigSO>> children;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<Holder> holderPrefab;

  int runtimeCounter = 0;  // not serialized
  int loadedCalls = 0;
  std::string titleSeenWhenLoaded;
  void OnLoaded() override {
    ++loadedCalls;
    titleSeenWhenLoaded = title;
  }
};

class SpecialConfigSO : public ConfigSO {
 public:
  int extra = 0;
};

class Holder : public engine::Behaviour, public LiveCount<Holder> {
  ENGINE_DATA_FRIEND(Holder)
 public:
  int value = 0;
  engine::Ref<Holder> other;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<ConfigSO> config;
  std::vector<engine::Ref<Holder>> list;
  engine::CallbackList onClick;
  PoolSettings pool;
  int runtimeState = 0;  // not serialized
  int secret() const { return _secret; }

 protected:
  void Awake() override { Journal().push_back(gameObject()->name() + ":Awake"); }
  void OnEnable() override { Journal().push_back(gameObject()->name() + ":OnEnable"); }

 private:
  int _secret = 0;
};

class ITestHook {
 public:
  virtual ~ITestHook() = default;
};

class Probe : public engine::Behaviour, public ITestHook {
 public:
  void Ping() { Journal().push_back("Ping"); }
  void SetNumber(int n) { Journal().push_back("SetNumber:" + std::to_string(n)); }
  void SetRatio(float r) { Journal().push_back("SetRatio:" + std::to_string(r)); }
  void SetWord(const std::string& w) { Journal().push_back("SetWord:" + w); }
  void SetFlag(bool b) { Journal().push_back(std::string("SetFlag:") + (b ? "true" : "false")); }
  void SetMood(Mood m) { Journal().push_back("SetMood:" + std::to_string(static_cast<int>(m))); }
  void SetHolder(engine::Ref<Holder> h) { Journal().push_back("SetHolder:" + (h ? h->gameObject()->name() : "null")); }
  void Boom() { throw std::runtime_error("boom"); }
};

// A component type the registry does not know.
class Unregistered : public engine::Behaviour {};

// Wraps an array so it can pass through the JSON utility as an object.
struct IntArray {
  std::vector<int> array;
};

}  // namespace datatest
