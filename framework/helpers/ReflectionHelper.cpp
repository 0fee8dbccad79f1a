/*
 * Finds registered extension functions that fit a type. ExtensionTarget flattens the type, its
 * bases and their interfaces into forms, and the iterator tests first parameters against them,
 * resuming each search from its saved module, type and method positions.
 */
#include "framework/helpers/ReflectionHelper.h"

#include <algorithm>

namespace Solvane::Helpers {

ExtensionTarget ExtensionTarget::Of(const engine::TypeInfo& type) {
  ExtensionTarget target;
  target.name = type.name;
  for (const engine::TypeInfo* t = &type; t; t = t->base) target.forms.push_back({t->cppType, t->openForm});
  // Interfaces come as a bare type index, which therefore fills both places of the form.
  for (const engine::TypeInfo* t = &type; t; t = t->base)
    for (const std::type_index& i : t->interfaces) target.forms.push_back({i, i});
  return target;
}

bool ExtensionTarget::Accepts(const engine::ParameterInfo& parameter) const {
  return std::any_of(forms.begin(), forms.end(), [&](const Form& form) {
    // An open parameter can match by open form alone; a closed one needs the exact type.
    return parameter.type == form.type || (parameter.open && parameter.openForm == form.openForm);
  });
}

ExtensionMethods::iterator::iterator(std::shared_ptr<const ExtensionTarget> target, BindingFlags flags)
    : target_(std::move(target)), flags_(flags) {
  // Moves to the first match at once, so an empty listing's begin() already equals end().
  Advance();
}

bool ExtensionMethods::iterator::Selected(const engine::MethodInfo& method) const {
  // One flag of each pair is needed: Public without Static or Instance selects nothing.
  const bool visible = HasFlag(
      flags_, method.visibility == engine::MemberVisibility::Public ? BindingFlags::Public : BindingFlags::NonPublic);
  const bool kind = HasFlag(flags_, method.isStatic ? BindingFlags::Static : BindingFlags::Instance);
  return visible && kind;
}

// Indices rather than iterators, so registrations made between two steps cannot invalidate it.
void ExtensionMethods::iterator::Advance() {
  current_ = nullptr;
  if (!target_) return;
  for (; module_ < engine::TypeRegistry::ModuleCount(); ++module_, type_ = 0, method_ = 0) {
    const engine::ModuleInfo& module = engine::TypeRegistry::ModuleAt(module_);
    if (module.fullName.find(ReflectionHelper::kEngineModuleFragment) != std::string::npos) continue;
    for (; type_ < module.types.size(); ++type_, method_ = 0) {
      const engine::TypeInfo& type = *module.types[type_];
      if (!type.sealed || type.IsGeneric() || type.nested) continue;
      while (method_ < type.methods.size()) {
        // Stepped past before testing, so the next call starts after the function returned here.
        const engine::MethodInfo& method = type.methods[method_++];
        if (!Selected(method) || method.parameters.empty()) continue;
        if (method.isStatic && method.isExtension && target_->Accepts(method.parameters.front())) {
          current_ = &method;
          return;
        }
      }
    }
  }
  // With the target gone, further calls return early and the iterator stays equal to end().
  target_.reset();
}

}  // namespace Solvane::Helpers
