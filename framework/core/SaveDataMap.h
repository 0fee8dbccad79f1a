#pragma once
// The key/value form of a save-data record. It keeps insertion order, which is the order the
// stored JSON object lists its members in.
#include <string>

#include <nlohmann/json.hpp>

using SaveDataMap = nlohmann::ordered_map<std::string, std::string>;
