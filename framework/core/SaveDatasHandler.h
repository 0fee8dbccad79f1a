#pragma once
// The scene's list of save-data records; it loads them all when it wakes in play and becomes
// SaveService's handler.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "framework/core/SaveData.h"
#include "framework/core/SaveDataMap.h"
#include "framework/core/Singleton.h"

class SaveDatasHandler : public Solvane::Singleton<SaveDatasHandler> {
 public:
  const std::vector<engine::Ref<SaveData>>& DataCollection() const { return dataCollection; }

  // The first record whose run-time type is exactly T (a subclass does not count).
  template <class T>
  engine::Ref<T> GetProgress() const {
    for (const auto& record : dataCollection)
      if (SaveData* data = record.get(); data && typeid(*data) == typeid(T)) return engine::Ref<T>(static_cast<T*>(data));
    return nullptr;
  }

  // Writes the record and flushes.
  void SaveProgress(const engine::Ref<SaveData>& record);
  // Stored values, missing keys from the record's base values. An unreadable entry throws and
  // leaves the record as it was.
  void LoadProgress(const engine::Ref<SaveData>& record);
  // Deletes the entry (no flush) and gives the record its base values.
  void ClearProgress(const engine::Ref<SaveData>& record);

  // Inspector buttons. Loading stops at the first unreadable record; clearing empties the whole
  // preference store, other services' keys included, and does not flush.
  void SaveAllProgress();
  void LoadAllProgress();
  void ClearAllProgress();

  // "key : value\n" per entry; "null" for no map.
  static std::string DictToString(const SaveDataMap* data);

 protected:
  void Awake() override;

 private:
  ENGINE_DATA_FRIEND(SaveDatasHandler)
  static SaveDataMap& FillEmptyWithBase(SaveDataMap& data, const SaveDataMap& baseData);

  std::vector<engine::Ref<SaveData>> dataCollection;
};
