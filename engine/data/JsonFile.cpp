#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/data/DataError.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string Reason(const std::string& what) {
  auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

Json JsonFile::Read(const std::filesystem::path& file, const std::string& displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(displayName, "", fmt::format("cannot open the file ({})", file.generic_string()));
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), displayName);
}

Json JsonFile::Parse(const std::string& text, const std::string& displayName) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    size_t line = 1, column = 1;
    size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw DataError(displayName, "", fmt::format("bad JSON at line {}, column {}: {}", line, column, Reason(e.what())));
  } catch (const Json::out_of_range& e) {
    // A number too large for a double; nlohmann gives no position for it.
    std::string what = e.what();
    throw DataError(displayName, "", "bad JSON: " + what.substr(what.find("] ") + 2));
  }
}

}  // namespace engine
