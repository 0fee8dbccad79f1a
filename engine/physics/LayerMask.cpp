/*
 * Translates between layer names and numbers through one fixed table, and builds bit masks from
 * names.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include "engine/data/Registration.h"

namespace engine {
namespace {

// Slots after the listed names are empty views, which marks those layers as unnamed.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Slot", "Emoji", "Effects"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return std::string(kNames[static_cast<size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // "Water" (4) and "UI" (5) give 16 | 32 = 48; repeated names change nothing.
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

ENGINE_REGISTER_STRUCT(LayerMask, FIELD(value))

}  // namespace engine
