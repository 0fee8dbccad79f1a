/*
 * Gives the haptic provider type its printable name and registers it; a new member needs a line in
 * both.
 */
#include "framework/haptics/HapticProviderType.h"

#include "engine/data/Registration.h"

namespace Solvane {

std::string ToString(HapticProviderType type) {
  switch (type) {
    case HapticProviderType::DeviceHaptics: return "DeviceHaptics";
  }
  return std::to_string(static_cast<int32_t>(type));
}

ENGINE_REGISTER_ENUM(HapticProviderType, VALUE(DeviceHaptics))

}  // namespace Solvane
