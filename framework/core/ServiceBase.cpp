/*
 * Ties a component's ServiceLocator entry to its life: waking adds it, destruction removes it.
 */
#include "framework/core/ServiceBase.h"

#include "engine/data/Registration.h"
#include "framework/core/ServiceLocator.h"

namespace Solvane {

void ServiceBase::Awake() { ServiceLocator::Register(this); }

void ServiceBase::OnDestroy() { ServiceLocator::Unregister(this); }

ENGINE_REGISTER_TYPE(ServiceBase, engine::Behaviour, ABSTRACT())

}  // namespace Solvane
