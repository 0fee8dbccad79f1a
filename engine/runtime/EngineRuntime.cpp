/*
 * Starts the data layer, then gives the delayed calls a way to find methods through the type
 * registry, so the task code needs no knowledge of it, and installs the task systems.
 */
#include "engine/runtime/EngineRuntime.h"

#include "engine/core/Behaviour.h"
#include "engine/data/CallbackArgument.h"
#include "engine/data/DataLayer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tasks/DelayedCalls.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tweens.h"

namespace engine {
namespace {

// Delayed calls find their method by name among the registered methods without an argument.
bool InvokeByName(Behaviour& target, const std::string& method) {
  const TypeInfo* type = TypeRegistry::TypeOf(target);
  const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
  // An unregistered type, an unknown name and a method that takes an argument all return false,
  // which DelayedCalls logs as a missing method.
  if (!info || info->argument != CallbackArgument::Kind::None) return false;
  info->invoke(target, CallbackArgument());
  return true;
}

}  // namespace

void EngineRuntime::Initialize(const std::filesystem::path& assetsRoot) {
  DataLayer::Initialize(assetsRoot);
  DelayedCalls::SetMethodInvoker(&InvokeByName);
  TaskScheduler::EnsureInstalled();
  Routines::EnsureInstalled();
  DelayedCalls::EnsureInstalled();
  Tweens::EnsureInstalled();
}

}  // namespace engine
