#include "engine/data/TypeBuilder.h"

namespace engine::detail {

void AddField(TypeInfo& info, FieldInfo field) {
  for (auto& f : info.fields)
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  info.fields.push_back(std::move(field));
}

void AddMethod(TypeInfo& info, MethodInfo method) {
  for (auto& m : info.methods)
    if (m.name == method.name) {
      m = std::move(method);
      return;
    }
  info.methods.push_back(std::move(method));
}

}  // namespace engine::detail
