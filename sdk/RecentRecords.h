#pragma once
// What a stand-in keeps in memory of the calls it received, for tests and the game's own
// screens to read: the recent ones only, so that a long session holds its memory flat (the event
// log file keeps every call).
#include <cstddef>
#include <utility>
#include <vector>

namespace Sdk {

// At least this many of the latest records stay; at most twice as many are held.
inline constexpr size_t kRecentRecords = 200;

template <class T>
void KeepRecent(std::vector<T>& records, T record) {
  if (records.size() >= 2 * kRecentRecords)
    records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kRecentRecords));
  records.push_back(std::move(record));
}

}  // namespace Sdk
