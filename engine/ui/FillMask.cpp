#include "engine/ui/FillMask.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

float Smooth(float signedPixels) { return Mathf::Clamp01(signedPixels + 0.5f); }

struct Sweep {
  float cx, cy;       // the turning point, in pixels
  float startAngle;   // radians, counter-clockwise from +x
  float span;         // the whole sweep at fill 1, radians
};

Sweep SweepFor(FillMethod method, int origin, float w, float h) {
  constexpr float kPi = Mathf::PI;
  switch (method) {
    case FillMethod::Radial90: {
      // Clockwise from the corner's vertical edge.
      const Sweep corners[] = {{0, 0, kPi / 2, kPi / 2}, {0, h, 0, kPi / 2}, {w, h, -kPi / 2, kPi / 2},
                               {w, 0, kPi, kPi / 2}};
      return corners[std::clamp(origin, 0, 3)];
    }
    case FillMethod::Radial180: {
      const Sweep edges[] = {{w / 2, 0, kPi, kPi}, {0, h / 2, kPi / 2, kPi}, {w / 2, h, 0, kPi},
                             {w, h / 2, -kPi / 2, kPi}};
      return edges[std::clamp(origin, 0, 3)];
    }
    default: {
      const Sweep starts[] = {{w / 2, h / 2, -kPi / 2, 2 * kPi}, {w / 2, h / 2, 0, 2 * kPi},
                              {w / 2, h / 2, kPi / 2, 2 * kPi}, {w / 2, h / 2, kPi, 2 * kPi}};
      return starts[std::clamp(origin, 0, 3)];
    }
  }
}

// How far the pixel lies inside the swept wedge, in pixels (negative outside).
float RadialCoverage(const FillSettings& fill, float px, float py, float w, float h) {
  Sweep s = SweepFor(fill.method, fill.origin, w, h);
  // A partial sweep filled the other way starts from its far edge.
  if (!fill.clockwise && s.span < 2 * Mathf::PI) s.startAngle -= s.span;
  const float dx = px - s.cx;
  const float dy = py - s.cy;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r < 1e-4f) return 1.0f;
  const float swept = s.span * Mathf::Clamp01(fill.amount);
  // Angle travelled from the start in the fill's direction, 0..2pi.
  float a = std::atan2(dy, dx) - s.startAngle;
  if (fill.clockwise) a = -a;
  a = std::fmod(a, 2 * Mathf::PI);
  if (a < 0) a += 2 * Mathf::PI;
  if (a >= 2 * Mathf::PI - 1e-6f) a = 0;
  const float inside = a <= swept ? std::min(a, swept - a) : -std::min(a - swept, 2 * Mathf::PI - a);
  // Distance to the nearer edge ray; beyond a quarter turn the ray is no longer the nearest edge.
  const float toEdge = r * std::sin(std::min(std::fabs(inside), Mathf::PI / 2));
  return Smooth(inside >= 0 ? toEdge : -toEdge);
}

}  // namespace

float FillMask::Coverage(const FillSettings& fill, float u, float v, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float amount = Mathf::Clamp01(fill.amount);
  if (amount >= 1.0f) return 1.0f;
  if (amount <= 0.0f) return 0.0f;
  switch (fill.method) {
    case FillMethod::Horizontal: {
      const float x = u * w;
      return Smooth(fill.origin == 0 ? amount * w - x : x - (1 - amount) * w);
    }
    case FillMethod::Vertical: {
      const float y = v * h;
      return Smooth(fill.origin == 0 ? amount * h - y : y - (1 - amount) * h);
    }
    default:
      return RadialCoverage(fill, u * w, v * h, w, h);
  }
}

Image FillMask::Apply(const Image& source, const FillSettings& fill) {
  Image out = source;
  const int w = source.Width();
  const int h = source.Height();
  for (int y = 0; y < h; ++y) {
    // Image rows run from the top; fills measure v from the bottom.
    const float v = (static_cast<float>(h - y) - 0.5f) / static_cast<float>(h);
    for (int x = 0; x < w; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      const float c = Coverage(fill, u, v, w, h);
      if (c >= 1.0f) continue;
      Rgba8 p = out.GetPixel(x, y);
      p.a = static_cast<uint8_t>(std::lround(p.a * c));
      out.SetPixel(x, y, p);
    }
  }
  return out;
}

}  // namespace engine
