#pragma once
// What a slot reports to its board when its occupant changes.
#include <cstdint>

enum class SlotStatus : int32_t {
  Place = 0,
  Remove = 1,
};
