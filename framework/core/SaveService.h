#pragma once
// Reaches the save-data handler from anywhere: the one set by the latest handler to wake, or
// else the first active handler of the loaded scenes.
#include "engine/core/Ref.h"
#include "framework/core/SaveData.h"
#include "framework/core/SaveDatasHandler.h"

class SaveService {
 public:
  SaveService() = delete;

  static engine::Ref<SaveDatasHandler> Config();
  static void Config(const engine::Ref<SaveDatasHandler>& handler);

  // Each throws std::logic_error when there is no handler at all.
  template <class T>
  static engine::Ref<T> GetProgress() {
    return Handler().GetProgress<T>();
  }
  static void SaveProgress(const engine::Ref<SaveData>& record);
  static void LoadProgress(const engine::Ref<SaveData>& record);
  static void ClearProgress(const engine::Ref<SaveData>& record);
  static void SaveAllProgress();
  static void LoadAllProgress();
  static void ClearAllProgress();

  static void ResetForTests();

 private:
  static SaveDatasHandler& Handler();
  static inline engine::Ref<SaveDatasHandler> _config;
};
