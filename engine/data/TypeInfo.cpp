/*
 * Answers questions about a type by walking its `base` pointers from the type itself up to the
 * root. Name lookups stop at the nearest match, so a derived member hides a base member of the
 * same name, while AllFields lists the root's fields first. The returned pointers point into the
 * vectors held by the TypeInfo objects, so growing such a vector can invalidate them.
 */
#include "engine/data/TypeInfo.h"

#include <algorithm>

namespace engine {
namespace {

template <class Items, class Name>
std::string Join(const Items& items, Name name) {
  std::string out;
  for (auto& item : items) {
    // Tests the text so far, not the position, so empty names at the start get no separator: "",
    // "a" gives "a".
    if (!out.empty()) out += ", ";
    out += name(item);
  }
  return out.empty() ? "none" : out;
}

// The first member named `name` in the list `list` of the type or its bases, nearest first.
template <class Member>
const Member* FindInChain(const TypeInfo* type, std::vector<Member> TypeInfo::*list, std::string_view name) {
  // `list` is a pointer to member, which lets one loop serve fields, static fields and properties
  // alike.
  for (const TypeInfo* t = type; t; t = t->base)
    for (auto& m : t->*list)
      if (m.name == name) return &m;
  return nullptr;
}

}  // namespace

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

bool TypeInfo::IsA(const std::type_info& type) const {
  std::type_index target(type);
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t->cppType == target) return true;
    // Interfaces are matched by exact type, so an interface's own bases count only if they are
    // listed too.
    if (std::find(t->interfaces.begin(), t->interfaces.end(), target) != t->interfaces.end()) return true;
  }
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Collected from derived to root, then read backwards: for C : B : A the fields come out as A's,
  // B's, C's.
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  return FindInChain(this, &TypeInfo::fields, fieldName);
}

const FieldInfo* TypeInfo::FindStaticField(std::string_view fieldName) const {
  return FindInChain(this, &TypeInfo::staticFields, fieldName);
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view propertyName) const {
  return FindInChain(this, &TypeInfo::properties, propertyName);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  // FindInChain has no filter, hence the separate loop: an uncallable method must not hide a
  // callable one of the same name further up.
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.IsCallable() && m.name == methodName) return &m;
  return nullptr;
}

const EnumMember* TypeInfo::FindMember(std::string_view memberName) const {
  for (auto& m : enumMembers)
    if (m.name == memberName) return &m;
  return nullptr;
}

const EnumMember* TypeInfo::FindMember(int64_t value) const {
  // When several members share a value, the first in the list gives the name.
  for (auto& m : enumMembers)
    if (m.value == value) return &m;
  return nullptr;
}

std::string TypeInfo::FieldNames() const {
  return Join(AllFields(), [](const FieldInfo* f) { return f->name; });
}

std::string TypeInfo::MemberNames() const {
  return Join(enumMembers, [](const EnumMember& m) { return m.name; });
}

std::string TypeInfo::MethodNames() const {
  // A callable name present on both a type and its base appears twice, the derived one first.
  std::vector<std::string> names;
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.IsCallable()) names.push_back(m.name);
  return Join(names, [](const std::string& n) { return n; });
}

}  // namespace engine
