/*
 * Moves save-data records between memory and encrypted preference entries, one entry per DataKey.
 * Saving stages a record's current map and then applies what was staged; loading reads the map
 * back, fills its gaps from the base values and hands the result to the record. On waking, the
 * handler makes itself SaveService's target and then loads its records, in play only.
 */
#include "framework/core/SaveDatasHandler.h"

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/EncryptedPrefsService.h"
#include "framework/core/SaveService.h"

void SaveDatasHandler::SaveProgress(const engine::Ref<SaveData>& record) {
  EncryptedPrefsService::ModifyData(record->DataKey(), record->GetCurrentData());
  EncryptedPrefsService::ApplyModifiedData();
}

void SaveDatasHandler::LoadProgress(const engine::Ref<SaveData>& record) {
  // With no stored map this starts empty, so the fill below supplies every base key and the record
  // ends at its base values.
  SaveDataMap data = EncryptedPrefsService::LoadData(record->DataKey()).value_or(SaveDataMap());
  record->LoadData(FillEmptyWithBase(data, record->GetBaseData()));
}

void SaveDatasHandler::ClearProgress(const engine::Ref<SaveData>& record) {
  EncryptedPrefsService::DeleteData(record->DataKey());
  record->LoadData(record->GetBaseData());
}

void SaveDatasHandler::SaveAllProgress() {
  for (const auto& record : dataCollection) EncryptedPrefsService::ModifyData(record->DataKey(), record->GetCurrentData());
  EncryptedPrefsService::ApplyModifiedData();
}

void SaveDatasHandler::LoadAllProgress() {
  for (const auto& record : dataCollection) LoadProgress(record);
}

void SaveDatasHandler::ClearAllProgress() {
  engine::PlayerPrefs::DeleteAll();
  // The records still hold their old values after the wipe; without this step the next save would
  // write them back.
  for (const auto& record : dataCollection) record->LoadData(record->GetBaseData());
}

std::string SaveDatasHandler::DictToString(const SaveDataMap* data) {
  if (!data) return "null";
  std::string out;
  for (const auto& [key, value] : *data) out += key + " : " + value + "\n";
  return out;
}

void SaveDatasHandler::Awake() {
  Solvane::Singleton<SaveDatasHandler>::Awake();
  // Also on a duplicate that is about to go: once it has, Config finds the remaining handler.
  SaveService::Config(this);
  if (engine::Application::isPlaying()) LoadAllProgress();
}

SaveDataMap& SaveDatasHandler::FillEmptyWithBase(SaveDataMap& data, const SaveDataMap& baseData) {
  // Stored values win: stored a=1 with base a=0, b=5 gives a=1, b=5. Stored keys the base lacks
  // are kept.
  for (const auto& [key, value] : baseData)
    if (data.find(key) == data.end()) data[key] = value;
  return data;
}

ENGINE_REGISTER_TYPE(SaveDatasHandler, engine::Behaviour, PRIVATE_FIELD(dataCollection), METHOD(SaveAllProgress),
                     METHOD(LoadAllProgress), METHOD(ClearAllProgress), PROPERTY(DataCollection))
