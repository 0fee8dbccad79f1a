/*
 * Forwards static save calls to one cached SaveDatasHandler. A waking handler normally fills the
 * cache through the setter; otherwise the first call searches the scenes. Every forwarded call
 * goes through Handler, which turns a missing handler into an exception.
 */
#include "framework/core/SaveService.h"

#include <stdexcept>

#include "engine/core/Instantiate.h"
#include "engine/core/StaticState.h"

engine::Ref<SaveDatasHandler> SaveService::Config() {
  // An unsuccessful search leaves the cache null, so the next call searches again and can find a
  // handler that appeared later.
  if (_config == nullptr) _config = engine::FindObjectOfType<SaveDatasHandler>(false);
  return _config;
}

void SaveService::Config(const engine::Ref<SaveDatasHandler>& handler) { _config = handler; }

void SaveService::SaveProgress(const engine::Ref<SaveData>& record) { Handler().SaveProgress(record); }

void SaveService::LoadProgress(const engine::Ref<SaveData>& record) { Handler().LoadProgress(record); }

void SaveService::ClearProgress(const engine::Ref<SaveData>& record) { Handler().ClearProgress(record); }

void SaveService::SaveAllProgress() { Handler().SaveAllProgress(); }

void SaveService::LoadAllProgress() { Handler().LoadAllProgress(); }

void SaveService::ClearAllProgress() { Handler().ClearAllProgress(); }

void SaveService::ResetForTests() { _config.reset(); }

SaveDatasHandler& SaveService::Handler() {
  SaveDatasHandler* handler = Config().get();
  if (!handler) throw std::logic_error("SaveService: no SaveDatasHandler is active in the loaded scenes");
  return *handler;
}

ENGINE_STATIC_RESET(SaveService, &SaveService::ResetForTests)
