#pragma once
// A map from id to value that remembers the order in which each id was first entered: the
// catalogues pick entries by position and warm their pools in that order. Entering an id again
// replaces the value in its old place.
#include <string>
#include <utility>
#include <vector>

namespace Solvane::ArtToolkit {

template <class V>
class IdMap {
 public:
  void Set(const std::string& id, V value) {
    if (V* found = Find(id)) {
      *found = std::move(value);
      return;
    }
    entries_.emplace_back(id, std::move(value));
  }
  V* Find(const std::string& id) {
    for (auto& entry : entries_)
      if (entry.first == id) return &entry.second;
    return nullptr;
  }
  const V* Find(const std::string& id) const { return const_cast<IdMap*>(this)->Find(id); }
  bool Contains(const std::string& id) const { return Find(id) != nullptr; }

  const std::vector<std::pair<std::string, V>>& Entries() const { return entries_; }
  const V& At(size_t index) const { return entries_.at(index).second; }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::string, V>> entries_;
};

}  // namespace Solvane::ArtToolkit
