#pragma once
// Axis-aligned rectangle from its minimum corner, y up. Width and height are expected to be
// non-negative; Contains and Overlaps treat a negative size as empty.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  static const Rect zero;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }

  // Minimum edges inside, maximum edges outside, so rects that tile a plane never share a point.
  constexpr bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  // Touching edges do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  // (0, 0) is the minimum corner and (1, 1) the maximum one; used for anchors and pivots.
  constexpr Vector2 NormalizedToPoint(const Vector2& n) const {
    return {Mathf::LerpUnclamped(x, xMax(), n.x), Mathf::LerpUnclamped(y, yMax(), n.y)};
  }
  constexpr Vector2 PointToNormalized(const Vector2& p) const {
    return {Mathf::InverseLerp(x, xMax(), p.x), Mathf::InverseLerp(y, yMax(), p.y)};
  }
  // Exact, unlike the vectors, so that layout code sees every change.
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

}  // namespace engine
