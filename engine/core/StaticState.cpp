/*
 * Collects named reset functions and runs them in two passes, the World entries before the
 * Services ones. The list is created on first use because entries arrive from static initialisers
 * of other source files.
 */
#include "engine/core/StaticState.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
  StaticState::Phase phase;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// World entries first, each phase in registration order.
std::vector<const Entry*> InOrder() {
  // These point into the entry list, so a reset must not register another: growth could move the
  // entries.
  std::vector<const Entry*> out;
  for (auto phase : {StaticState::Phase::World, StaticState::Phase::Services})
    for (const Entry& e : Entries())
      if (e.phase == phase) out.push_back(&e);
  return out;
}

}  // namespace

void StaticState::AddReset(std::string name, std::function<void()> reset, Phase phase) {
  Entries().push_back({std::move(name), std::move(reset), phase});
}

void StaticState::ResetAll() {
  for (const Entry* e : InOrder()) e->reset();
}

std::vector<std::string> StaticState::Names() {
  std::vector<std::string> names;
  for (const Entry* e : InOrder()) names.push_back(e->name);
  return names;
}

}  // namespace engine
