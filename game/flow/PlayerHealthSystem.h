#pragma once
// The player's lives for the whole process: they carry over between the sub-levels of a level
// and survive every scene reload; only a level start resets them.
#include <optional>

#include "engine/core/Event.h"

namespace GameSystems {

class PlayerHealthSystem {
 public:
  PlayerHealthSystem() = delete;

  static inline engine::Event<int, int> OnHealthChanged;
  static inline engine::Event<> OnPlayerDied;
  static inline engine::Event<> OnPlayerRevived;

  static int MaxHealth() { return _maxHealth; }
  static int CurrentHealth() { return _currentHealth; }
  static bool IsDead() { return _isDead; }

  static void Initialize(int maxHealth);
  static void Reset();
  static void TakeDamage(int amount);
  static void Heal(float amount);
  static void Die();
  // Without a value the maximum is restored; a given value is stored as it is, unlimited.
  static void Revive(std::optional<int> health = std::nullopt);
  static void SetMaxHealth(int newMax);

  // 3 of 3, alive, no subscribers: a fresh process.
  static void ResetForTests();

 private:
  static inline int _maxHealth = 3;
  static inline int _currentHealth = 3;
  static inline bool _isDead = false;
};

}  // namespace GameSystems
