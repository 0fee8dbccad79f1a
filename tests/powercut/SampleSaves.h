#pragma once
// A save-data handler that lists one sample record, made in code the way a scene holds it; the
// power-cut harness and the save-data fuzzer both save and load through it.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "framework/core/SampleData.h"
#include "framework/core/SaveDatasHandler.h"

// The power-cut harness's note for save n: its length changes from one save to the next, so a
// file that mixed two saves would show it.
inline std::string SaveNoteFor(int n) { return std::string(static_cast<size_t>(n % 977) * 3, 'n'); }

struct SampleSaves {
  std::shared_ptr<SampleData> record;
  SaveDatasHandler* handler = nullptr;

  engine::Ref<SaveData> Record() const { return engine::Ref<SaveData>(record.get()); }

  static SampleSaves Make() {
    SampleSaves saves;
    saves.record = engine::MakeObject<SampleData>();
    saves.record->setName("SampleData");
    auto* go = engine::GameObject::Create("Saves");
    go->SetActive(false);
    saves.handler = go->AddComponent<SaveDatasHandler>();
    const engine::FieldInfo* field = engine::TypeRegistry::TypeOf(*saves.handler)->FindField("dataCollection");
    if (!field || !field->HasAddress()) throw std::logic_error("SaveDatasHandler lists its records in 'dataCollection'");
    *static_cast<std::vector<engine::Ref<SaveData>>*>(field->address(saves.handler)) = {saves.Record()};
    go->SetActive(true);
    return saves;
  }
};
