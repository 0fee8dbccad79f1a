#include "framework/core/ServiceBase.h"

#include "engine/data/Registration.h"
#include "framework/core/ServiceLocator.h"

namespace Solvane {

void ServiceBase::Awake() { ServiceLocator::Register(this); }

void ServiceBase::OnDestroy() { ServiceLocator::Unregister(this); }

ENGINE_REGISTRATION(ServiceBase) { engine::Register<ServiceBase, engine::Behaviour>("ServiceBase").Abstract(); }

}  // namespace Solvane
