/*
 * Does the checking and converting behind the codecs: numbers, enums, structs and the maths types.
 * Readers report bad data through the ReadContext, which knows the place in the file, while
 * writing or copying an unregistered struct throws a logic_error. Structs go on to Serializer,
 * which handles their fields; the maths types share ReadFloats and WriteFloats, so all their
 * numbers pass the same float checks.
 */
#include "engine/data/FieldCodec.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/data/Serializer.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace detail {
namespace {

// Reads between minCount and maxCount numbers from an array.
size_t ReadFloats(const Json& json, ReadContext& ctx, float* out, size_t minCount, size_t maxCount, const char* what) {
  // The size is checked before anything is stored, so out needs room for maxCount numbers and no
  // more. Places past the array's end keep the caller's defaults.
  ctx.Expect(json.is_array() && json.size() >= minCount && json.size() <= maxCount, json, what);
  for (size_t i = 0; i < json.size(); ++i) {
    auto guard = ctx.Enter(i);
    out[i] = ReadFloat(json[i], ctx);
  }
  return json.size();
}

Json WriteFloats(std::initializer_list<float> values) {
  Json out = Json::array();
  for (float v : values) out.push_back(WriteFloat(v));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const std::string& text, Color& out) {
  // The two allowed lengths are "#" plus three or four pairs of digits, so text[i + 1] below is
  // always inside the string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255 for the short form: "#FF8000" gives 255, 128, 0, 255.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::FromRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// The kind is checked too, so an enum registered as a struct is refused. Callers use the result
// without a test, which relies on Fail not returning.
const TypeInfo& RegisteredOrFail(const std::type_info& type, TypeKind kind, const ReadContext& ctx) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info || info->kind != kind)
    ctx.Fail(fmt::format("the field type {} is not registered as {}; register it with {}", TypeRegistry::NameOf(type),
                         kind == TypeKind::Enum ? "an enum" : "a struct",
                         kind == TypeKind::Enum ? "ENGINE_REGISTER_ENUM" : "ENGINE_REGISTER_STRUCT"));
  return *info;
}

const TypeInfo& RegisteredOrThrow(const std::type_info& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info)
    throw std::logic_error("the field type " + TypeRegistry::NameOf(type) +
                           " is not registered with the type registry");
  return *info;
}

}  // namespace

// Takes any JSON number with a whole value within min and max, both included: 3.0 reads as 3,
// while 3.5 fails.
int64_t ReadInteger(const Json& value, ReadContext& ctx, int64_t min, int64_t max) {
  int64_t result = 0;
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    // Compared while still unsigned, because a value above 2^63 - 1 would turn negative in the
    // cast and could slip under max.
    if (u > static_cast<uint64_t>(max)) ctx.Fail(fmt::format("{} is out of range (at most {})", u, max));
    result = static_cast<int64_t>(u);
  } else if (value.is_number_integer()) {
    result = value.get<int64_t>();
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::floor(d) != d) ctx.Fail(fmt::format("expected an integer, got {}", value.dump()));
    // 2^63 is past every 64-bit integer, though a max of 2^63 - 1 rounds up to it as a double.
    if (d < static_cast<double>(min) || d > static_cast<double>(max) || d >= 9223372036854775808.0)
      ctx.Fail(fmt::format("{} is out of range", value.dump()));
    result = static_cast<int64_t>(d);
  } else {
    ctx.Expect(false, value, "an integer");
  }
  // Catches what the branches let through, such as -1 for a field whose min is 0.
  if (result < min || result > max) ctx.Fail(fmt::format("{} is out of range ({} to {})", result, min, max));
  return result;
}

double ReadNumber(const Json& value, ReadContext& ctx) {
  ctx.Expect(value.is_number(), value, "a number");
  return value.get<double>();
}

float ReadFloat(const Json& value, ReadContext& ctx) {
  const double d = ReadNumber(value, ctx);
  if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    ctx.Fail(fmt::format("{} is out of range for a float", value.dump()));
  return static_cast<float>(d);
}

Json WriteFloat(float value) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(value)) return nullptr;
  // The shortest text that reads back as the same float, so files stay readable and exact.
  return std::stod(fmt::format("{}", value));
}

