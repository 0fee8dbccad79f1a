#pragma once
// One currency: its id, display name, icon and the balance a fresh wallet starts with.
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/data/ScriptableObject.h"
#include "engine/render/Sprite.h"

namespace Solvane {

class CurrencySO : public engine::ScriptableObject {
 public:
  CurrencySO() { setName("New Currency"); }

  const std::string& ID() const { return _uniqueID; }
  const std::string& DisplayName() const { return _displayName; }
  const engine::Ref<engine::Sprite>& Icon() const { return _icon; }
  int StartingAmount() const { return _startingAmount; }

  // Inspector buttons, also callable from callback lists.
  void Add(int amount);
  void ResetBalance();

 private:
  ENGINE_DATA_FRIEND(CurrencySO)

  engine::Ref<engine::Sprite> _icon;  // previewed at 64 units in an inspector
  std::string _uniqueID = "UNIQUE_ID_HERE";
  std::string _displayName = "Currency";
  int _startingAmount = 0;
};

}  // namespace Solvane
