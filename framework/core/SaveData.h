#pragma once
// A save-data record: a configuration asset that turns its run-time values into a map of
// strings and back. It is stored under DataKey ("<TypeName>_<version>").
#include <string>

#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "framework/core/SaveDataMap.h"

class SaveData : public engine::ScriptableObject {
 public:
  virtual int DataVersion() const = 0;
  // The default value of every key.
  virtual SaveDataMap GetBaseData() const = 0;
  virtual SaveDataMap GetCurrentData() const = 0;
  virtual void LoadData(const SaveDataMap& data) = 0;

  // The run-time type's name without namespace, "_", the version.
  std::string DataKey() const;

 protected:
  SaveData() = default;

 private:
  ENGINE_DATA_FRIEND(SaveData)
  // Inspector buttons.
  void SaveProgress();
  void LoadProgress();
  void ClearProgress();
};
