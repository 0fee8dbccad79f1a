#include "engine/data/TypeBuilder.h"

#include <algorithm>

namespace engine::detail {
namespace {

bool SameParameters(const MethodInfo& a, const MethodInfo& b) {
  return std::equal(a.parameters.begin(), a.parameters.end(), b.parameters.begin(), b.parameters.end(),
                    [](const ParameterInfo& x, const ParameterInfo& y) { return x.declared == y.declared; });
}

}  // namespace

void AddField(std::vector<FieldInfo>& fields, FieldInfo field) {
  for (auto& f : fields)
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  fields.push_back(std::move(field));
}

void AddProperty(TypeInfo& info, PropertyInfo property) {
  for (auto& p : info.properties)
    if (p.name == property.name) {
      p = std::move(property);
      return;
    }
  info.properties.push_back(std::move(property));
}

// Callable methods are found by name alone; static functions may be overloaded.
void AddMethod(TypeInfo& info, MethodInfo method) {
  method.declaringType = &info;
  for (auto& m : info.methods)
    if (m.name == method.name && m.isStatic == method.isStatic && (!m.isStatic || SameParameters(m, method))) {
      m = std::move(method);
      return;
    }
  info.methods.push_back(std::move(method));
}

}  // namespace engine::detail
