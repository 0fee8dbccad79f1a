/*
 * Fills the registry's TypeInfo records for the builder templates, which pass in constants,
 * offsets and shared operation tables. A registration first obtains its record through BeginType
 * or BeginObjectType, then the Add functions put members into its lists. Fields, properties,
 * methods and enum values are matched against what is already there, so a repeated one replaces
 * the old entry in place and keeps its position. The operation tables are stored by pointer and
 * must outlive the registry.
 */
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace detail {
namespace {

// Compares declared types, not the classes they reduce to: f(T*) and f(Ref<T>) both have the class
// T as `type` but remain two overloads. Count and order matter too.
bool SameParameters(const MethodInfo& a, const MethodInfo& b) {
  return std::equal(a.parameters.begin(), a.parameters.end(), b.parameters.begin(), b.parameters.end(),
                    [](const ParameterInfo& x, const ParameterInfo& y) { return x.declared == y.declared; });
}

ParameterInfo MakeParameter(const ParameterShape& shape) {
  ParameterInfo p;
  p.type = *shape.type;
  p.declared = *shape.declared;
  p.openForm = *shape.openForm;
  p.open = shape.open;
  p.typeName = TypeRegistry::NameOf(*shape.type);
  return p;
}

void PutField(std::vector<FieldInfo>& fields, FieldInfo field) {
  for (auto& f : fields)
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  fields.push_back(std::move(field));
}

// Sets only what all kinds of field share; the caller adds the offset, the accessors or the fixed
// address that `ops` will use.
FieldInfo MakeField(std::string_view name, const std::type_info& valueType, MemberVisibility visibility,
                    const FieldOps& ops) {
  FieldInfo f;
  f.name = std::string(name);
  f.valueType = valueType;
  f.visibility = visibility;
  f.ops = &ops;
  return f;
}

// Callable methods are found by name alone; static functions may be overloaded.
void PutMethod(TypeInfo& info, MethodInfo method) {
  // Keeps a pointer to the record, so a TypeInfo must not move after its first method is added.
  method.declaringType = &info;
  // For example, a callable Play(int) replaces a callable Play(), while static Play(int) and
  // Play(float) both stay, as does a static beside a callable of the same name.
  for (auto& m : info.methods)
    if (m.name == method.name && m.isStatic == method.isStatic && (!m.isStatic || SameParameters(m, method))) {
      m = std::move(method);
      return;
    }
  info.methods.push_back(std::move(method));
}

}  // namespace

// `operation` completes the sentence, so it must be a participle such as "written".
void FailMissingOperation(const std::string& member, const char* operation) {
  throw std::logic_error("the registered member '" + member + "' cannot be " + operation);
}

// Reached from CallbackTarget when the dynamic_cast fails. The header declares it noreturn, so it
// must always throw.
void FailCallbackTarget(const Object& target, const std::type_info& type) {
  throw std::logic_error("callback target '" + target.name() + "' is not a " + TypeRegistry::NameOf(type));
}

// The offset counts bytes from the Object base for engine objects and from the struct itself
// otherwise; `instance` must be that same pointer. With offset 24, an instance at 0x1000 gives
// 0x1018.
void* MemberAddress(const FieldInfo& field, void* instance) { return static_cast<char*>(instance) + field.offset; }

// Takes an instance only to match the signature of MemberAddress in the FieldOps table; it is
// ignored.
void* StaticAddress(const FieldInfo& field, void*) { return field.fixed; }

// Clears no member lists, so registering a type again adds to or replaces what its record already
// holds.
TypeInfo& BeginType(const std::type_info& type, std::string_view name, std::string_view module, TypeKind kind,
                    const std::type_info& openForm, bool sealed) {
  TypeInfo& info = TypeRegistry::Entry(type);
  TypeRegistry::SetName(info, std::string(name));
  TypeRegistry::SetModule(info, module);
  info.kind = kind;
  info.openForm = openForm;
  info.sealed = sealed;
  return info;
}

TypeInfo& BeginObjectType(const std::type_info& type, const std::type_info* base, std::string_view name,
                          std::string_view module, const std::type_info& openForm, bool sealed,
                          std::shared_ptr<Object> (*factory)()) {
  TypeInfo& info = BeginType(type, name, module, TypeKind::Object, openForm, sealed);
  // Uses the same call that obtains a record for a new type, so the base need not be registered
  // first. `info` is still used afterwards, which requires that adding an entry leaves the others
  // where they are.
  if (base) info.base = &TypeRegistry::Entry(*base);
  // Register passes no factory when T is abstract or has no default constructor.
  if (factory)
    info.factory = factory;
  else
    info.abstract = true;
  return info;
}

void AddMemberField(TypeInfo& info, std::string_view name, std::string_view dataName, const std::type_info& valueType,
                    MemberVisibility visibility, const FieldOps& ops, std::ptrdiff_t offset) {
  // The data name wins when given and the member's own name is then not kept: "speed_" with data
  // name "speed" is stored as "speed", and "speed_" alone as "speed_".
  FieldInfo f = MakeField(dataName.empty() ? name : dataName, valueType, visibility, ops);
  f.offset = offset;
  PutField(info.fields, std::move(f));
}

// Shares the list of the offset fields, so either kind replaces the other under the same name. Its
// table has no address operation, since the value is reached only through the getter and setter.
void AddAccessorField(TypeInfo& info, std::string_view name, const std::type_info& valueType,
                      MemberVisibility visibility, const FieldOps& ops, const MemberFunctions& accessors) {
  FieldInfo f = MakeField(name, valueType, visibility, ops);
  f.accessors = accessors;
  PutField(info.fields, std::move(f));
}

void AddStaticField(TypeInfo& info, std::string_view name, std::string_view dataName, const std::type_info& valueType,
                    MemberVisibility visibility, const FieldOps& ops, void* address) {
  FieldInfo f = MakeField(dataName.empty() ? name : dataName, valueType, visibility, ops);
  f.isStatic = true;
  f.fixed = address;
  // A separate list from the instance fields, so both may use one name; the static table has no
  // read, write or copy operation.
  PutField(info.staticFields, std::move(f));
}

void AddProperty(TypeInfo& info, std::string_view name, const std::type_info& valueType, MemberVisibility visibility,
                 const PropertyOps& ops, const MemberFunctions& accessors) {
  PropertyInfo property;
  property.name = std::string(name);
  property.valueType = valueType;
  property.visibility = visibility;
  // Entries in this table may be null: without a setter there is no `set`, without a getter
  // neither `get` nor `write`.
  property.ops = &ops;
  property.accessors = accessors;
  for (auto& p : info.properties)
    if (p.name == property.name) {
      p = std::move(property);
      return;
    }
  info.properties.push_back(std::move(property));
}

// `caller` and `function` must come from the same signature, because the caller casts the stored
// function back to it. A method taking Ref<T> records kind Object, one parameter and the object
// test; one taking int records kind Int and no object test.
void AddMethod(TypeInfo& info, const ModuleInfo* module, std::string_view name, std::string_view dataName,
               const MethodShape& shape, const MemberFunctions& function) {
  MethodInfo m;
  m.name = std::string(dataName.empty() ? name : dataName);
  m.module = module;
  m.argument = shape.argument;
  if (shape.parameter) m.parameters.push_back(MakeParameter(*shape.parameter));
  m.acceptsObject = shape.acceptsObject;
  if (shape.objectType) m.objectTypeName = TypeRegistry::NameOf(*shape.objectType);
  m.enumType = shape.enumType;
  m.caller = shape.caller;
  m.function = function;
  PutMethod(info, std::move(m));
}

// The builder does not pass on the function pointer, so the entry describes the function but
// cannot call it. With a count of 0, `parameters` is null and is not read.
void AddFunction(TypeInfo& info, const ModuleInfo* module, std::string_view name, bool extension,
                 MemberVisibility visibility, const ParameterShape* parameters, size_t count) {
  MethodInfo m;
  m.name = std::string(name);
  m.isStatic = true;
  m.isExtension = extension;
  m.visibility = visibility;
  m.module = module;
  m.parameters.reserve(count);
  for (size_t i = 0; i < count; ++i) m.parameters.push_back(MakeParameter(parameters[i]));
  PutMethod(info, std::move(m));
}

// Only the type's identity is stored, so the interface needs no registration of its own.
void AddInterface(TypeInfo& info, const std::type_info& type) { info.interfaces.emplace_back(type); }

// Only names are compared, so two names may share one value.
void AddEnumValue(TypeInfo& info, std::string_view name, int64_t value) {
  for (auto& m : info.enumMembers)
    if (m.name == name) {
      m.value = value;
      return;
    }
  info.enumMembers.push_back({std::string(name), value});
}

}  // namespace detail

// Leaves a recorded factory in place, so the flag, not a missing factory, tells that a type is
// abstract.
void TypeBuilderBase::SetAbstract() { info_->abstract = true; }

// Goes through the registry, as BeginType does, and overrides the name given there.
void TypeBuilderBase::SetName(std::string_view name) { TypeRegistry::SetName(*info_, std::string(name)); }

void TypeBuilderBase::SetNested() { info_->nested = true; }

}  // namespace engine
