#pragma once
#include "engine/core/Instantiate.h"
#include "framework/core/Singleton.h"

namespace Solvane {

// A singleton whose object survives scene loads. A duplicate is marked too and still destroyed.
template <class T>
class PersistentSingleton : public Singleton<T> {
 protected:
  PersistentSingleton() = default;

  void Awake() override {
    Singleton<T>::Awake();
    engine::DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace Solvane
