#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/JsonReader.h"

using namespace engine;

namespace {

// Equal as the loader sees them: the same kinds (an unsigned 1 is not a signed 1, -0.0 is not
// 0.0), the same members in the same order.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "$") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " vs "
                                         << b.type_name() << " " << b.dump();
  switch (a.type()) {
    case Json::value_t::object: {
      const auto& x = a.get_ref<const Json::object_t&>();
      const auto& y = b.get_ref<const Json::object_t&>();
      if (x.size() != y.size()) return ::testing::AssertionFailure() << at << ": " << x.size() << " vs " << y.size() << " members";
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
        if (i->first != j->first) return ::testing::AssertionFailure() << at << ": " << i->first << " vs " << j->first;
        if (auto r = Same(i->second, j->second, at + "." + i->first); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " vs " << b.size() << " elements";
      for (size_t i = 0; i < a.size(); ++i)
        if (auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
      return ::testing::AssertionSuccess();
    }
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
      return ::testing::AssertionSuccess();
    }
    default:
      if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
      return ::testing::AssertionSuccess();
  }
}

// Whatever the reader takes, the library reads to the same value; whatever the library refuses,
// the reader refuses too (so its caller has the library report it).
::testing::AssertionResult ReadsAsTheLibrary(const std::string& text) {
  JsonReader reader;
  Json ours;
  const bool taken = reader.Read(text, ours);
  Json theirs;
  try {
    theirs = Json::parse(text);
  } catch (const Json::exception& e) {
    if (taken) return ::testing::AssertionFailure() << "took text the library refuses (" << e.what() << ")";
    return ::testing::AssertionSuccess();
  }
  if (!taken) return ::testing::AssertionSuccess();
  return Same(ours, theirs);
}

TEST(JsonReaderTest, ReadsWhatTheLibraryReadsToTheSameValue) {
  const char* kTaken[] = {
      R"({"type": "ConfigSO", "fields": {"count": 3, "title": "x"}})",
      "  \r\n\t[1, -1, 0, -0, 1.5, -0.0, 1e3, 1E-3, 2.5e+2, true, false, null]  ",
      // 64-bit edges: unsigned up to 2^64-1, signed down to -2^63, doubles past them
      "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, 9223372036854775807]",
      "[123456789012345678901234567890, 1e-400, 0.1, 3.4028234663852886e38]",
      // doubles worked out exactly and ones left to strtod, which must round alike
      "[0.3, 123.456, -5e-3, 4.35, 0.000001, 1e22, 1e23, 9007199254740992.5, 9007199254740993.0, 0.1e-21,"
      " 12345678901234567.8, 2.2250738585072014e-308, 1.7976931348623157e308, 7.0e-10, 1E+2, 5e00000000001]",
      R"({"a": 1, "b": 2, "a": 3})",  // a repeated key keeps its place and its last value
      R"({"": {}, "e": [], "n": [[], [{}], {"x": []}]})",
      R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac\ud83d\ude00", "\u0000x", "caf\u00E9"])",
      "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x9C\x88\xEF\xB8\x8F\", \"\xED\x9F\xBF\xF4\x8F\xBF\xBF\"]",
      "\xEF\xBB\xBF{\"bom\": true}",
      // quotes, escapes and multi-byte characters at every place in a run of eight
      R"(["0123456\"", "01234567\\x", "012345678\u00e9abcdefgh", "abcdefghijklmnopq\/"])",
      "[\"0123456\xC3\xA9\", \"0123456789abcde\xE2\x82\xAC\"]",
      "\"just a string that is longer than a short string\"",
      "42",
  };
  for (const char* text : kTaken) {
    JsonReader reader;
    Json ours;
    ASSERT_TRUE(reader.Read(text, ours)) << text;
    EXPECT_TRUE(Same(ours, Json::parse(text))) << text;
  }
}

TEST(JsonReaderTest, RefusesWhatTheLibraryRefuses) {
  const std::vector<std::string> kRefused = {
      "", " ", "{", "}", "[1,]", "{\"a\": 1,}", "{\"a\" 1}", "{a: 1}", "[01]", "[1.]", "[.5]", "[1e]", "[-]", "[+1]",
      "[1e999]", "[-1e999]", "tru", "nul", "[true false]", "{} {}", "\"unterminated", "\"bad \\x escape\"",
      "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"tab\there\"", std::string("\"nul\0\"", 6),
      "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "\xEF\xBB{}",
      "// comment\n{}", "[NaN]", "[Infinity]", "\"012345678\t\"", "\"0123456789\xC3\"", "\"01234567",
  };
  for (const std::string& text : kRefused) {
    JsonReader reader;
    Json ours;
    EXPECT_FALSE(reader.Read(text, ours)) << text;
    EXPECT_TRUE(ReadsAsTheLibrary(text)) << text;
  }
}

TEST(JsonReaderTest, LeavesDeepNestingAndTrailingNulToTheLibrary) {
  // Taken by the library (which reads the NUL as the end, and nests without the call stack), not
  // by the reader, so JsonFile gives the library's value.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string trailingNul("{}\0", 3);
  for (const std::string& text : {deep, trailingNul}) {
    JsonReader reader;
    Json ours;
    EXPECT_FALSE(reader.Read(text, ours));
    EXPECT_NO_THROW(Json::parse(text));
  }
}

std::vector<std::string> ShippedDataFiles() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(EMOJI_SOURCE_DIR "/assets")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

TEST(JsonReaderTest, ReadsEveryShippedDataFileAsTheLibrary) {
  const std::vector<std::string> texts = ShippedDataFiles();
  ASSERT_GT(texts.size(), 100u);
  for (const std::string& text : texts) {
    JsonReader reader;
    Json ours;
    ASSERT_TRUE(reader.Read(text, ours)) << text.substr(0, 200);
    ASSERT_TRUE(Same(ours, Json::parse(text))) << text.substr(0, 200);
  }
}

TEST(JsonReaderTest, DamagedDataFilesReadAsTheLibraryReadsThem) {
  // Shipped files with bytes changed, dropped or put in, from a fixed seed: the reader must never
  // take text the library refuses, nor read text to another value.
  const std::vector<std::string> texts = ShippedDataFiles();
  const char kBytes[] = {'{', '}', '[', ']', '"', '\\', ',', ':', '-', '.', 'e', '0', '9', 'u', ' ', '\n', '\0',
                         '\x7f', '\x80', '\xC3', '\xED', '\xEF', '\xF4', '\xFF'};
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text = texts[next() % texts.size()];
    for (int edits = 1 + static_cast<int>(next() % 3); edits > 0 && !text.empty(); --edits) {
      const size_t at = next() % text.size();
      const char byte = kBytes[next() % sizeof kBytes];
      switch (next() % 3) {
        case 0: text[at] = byte; break;
        case 1: text.erase(at, 1 + next() % 4); break;
        default: text.insert(at, 1, byte); break;
      }
    }
    ASSERT_TRUE(ReadsAsTheLibrary(text)) << "round " << round << ": " << text.substr(0, 300);
  }
}

}  // namespace
