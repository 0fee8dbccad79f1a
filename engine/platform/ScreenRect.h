#pragma once
// Rectangle in fractional screen pixels, origin top-left, y down: where the renderer draws.

namespace engine {

struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
