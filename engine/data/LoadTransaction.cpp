/*
 * Keeps one shared record of what the running load has created, with a depth counter so that
 * nested loads join the outermost one. An inner Commit or Rollback just lowers the count. The
 * outermost Commit clears the record and runs the queued OnLoaded calls; the outermost Rollback
 * destroys the objects and drops the cache entries.
 */
#include "engine/data/LoadTransaction.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ScriptableObject.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct State {
  int depth = 0;
  std::vector<Ref<GameObject>> objects;
  std::vector<std::string> assets;
  std::vector<std::string> templates;
  std::vector<Ref<ScriptableObject>> loaded;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool LoadTransaction::Active() { return S().depth > 0; }

void LoadTransaction::RecordObject(GameObject* object) {
  if (Active()) S().objects.emplace_back(object);
}

void LoadTransaction::RecordAsset(const std::string& key) {
  if (Active()) S().assets.push_back(key);
}

void LoadTransaction::RecordTemplate(const std::string& key) {
  if (Active()) S().templates.push_back(key);
}

void LoadTransaction::QueueLoaded(ScriptableObject* asset) {
  if (Active())
    S().loaded.emplace_back(asset);
  else
    asset->OnLoaded();
}

void LoadTransaction::Begin() { ++S().depth; }

void LoadTransaction::Commit() {
  auto& s = S();
  if (--s.depth > 0) return;
  // The queue is moved out and the state reset first, so an OnLoaded that starts a load opens a
  // fresh transaction and cannot grow the list being walked.
  auto loaded = std::move(s.loaded);
  s = State{};
  for (auto& asset : loaded) {
    if (ScriptableObject* a = asset.get()) {
      try {
        a->OnLoaded();
      } catch (const std::exception& e) {
        Log::Exception(e, "OnLoaded of asset '" + a->name() + "'", a);
      }
    }
  }
}

void LoadTransaction::Rollback() {
  auto& s = S();
  if (--s.depth > 0) return;
  State undo = std::move(s);
  s = State{};
  // Newest objects go first, and a throw from one is logged so that the rest are still undone.
  for (auto it = undo.objects.rbegin(); it != undo.objects.rend(); ++it) {
    try {
      Object::DestroyImmediate(it->get());
    } catch (const std::exception& e) {
      Log::Exception(e, "Undoing a failed load");
    }
  }
  for (auto& key : undo.templates) TemplateLibrary::Drop(key);
  for (auto& key : undo.assets) Assets::Drop(key);
}

}  // namespace engine
