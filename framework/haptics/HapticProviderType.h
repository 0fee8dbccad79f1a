#pragma once
#include <cstdint>
#include <string>

namespace Solvane {

enum class HapticProviderType : int32_t {
  DeviceHaptics = 0,
};

// The member name, or the number for a value that names no member.
std::string ToString(HapticProviderType type);

}  // namespace Solvane
