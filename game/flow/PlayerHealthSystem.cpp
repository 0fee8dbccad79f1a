/*
 * Keeps one life count in static fields and announces changes through events. Damage lowers the
 * count and ends in Die at zero. From then on the dead flag blocks both damage and healing, until
 * a revive or an initialization clears it.
 */
#include "game/flow/PlayerHealthSystem.h"

#include "engine/core/StaticState.h"

#include <algorithm>

namespace GameSystems {

void PlayerHealthSystem::Initialize(int maxHealth) {
  _maxHealth = maxHealth;
  _currentHealth = maxHealth;
  _isDead = false;
  OnHealthChanged.Invoke(maxHealth, maxHealth);
}

void PlayerHealthSystem::Reset() { Initialize(_maxHealth); }

void PlayerHealthSystem::TakeDamage(int amount) {
  if (amount <= 0 || _isDead) return;
  // In double, so no pair of ints can overflow; the result lies between 0 and the old count.
  _currentHealth = static_cast<int>(std::max(static_cast<double>(_currentHealth) - amount, 0.0));
  // A fatal hit reports the count of 0 first, while IsDead is still false; Die then sets the flag
  // and invokes OnPlayerDied.
  OnHealthChanged.Invoke(_currentHealth, _maxHealth);
  if (_currentHealth <= 0) Die();
}

void PlayerHealthSystem::Heal(float amount) {
  // Written as a negation so that NaN is rejected too; `amount <= 0` would let it pass.
  if (!(amount > 0) || _isDead) return;
  double healed = std::min(static_cast<double>(_currentHealth) + amount, static_cast<double>(_maxHealth));
  // The cast drops the fraction: at 1 of 3 lives, healing 1.5 stores 2, while healing 0.5 leaves
  // 1.
  _currentHealth = static_cast<int>(healed);
  OnHealthChanged.Invoke(_currentHealth, _maxHealth);
}

void PlayerHealthSystem::Die() {
  if (_isDead) return;
  _isDead = true;
  OnPlayerDied.Invoke();
}

void PlayerHealthSystem::Revive(std::optional<int> health) {
  _isDead = false;
  _currentHealth = health.value_or(_maxHealth);
  OnPlayerRevived.Invoke();
  OnHealthChanged.Invoke(_currentHealth, _maxHealth);
}

void PlayerHealthSystem::SetMaxHealth(int newMax) {
  // The maximum never falls below 1: a newMax of 0 stores 1 and cuts 3 lives to 1. Raising it adds
  // no lives.
  _maxHealth = std::max(newMax, 1);
  _currentHealth = std::min(_currentHealth, _maxHealth);
  OnHealthChanged.Invoke(_currentHealth, _maxHealth);
}

void PlayerHealthSystem::ResetForTests() {
  _maxHealth = 3;
  _currentHealth = 3;
  _isDead = false;
  OnHealthChanged.Clear();
  OnPlayerDied.Clear();
  OnPlayerRevived.Clear();
}

ENGINE_STATIC_RESET(PlayerHealthSystem, &PlayerHealthSystem::ResetForTests)

}  // namespace GameSystems
