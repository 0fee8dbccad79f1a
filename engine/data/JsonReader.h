#pragma once
// Reads JSON text into the same value nlohmann's parser makes of it, without its per-character
// token buffer: each string is made once at its length, and each object's and array's storage
// once at its size. Start-up reads some 500 data files, and the library's parser was a sixth of it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class JsonReader {
 public:
  // False for text the reader does not take as it stands (bad JSON, a number beyond a double,
  // nesting deeper than it reads); the caller has nlohmann read it, for its result or its error.
  bool Read(std::string_view text, Json& out);

 private:
  bool Value(Json& out, int depth);
  bool Object(Json& out, int depth);
  bool Array(Json& out, int depth);
  bool String(std::string& out);
  bool Escape(std::string& out);
  bool Number(Json& out);
  bool Word(std::string_view word);
  // An object or array closed at once; after an item, a comma or the close (closed set).
  bool Empty(char close);
  bool AfterItem(char close, bool& closed);
  void SkipSpace();

  const char* p_ = nullptr;
  const char* end_ = nullptr;
  // The members and elements read so far of every object and array still open, innermost last,
  // so each is moved once into storage of its final size.
  std::vector<std::string> keys_;
  std::vector<Json> values_;
};

}  // namespace engine
