#pragma once
#include <string>

#include "framework/core/SaveData.h"

// The framework's example record: a string and an int.
class SampleData : public SaveData {
 public:
  SampleData() { setName("SampleData"); }

  int DataVersion() const override { return 1; }
  SaveDataMap GetBaseData() const override;
  SaveDataMap GetCurrentData() const override;
  // Absent keys, and an int that does not parse, take the base values.
  void LoadData(const SaveDataMap& data) override;

  std::string stringValue;
  int intValue = 0;
};
