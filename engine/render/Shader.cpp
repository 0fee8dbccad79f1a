/*
 * Interns names in one shared table: a name's id is its index in a vector, so turning an id back
 * into a name is plain indexing.
 */
#include "engine/render/Shader.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Table {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

Table& Properties() {
  static Table table;
  return table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  Table& t = Properties();
  std::string key(name);
  if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
  // Taken before the push, so the id is the slot the name will fill: 0 for the first, 1 for the
  // next.
  const int id = static_cast<int>(t.names.size());
  t.names.push_back(key);
  t.ids.emplace(std::move(key), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  const Table& t = Properties();
  return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : std::string();
}

}  // namespace engine
