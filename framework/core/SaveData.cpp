/*
 * Gives each record its storage key and passes save, load and clear requests, with the record
 * itself, to SaveService.
 */
#include "framework/core/SaveData.h"

#include <fmt/format.h>

#include "framework/core/SaveService.h"
#include "framework/core/TypeNames.h"

std::string SaveData::DataKey() const {
  // The run-time type is used, so SampleData at version 1 gets "SampleData_1", and raising the
  // version moves it to a new key.
  return fmt::format("{}_{}", Solvane::TypeNames::ShortName(typeid(*this)), DataVersion());
}

void SaveData::SaveProgress() { SaveService::SaveProgress(this); }

void SaveData::LoadProgress() { SaveService::LoadProgress(this); }

void SaveData::ClearProgress() { SaveService::ClearProgress(this); }

ENGINE_REGISTER_TYPE(SaveData, engine::ScriptableObject, METHOD(SaveProgress), METHOD(LoadProgress),
                     METHOD(ClearProgress), PROPERTY(DataVersion), PROPERTY(DataKey))
