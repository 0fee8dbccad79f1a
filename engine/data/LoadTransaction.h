#pragma once
// A load that fails creates nothing: everything a top-level load creates (objects, cached assets
// and templates, including what nested loads of referenced files create) is recorded, and removed
// again when the load throws. Asset OnLoaded calls wait until the whole load has succeeded.
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class GameObject;
class ScriptableObject;

class LoadTransaction {
 public:
  template <class F>
  static decltype(auto) Run(F&& body) {
    Begin();
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        body();
        Commit();
      } else {
        auto result = body();
        Commit();
        return result;
      }
    } catch (...) {
      Rollback();
      throw;
    }
  }

  static bool Active();
  static void RecordObject(GameObject* object);
  static void RecordAsset(const std::string& key);
  static void RecordTemplate(const std::string& key);
  static void QueueLoaded(ScriptableObject* asset);

 private:
  static void Begin();
  static void Commit();
  static void Rollback();
};

}  // namespace engine