// A string is looked up as a member name, so "2" in quotes is not taken as a number. A bare number
// is accepted even when no member has that value.
int64_t ReadEnum(const std::type_info& type, const Json& value, ReadContext& ctx) {
  const TypeInfo& info = RegisteredOrFail(type, TypeKind::Enum, ctx);
  if (value.is_string()) {
    if (const EnumMember* m = info.FindMember(value.get<std::string>())) return m->value;
    ctx.Fail(fmt::format("'{}' is not a member of {} (members: {})", value.get<std::string>(), info.name,
                         info.MemberNames()));
  }
  if (value.is_number())
    return ReadInteger(value, ctx, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  ctx.Fail(fmt::format("expected a member name of {} or a number, got {}", info.name, ReadContext::Describe(value)));
}

Json WriteEnum(const std::type_info& type, int64_t value) {
  if (const TypeInfo* info = TypeRegistry::Find(type))
    if (const EnumMember* m = info->FindMember(value)) return m->name;
  // A value without a member name, or of an unregistered enum, is written as its number, which
  // ReadEnum accepts for a registered enum.
  return value;
}

// value must point to an object of exactly the given type, because the fields are reached through
// an untyped pointer.
void ReadStruct(const std::type_info& type, void* value, const Json& json, ReadContext& ctx) {
  const TypeInfo& info = RegisteredOrFail(type, TypeKind::Struct, ctx);
  ctx.Expect(json.is_object(), json, "an object");
  Serializer::ReadFields(info, value, json, ctx);
}

Json WriteStruct(const std::type_info& type, const void* value, WriteContext& ctx) {
  return Serializer::WriteFields(RegisteredOrThrow(type), value, ctx);
}

void CopyStruct(const std::type_info& type, const void* from, void* to, CopyContext& ctx) {
  Serializer::CopyFields(RegisteredOrThrow(type), from, to, ctx);
}

// Names the object's actual type, falling back to the C++ type name when that type is not
// registered.
void FailReferenceType(const ReadContext& ctx, const Object& found, const std::type_info& wanted) {
  const TypeInfo* t = TypeRegistry::TypeOf(found);
  ctx.Fail(fmt::format("expected a reference to {}, but it names {} '{}'", TypeRegistry::NameOf(wanted),
                       t ? t->name : TypeRegistry::NameOf(typeid(found)), found.name()));
}

}  // namespace detail

void FieldCodec<Vector2>::Read(const Json& json, Vector2& value, ReadContext& ctx) {
  float v[2] = {0, 0};
  detail::ReadFloats(json, ctx, v, 2, 2, "[x, y]");
  value = Vector2(v[0], v[1]);
}
Json FieldCodec<Vector2>::Write(const Vector2& v, WriteContext&) { return detail::WriteFloats({v.x, v.y}); }

void FieldCodec<Vector3>::Read(const Json& json, Vector3& value, ReadContext& ctx) {
  float v[3] = {0, 0, 0};
  // Two numbers are enough: [3, 4] gives z = 0.
  detail::ReadFloats(json, ctx, v, 2, 3, "[x, y, z]");
  value = Vector3(v[0], v[1], v[2]);
}
Json FieldCodec<Vector3>::Write(const Vector3& v, WriteContext&) { return detail::WriteFloats({v.x, v.y, v.z}); }

void FieldCodec<Vector4>::Read(const Json& json, Vector4& value, ReadContext& ctx) {
  float v[4] = {0, 0, 0, 0};
  detail::ReadFloats(json, ctx, v, 4, 4, "[x, y, z, w]");
  value = Vector4(v[0], v[1], v[2], v[3]);
}
Json FieldCodec<Vector4>::Write(const Vector4& v, WriteContext&) { return detail::WriteFloats({v.x, v.y, v.z, v.w}); }

void FieldCodec<Quaternion>::Read(const Json& json, Quaternion& value, ReadContext& ctx) {
  float v[4] = {0, 0, 0, 1};
  size_t n = detail::ReadFloats(json, ctx, v, 3, 4, "[x, y, z] Euler degrees or [x, y, z, w]");
  // The count decides the meaning: three numbers are Euler angles, four are the components as they
  // stand.
  value = n == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
}
Json FieldCodec<Quaternion>::Write(const Quaternion& q, WriteContext&) {
  return detail::WriteFloats({q.x, q.y, q.z, q.w});
}

void FieldCodec<Color>::Read(const Json& json, Color& value, ReadContext& ctx) {
  if (json.is_string()) {
    if (!detail::ParseHexColor(json.get<std::string>(), value))
      ctx.Fail(fmt::format("'{}' is not a colour; write \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]",
                           json.get<std::string>()));
    return;
  }
  // With three numbers alpha stays 1, fully opaque.
  float v[4] = {0, 0, 0, 1};
  detail::ReadFloats(json, ctx, v, 3, 4, "[r, g, b, a] or \"#RRGGBBAA\"");
  value = Color(v[0], v[1], v[2], v[3]);
}
Json FieldCodec<Color>::Write(const Color& c, WriteContext&) { return detail::WriteFloats({c.r, c.g, c.b, c.a}); }

void FieldCodec<Rect>::Read(const Json& json, Rect& value, ReadContext& ctx) {
  if (json.is_object()) {
    // Filled apart from value, so an unknown member or a bad number leaves the field as it was.
    // Members not given keep the defaults of a new Rect, not the field's old numbers.
    Rect r;
    for (auto it = json.begin(); it != json.end(); ++it) {
      auto guard = ctx.Enter(it.key());
      float v = detail::ReadFloat(it.value(), ctx);
      if (it.key() == "x")
        r.x = v;
      else if (it.key() == "y")
        r.y = v;
      else if (it.key() == "width")
        r.width = v;
      else if (it.key() == "height")
        r.height = v;
      else
        ctx.Fail("unknown member of a Rect (x, y, width, height)");
    }
    value = r;
    return;
  }
  float v[4] = {0, 0, 0, 0};
  detail::ReadFloats(json, ctx, v, 4, 4, "[x, y, width, height]");
  value = Rect(v[0], v[1], v[2], v[3]);
}
Json FieldCodec<Rect>::Write(const Rect& r, WriteContext&) {
  return detail::WriteFloats({r.x, r.y, r.width, r.height});
}

}  // namespace engine
