#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/CallbackList.h"
#include "engine/data/Registration.h"

namespace Solvane {

// Callback lists looked up by a string key.
class KeyEventTrigger : public engine::Behaviour {
 public:
  // The list under the key; an absent key is logged as an error and gives null.
  engine::CallbackList* operator[](const std::string& key);
  // Adds or replaces the list under the key.
  void Set(const std::string& key, engine::CallbackList list);
  // Runs the list under the key; an absent key is logged as an error.
  void RaiseEvent(const std::string& key);

 private:
  ENGINE_DATA_FRIEND(KeyEventTrigger)
  void LogMissing(const std::string& key);

  std::map<std::string, engine::CallbackList> events;
};

}  // namespace Solvane
