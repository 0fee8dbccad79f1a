/*
 * Turns the map of typed preference values into indented JSON text and back. Encode writes a
 * format number and an "entries" object that holds each value under its type name, such as {"int":
 * 3}. Decode parses the text, then checks the document, its entries and their values in turn; the
 * first failure ends the work with an error text and no partial result. No state is kept between
 * calls, and the float helpers must stay mirror images of each other, or saved values would not
 * read back.
 */
#include "engine/prefs/PrefsCodec.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/BitCast.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kNanPrefix = "nan:0x";

nlohmann::ordered_json EncodeFloat(float value) {
  if (std::isfinite(value)) return static_cast<double>(value);  // double holds it exactly
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Eight zero-padded hex digits carry the sign and payload, so the usual quiet NaN becomes
  // "nan:0x7fc00000".
  return fmt::format("{}{:08x}", kNanPrefix, BitCast<uint32_t>(value));
}

std::optional<float> ParseNonFinite(const std::string& text) {
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  // The exact length holds the loop below to eight digits of four bits, which just fill the 32-bit
  // value.
  if (!text.starts_with(kNanPrefix) || text.size() != kNanPrefix.size() + 8) return std::nullopt;
  uint32_t bits = 0;
  for (char c : text.substr(kNanPrefix.size())) {
    int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    bits = bits << 4 | static_cast<uint32_t>(digit);
  }
  float value = BitCast<float>(bits);
  // Bits that spell something other than a NaN are refused: "nan:0x3f800000" would be 1.0.
  return std::isnan(value) ? std::optional(value) : std::nullopt;
}

std::optional<float> DecodeFloat(const json& value) {
  if (value.is_string()) return ParseNonFinite(value.get<std::string>());
  if (!value.is_number()) return std::nullopt;
  double d = value.get<double>();
  // Casting a double beyond float range is undefined behaviour, so a value like 1e39 is refused
  // before the cast.
  if (std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> DecodeInt(const json& value) {
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // too. Taking them first keeps 18446744073709551615 from wrapping to -1 in the int64_t read
  // below.
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto i = value.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

// Each entry is an object with exactly one member naming its type.
std::optional<PrefsValue> DecodeEntry(const json& entry, std::string& error) {
  if (!entry.is_object() || entry.size() != 1) {
    error = "must be an object with one of \"int\", \"float\", \"string\"";
    return std::nullopt;
  }
  auto member = entry.begin();
  const std::string& type = member.key();
  const json& value = member.value();
  std::optional<PrefsValue> result;
  if (type == "int") {
    if (auto i = DecodeInt(value)) result = *i;
    else error = "\"int\" must be a 32-bit integer";
  } else if (type == "float") {
    if (auto f = DecodeFloat(value)) result = *f;
    else error = "\"float\" must be a number in float range, \"inf\", \"-inf\" or \"nan:0x<bits>\"";
  } else if (type == "string") {
    if (value.is_string()) result = value.get<std::string>();
    else error = "\"string\" must be a string";
  } else {
    error = fmt::format("unknown type \"{}\"", type);
  }
  return result;
}

std::optional<PrefsEntries> DecodeDocument(const json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "top level is not an object";
    return std::nullopt;
  }
  auto format = doc.find("format");
  // The integer test is needed beside the comparison, because a JSON 1.0 compares equal to 1.
  if (format == doc.end() || !format->is_number_integer() || *format != PrefsCodec::kFormat) {
    error = fmt::format("\"format\" must be {}", PrefsCodec::kFormat);
    return std::nullopt;
  }
  auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_object()) {
    error = "\"entries\" is missing or not an object";
    return std::nullopt;
  }
  PrefsEntries result;
  for (const auto& [key, entry] : entries->items()) {
    std::string why;
    auto value = DecodeEntry(entry, why);
    // One bad entry rejects the whole document, and the key goes into the message so the entry can
    // be found.
    if (!value) {
      error = fmt::format("entry \"{}\": {}", key, why);
      return std::nullopt;
    }
    result.emplace(key, std::move(*value));
  }
  return result;
}

}  // namespace

// Every level start saves, so the document is built member by member: brace lists build each
// entry as arrays first, and a lookup per key walks the members so far. The map's keys are
// unique, so each one is appended as it comes.
std::string PrefsCodec::Encode(const PrefsEntries& entries) {
  using ordered_json = nlohmann::ordered_json;
  ordered_json doc = ordered_json::object();
  doc["format"] = kFormat;
  // An ordered_json object keeps its members in a vector, so adding another member to doc after
  // this line could leave out and members dangling.
  auto& out = doc["entries"] = ordered_json::object();
  auto& members = out.get_ref<ordered_json::object_t&>();
  members.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    ordered_json typed = ordered_json::object();
    if (auto* i = std::get_if<int>(&value)) typed.emplace("int", *i);
    else if (auto* f = std::get_if<float>(&value)) typed.emplace("float", EncodeFloat(*f));
    else typed.emplace("string", std::get<std::string>(value));
    members.emplace_back(key, std::move(typed));
  }
  std::string text = doc.dump(2);
  text += '\n';
  return text;
}

std::optional<PrefsEntries> PrefsCodec::Decode(std::string_view text, std::string& error) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
    error = fmt::format("not valid JSON ({})", e.what());
    return std::nullopt;
  }
  return DecodeDocument(doc, error);
}

// The default dump throws type_error on malformed UTF-8. Encode dumps the same way, so text that
// passes here does not make it throw.
bool PrefsCodec::IsValidUtf8(std::string_view text) {
  try {
    (void)json(std::string(text)).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

}  // namespace engine
