#pragma once
// Integer rectangle in pixels, origin top-left, y down (texture regions, clip rectangles).

namespace engine {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
