/*
 * Converts a string and an int to a map of text values and back. Saving writes the current
 * members; loading takes each key on its own and falls back to GetBaseData, so one bad entry does
 * not discard the other.
 */
#include "framework/core/SampleData.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A 32-bit integer with an optional sign, surrounding white space allowed.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // The parser below accepts a minus sign but no plus, so a leading plus is removed first: " +7 "
  // gives 7.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would lose its plus and be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12abc" stops after 12 and is rejected, as is a number outside
  // the int range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

SaveDataMap SampleData::GetBaseData() const {
  SaveDataMap data;
  data["stringValue"] = "DefaultString";
  data["intValue"] = "0";
  return data;
}

SaveDataMap SampleData::GetCurrentData() const {
  SaveDataMap data;
  data["stringValue"] = stringValue;
  data["intValue"] = std::to_string(intValue);
  return data;
}

void SampleData::LoadData(const SaveDataMap& data) {
  SaveDataMap base = GetBaseData();
  auto text = data.find("stringValue");
  stringValue = text != data.end() ? text->second : base["stringValue"];
  auto number = data.find("intValue");
  std::optional<int> parsed = number != data.end() ? ParseInt(number->second) : std::nullopt;
  // A missing key and unreadable text both arrive here as no value and take the base number, 0.
  intValue = parsed ? *parsed : ParseInt(base["intValue"]).value_or(0);
}

ENGINE_REGISTER_TYPE(SampleData, SaveData, FIELD(stringValue), FIELD(intValue))
